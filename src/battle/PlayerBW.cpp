/*
 * Binds a hero to its slot, shows its effect icons and plays its fall. Unlike a monster's, the
 * hero's voice sounds before the fade, and the slot's objects are not hidden afterwards.
 */
#include "battle/PlayerBW.h"

#include "battle/BattleWindow.h"
#include "battle/RecurIcons.h"
#include "core/Actor.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"

void PlayerBW::SetUpPlayerBW(std::shared_ptr<Actor> actor) {
    currActor = std::move(actor);
    TurnOffAllRecurEffects();
}

void PlayerBW::UpdateRecurringIcons() { ShowRecurIcons(recurEffects, currActor.get()); }

void PlayerBW::TurnOffAllRecurEffects() { HideRecurIcons(recurEffects); }

Routine PlayerBW::DeathAnimation(Ref<BattleWindow> bw) {
    if (Device::kind() == Device::Kind::Handheld) Device::Vibrate();
    if (bw && currActor) bw->PlayOtherSound(currActor->isBoss ? 3 : currActor->boyGirlMonster);
    while (avatar && avatar->color.a > 0.f) {
        avatar->color.a -= 0.2f;
        // The weapon copies the picture's opacity instead of counting down its own, so both vanish
        // together.
        if (weapon) weapon->color.a = avatar->color.a;
        co_await Wait::Seconds(0.1f);
    }
    TurnOffAllRecurEffects();
}
