#pragma once
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

// A full-screen fade played by its object's animator: its "FadeOut" state darkens the screen, "FadeIn" clears
// it, and each ends with the animation event ScreenFader::AnimationComplete.
class ScreenFader : public Component {
public:
    Ref<Animator> anim;
    bool isFading = false;

    // Fades the screen to black; ends when the fade animation has.
    Routine FadeToBlack();
    // Fades the black away; ends when the fade animation has.
    Routine FadeToClear();
    // The animation event at the end of either fade.
    void AnimationComplete();

    void OnCreate() override;

private:
    Routine Fade(const char* trigger);
};
