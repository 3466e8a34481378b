/*
 * Passes an animation event on to another object's PlayAnim; without a target, or a PlayAnim on
 * it, nothing happens.
 */
#include "core/TurnOnPlayAnimEvent.h"

#include "core/PlayAnim.h"
#include "platform/Handler.h"
#include "platform/SceneObject.h"

LUMINO_HANDLER(TurnOnPlayAnimEvent, TurnOnSparksAnim);

TurnOnPlayAnimEvent::TurnOnPlayAnimEvent() = default;

void TurnOnPlayAnimEvent::TurnOnSparksAnim() {
    if (PlayAnim* anim = objToTurnOn ? objToTurnOn->GetComponent<PlayAnim>() : nullptr) anim->Initialize();
}
