#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

class Ability;
class BattleWindow;
class DamageText;

// The ability component of a battle (the tower-defence map has one too): the ability being used and the table of
// the heroes' unique effects that the attack rule reads.
class BattleAbilities : public Component {
public:
    // Unique ids the attack rule reads: the knight's guard and the reduction of monster attacks.
    static constexpr int guardUnique = 0, reductionUnique = 1;

    Ref<BattleWindow> bw;
    std::shared_ptr<Ability> currAbility;
    Ref<DamageText> miscText;
    // Per unique id: x the turns left, y 1 while active, z the side whose turns count it down (0 heroes, 1 monsters).
    std::vector<Vec3> uniquesActive;

    // Whether the unique effect of an id is on.
    bool IsUniqueActive(int id) const;
    // One turn of the side's active unique effects; an effect ends when its turns reach exactly 0.
    void ReduceTurnsUniquesActive(int heroOrEnemy);
    // No unique effect is on (a new battle or match).
    void ResetUniqueAbilities();
    // A monster's unique of id 0 used by the last living monster brings the fallen ones back; true when it did.
    bool MonsterUniques();

private:
    // Shows or hides the battle window's indicator of a unique effect, in the story and dungeon modes only.
    void ShowIndicator(size_t id, bool shown);
};
