#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class Actor;
class BattleWindow;
class DamageText;
class Image;

// A monster slot of the battle: the slot object carries this component and the monster's picture as a child (the
// lunge moves the slot, the slide back moves the picture), with the health bar beside it in the slot's holder. It
// keeps the health bar, its effect icons, its idle breathing,
// its lunge, its fade-out and its drop-in when a unique ability brings it back.
class EnemyBW : public Component {
public:
    Ref<SceneObject> healthBar;
    Ref<Image> avatar;
    Ref<DamageText> damageText;
    std::vector<Ref<Image>> recurEffects;
    std::shared_ptr<Actor> currActor;
    Vec3 startPos;
    bool isShrinking = false;

    // Binds the slot to a battle's monster: bar shown and set, picture opaque white, start position kept.
    void ResetValues(std::shared_ptr<Actor> actor);
    // The bar and the icons after a health change.
    void NewUpdateHealth();
    // One icon per over-time effect of the monster, the rest hidden.
    void UpdateRecurringIcons();
    void TurnOffAllRecurEffects();
    // The lunge toward the heroes, then the slide back to the start position.
    Routine MoveToAttack();
    // Fades the monster out, plays its voice and hides its slot.
    Routine DeathAnimation(Ref<BattleWindow> bw);
    // Shows the slot again and drops the monster in from above, back alive with full health.
    Routine SpawnAbilityAnimation();
    // The idle breathing, while decorative animations are on.
    void OnFrame() override;

    // Seconds and steps of the lunge.
    static constexpr float breathLow = 0.85f, breathHigh = 1.f;
    static constexpr float lungeStep = 0.7f, slideBack = 0.7f, dropHeight = 130.f;

private:
    // The breathing swings the width between 0.85 and 1 times the width the set-up gave (a boss is twice as large).
    float breath = 1.f;
    float setUpWidth = 1.f;
};
