#pragma once
#include "core/GenericWindow.h"
#include "platform/Animator.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

// The splash screen shown at start-up: checks the network, turns the screen, starts the music and moves on
// to the title screen after 7 s or at a tap.
class SplashWindow : public GenericWindow {
public:
    static constexpr float animateAfter = 1.f, titleAfter = 7.f;

    Ref<Animator> anim;  // its flag "Animate" starts the splash animation
    Ref<SceneObject> mapTopUI;
    float delay = 0.f;  // seconds shown so far

    void OnShow() override;
    void OnFrame() override;
    // The tap on the splash: the title at once.
    void SkipSplashWindow();

private:
    bool shownBefore = false;
};
