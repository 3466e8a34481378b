#pragma once
#include "platform/Component.h"
#include "platform/Handler.h"
#include "platform/PointerListener.h"

// An area that reacts to any tap on it, usually stretched over the whole screen to catch "tap to go on". It
// needs a graphic that blocks the pointer (an image, clear if it must not show).
class TapArea : public Component, public PointerListener {
public:
    HandlerList onTap;

    void OnPointerClick(const PointerEvent&) override;
};
