/*
 * Runs a fade-in and fade-out loop on the object's image from showing to hiding; turning
 * animations off lets the current blink finish first.
 */
#include "core/FadeObject.h"

#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "platform/SceneObject.h"

void FadeObject::OnShow() {
    image = GetComponent<Image>();
    if (AnimationsOn()) StartRoutine(Blink());
}

void FadeObject::OnHide() { StopAllRoutines(); }

// Without the helper or its sl, animations count as off.
bool FadeObject::AnimationsOn() {
    const Helpers* helper = Helpers::staticHelper.get();
    return helper && helper->sl && helper->sl->graphicsOn;
}

Routine FadeObject::Blink() {
    while (object().shownInScene() && AnimationsOn()) {
        co_await Helpers::FadeInObject(image.get(), fadeSpeed);
        co_await Helpers::FadeOutObject(image.get(), fadeSpeed, false);
    }
}
