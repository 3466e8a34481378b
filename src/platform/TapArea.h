#pragma once
#include "platform/Component.h"
#include "platform/Handler.h"
#include "platform/PointerListener.h"

// An area that reacts to any tap on it, usually stretched over the whole screen to catch "tap to go on". It is
// hit over its object's rectangle (the whole screen for an object without a UiRect) even with nothing drawn,
// and, like a graphic, blocks what lies below it.
class TapArea : public Component, public PointerListener {
public:
    HandlerList onTap;

    void OnPointerClick(const PointerEvent&) override;
};
