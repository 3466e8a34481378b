#include "core/A_AlterAttribute.h"

#include "battle/BattleAbilities.h"

std::shared_ptr<Ability> A_AlterAttribute::CloneAbility() const { return CloneAs<A_AlterAttribute>(); }

void A_AlterAttribute::Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) {
    ba = UseIn(obj, std::move(currAbi));
    TriggerAbility();
}

// A use teaches the hero one point of ability experience, then changes the stat of one or all on a side.
void A_AlterAttribute::TriggerAbility() {
    AddAbilityExp();
    if (!ba) return;
    if (aTeamOrEnemy) aOneOrMany ? ba->AlterAttributeOneHero(true) : ba->AlterAttributeAllHero(true);
    else aOneOrMany ? ba->AlterAttributeOneEnemy(true) : ba->AlterAttributeAllEnemy(true);
}
