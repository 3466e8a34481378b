#pragma once
#include "platform/Color.h"
#include "platform/Component.h"

// Something drawn in an interface rectangle (a text or an image). Graphics with `blocksPointer` are what taps
// hit: the topmost one under the pointer takes it, and the controls on it or above it react.
class UiGraphic : public Component {
public:
    Color color = Color::White();
    bool blocksPointer = true;

    // The colour's alpha, as the game's fades read and set it.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};
