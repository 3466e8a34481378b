#pragma once
#include "battle/GenericBattleAction.h"
#include "platform/Ref.h"

class BattleAbilities;

// The basic attack: hit and critical rolls, damage against the target's defence, and the two unique effects of
// the heroes (the knight's guard and the reduction of monster attacks). Shows nothing: the battle window and the
// tower-defence match read the results.
class AttackBattleAction : public GenericBattleAction {
public:
    Ref<BattleAbilities> ba;  // of the window last attacked in, looked up once per window

    // The attack rule; in the tower-defence match all health comes from the defence health.
    void Action(Actor& attacker, Actor& target2, SceneObject& window) override;

    // The damage of a hit of raw damage `raw` through defence `defence`: at least 1, at most 9999.
    static int HitDamage(int raw, float defence);
    // What the guarding knight takes of a hit of raw damage `raw` through its defence with its guard amount.
    static int GuardDamage(int raw, float knightDefence, int guardAmount);

private:
    Ref<SceneObject> abilitiesWindow;  // the window `ba` was looked up in: a lookup per hit costs a match's frame

    // The raw damage: the hit roll, or the reduced lowest damage while the reduction is on a hero target.
    int RawDamage(const Actor& attacker, const Actor& target) const;
};
