#pragma once
#include "platform/Component.h"

// Keeps its object under the pointer (a sparkle trailing the finger or the mouse), at its own depth.
class Trail2D : public Component {
public:
    void OnFrame() override;
};
