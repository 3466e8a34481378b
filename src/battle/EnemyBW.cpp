/*
 * Animates one monster slot and keeps its bar and effect icons in step with currActor. ResetValues
 * must run first: it records the picture's resting place and the slot's width, which the lunge,
 * the drop-in and the breathing all return to or scale from. DeathAnimation ends by hiding the
 * slot's parent, and SpawnAbilityAnimation undoes that.
 */
#include "battle/EnemyBW.h"

#include "battle/BattleWindow.h"
#include "battle/RecurIcons.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace {
// The player's "Graphics" setting 1 turns decorative animations off.
bool DecorationsOn() { return !PreferenceStore::HasShared() || PreferenceStore::Shared().GetInt("Graphics") == 0; }
}  // namespace

void EnemyBW::ResetValues(std::shared_ptr<Actor> actor) {
    currActor = std::move(actor);
    setUpWidth = object().localScale().x;
    breath = 1.f;
    if (avatar) {
        startPos = avatar->object().position();
        avatar->color = Color::White();
    }
    if (healthBar) {
        healthBar->SetShown(true);
        if (currActor) Helpers::UpdateHPBar(*healthBar, *currActor);
    }
}

void EnemyBW::NewUpdateHealth() {
    if (healthBar && currActor) Helpers::UpdateHPBar(*healthBar, *currActor);
    UpdateRecurringIcons();
}

void EnemyBW::UpdateRecurringIcons() { ShowRecurIcons(recurEffects, currActor.get()); }

void EnemyBW::TurnOffAllRecurEffects() { HideRecurIcons(recurEffects); }

Routine EnemyBW::MoveToAttack() {
    // About a dozen short steps of 0.7 each, so the lunge covers a little over 8 units downward.
    for (float t = 0.f; t < 2.4f; t += 0.2f) {
        object().Translate({0.f, -lungeStep, 0.f});
        co_await Wait::Seconds(0.01f);
    }
    // startPos was read from the picture, so the picture is what slides back to it.
    if (avatar) co_await Helpers::MoveObjectCo(&avatar->object(), startPos, slideBack, nullptr);
}

Routine EnemyBW::DeathAnimation(Ref<BattleWindow> bw) {
    // Opacity drops by 0.2 every 0.1 s, so an opaque picture is gone in roughly half a second. The
    // voice and the hiding of the slot wait for that.
    while (avatar && avatar->color.a > 0.f) {
        avatar->color.a -= 0.2f;
        co_await Wait::Seconds(0.1f);
    }
    // Bosses share sound 3; other monsters use their own voice index.
    if (bw && currActor) bw->PlayOtherSound(currActor->isBoss ? 3 : currActor->boyGirlMonster);
    if (healthBar) healthBar->SetShown(false);
    TurnOffAllRecurEffects();
    if (SceneObject* holder = object().parent()) holder->SetShown(false);
}

Routine EnemyBW::SpawnAbilityAnimation() {
    // The fade-out hid the slot: it shows again, the picture transparent, so that the fade brings it in.
    if (SceneObject* holder = object().parent()) holder->SetShown(true);
    if (healthBar) healthBar->SetShown(true);
    if (!avatar) co_return;
    // The picture drops from above its place at set-up (wherever lunges have left the slot object).
    avatar->color.a = 0.f;
    avatar->object().SetPosition(startPos + Vec3{0.f, dropHeight, 0.f});
    // Started without waiting, so the picture fades in while the move below drops it into place.
    StartRoutine(Helpers::FadeInObject(Ref<UiGraphic>(avatar.get()), 0.2f));
    co_await Helpers::MoveObjectCo(&avatar->object(), startPos, slideBack, nullptr);
    if (currActor) {
        // Health is refilled only after the landing, and before the bar is redrawn, so that the
        // bar shows the full value.
        currActor->ResetHealth();
        if (healthBar) Helpers::UpdateHPBar(*healthBar, *currActor);
    }
}

void EnemyBW::OnFrame() {
    if (!DecorationsOn()) return;
    const float s = Random::Cosmetic().Range(0.001f, 0.005f);
    if (isShrinking) {
        breath -= s;
        // The direction flips just after a bound is crossed, so breath may overshoot it by at most
        // one step of 0.005.
        if (breath < breathLow) isShrinking = false;
    } else {
        breath += s;
        if (breath > breathHigh) isShrinking = true;
    }
    const Vec3 scale = object().localScale();
    // The width is worked out from setUpWidth each time, not from the current scale, so changes do
    // not pile up. A set-up width of 2 swings between about 1.7 and 2.
    object().SetLocalScale({setUpWidth * breath, scale.y, scale.z});
}
