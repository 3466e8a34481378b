/*
 * Plays a fade by setting an animator trigger and waiting, frame by frame, until the animation's
 * closing event clears isFading.
 */
#include "core/ScreenFader.h"

#include "platform/Handler.h"
#include "platform/SceneObject.h"

LUMINO_HANDLER(ScreenFader, AnimationComplete);

void ScreenFader::OnCreate() { anim = GetComponent<Animator>(); }

Routine ScreenFader::FadeToBlack() { return Fade("FadeOut"); }

Routine ScreenFader::FadeToClear() { return Fade("FadeIn"); }

void ScreenFader::AnimationComplete() { isFading = false; }

Routine ScreenFader::Fade(const char* trigger) {
    // Raised before the waiting loop, which would otherwise end at once.
    isFading = true;
    anim->SetTrigger(trigger);
    while (isFading) co_await Wait::NextFrame();
}
