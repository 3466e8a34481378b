#include "core/A_Uniques.h"

#include "battle/BattleAbilities.h"

std::shared_ptr<Ability> A_Uniques::CloneAbility() const { return CloneAs<A_Uniques>(); }

void A_Uniques::Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) {
    ba = UseIn(obj, std::move(currAbi));
    TriggerAbility();
}

// A use teaches the hero one point of ability experience, then turns the heroes' unique effect on.
void A_Uniques::TriggerAbility() {
    AddAbilityExp();
    if (ba) ba->UniqueAbilities(*this, false);
}
