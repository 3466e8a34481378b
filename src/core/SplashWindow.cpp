/*
 * Runs the splash: the first showing applies the stored orientation and sound, then frame time
 * adds up in a delay that starts the animation and finally opens the next window, as a tap also
 * does.
 */
#include "core/SplashWindow.h"

#include "core/Helpers.h"
#include "online/Web.h"
#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

void SplashWindow::OnShow() {
    if (shownBefore) return;
    shownBefore = true;
    Web::CheckInternetConnection();
    if (mapTopUI) mapTopUI->SetShown(false);
    const int orient = PreferenceStore::Shared().GetInt("Orient");
    if (orient >= 0 && orient <= 3) Device::SetOrientation(static_cast<Device::Orientation>(orient));
    if (PreferenceStore::Shared().GetInt("Sound") == 1 && Helpers::staticHelper) Helpers::staticHelper->StartTurnOnSound();
}

void SplashWindow::OnFrame() {
    delay += Time::smoothDeltaTime();
    if (delay > animateAfter && anim) anim->SetBool("Animate", true);
    if (delay > titleAfter) SkipSplashWindow();
}

void SplashWindow::SkipSplashWindow() {
    // A tap and the timer both end here, so a window already hidden must not advance the window
    // order again.
    if (!object().shownSelf()) return;
    OnNextWindow();
}
