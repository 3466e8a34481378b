#pragma once
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

// Blinks its image in and out while the player has animations on (checked when it is shown and between blinks).
class FadeObject : public Component {
public:
    Ref<Image> image;
    float fadeSpeed = 0.7f;  // alpha per frame

    void OnShow() override;
    void OnHide() override;

private:
    Routine Blink();
    static bool AnimationsOn();
};
