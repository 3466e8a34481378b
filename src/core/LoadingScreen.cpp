/*
 * Shows the waiting overlay and starts a timer that hides it again.
 */
#include "core/LoadingScreen.h"

#include "platform/Image.h"
#include "platform/SceneObject.h"

namespace {
constexpr float timeOutSeconds = 15.f;
}

void LoadingScreen::OpenLoadingScreen(bool canClickThrough, bool withFader) {
    object().SetShown(true);
    fader->object().SetShown(withFader);
    fader->blocksPointer = !canClickThrough;
    // Without this the timer of an earlier call would hide the overlay before the new 15 s are
    // over.
    StopRoutine(timeoutCo);
    timeoutCo = StartRoutine(CloseTimeOut());
}

Routine LoadingScreen::CloseTimeOut() {
    co_await Wait::RealSeconds(timeOutSeconds);
    object().SetShown(false);
}
