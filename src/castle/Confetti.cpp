/*
 * Moves the pivot from -0.5 up to 2 in roughly 358 physics steps, then ends with the picture still
 * shown.
 */
#include "castle/Confetti.h"

#include "platform/SceneObject.h"
#include "platform/UiRect.h"

Routine RaiseConfetti(Ref<SceneObject> confetti) {
    if (!confetti) co_return;
    confetti->SetShown(true);
    auto* rect = confetti->GetComponent<UiRect>();
    if (!rect) co_return;
    rect->pivot = {0.5f, -0.5f};
    while (rect->pivot.y < 2.f) {
        rect->pivot.y += 0.007f;
        co_await Wait::PhysicsStep();
    }
}
