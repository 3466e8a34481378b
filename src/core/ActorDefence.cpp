/*
 * Rules an Actor follows in the Defence mode. Cost and distance come from a per-class table scaled
 * by def_level, while upgrades write straight into the attack and defence vectors.
 * ResetAfterDefence therefore copies previousPhyAtt and previousMagAtt back, and both must hold
 * the wanted ranges before it is called.
 */
#include <cmath>

#include "core/Actor.h"
#include "core/RecordMath.h"

namespace {

struct TowerValues {
    int cost;
    int costPerLevel;
    int distance;
};

// Placement cost at upgrade level 0, cost added per level and attack distance at level 0, by class.
constexpr TowerValues towerValues[] = {
    {80, 53, 16},   // Melee
    {100, 66, 48},  // Ranged
    {120, 60, 32},  // Magical
    {90, 80, 32},   // Mixed
    {70, 46, 24},   // Healer
};

// The class number is the row index, so the rows must follow the order of ClassType, and the bound
// 5 must grow with the table.
const TowerValues* TowerOf(Actor::ClassType classType) {
    const int index = static_cast<int>(classType);
    return index >= 0 && index < 5 ? &towerValues[index] : nullptr;
}

}  // namespace

void Actor::ResetForDefence() {
    def_level = 0;
    def_skillPoints = 0;
    def_health = maxHealth;
    ResetVectorStatsAfterBattle(true);
}

void Actor::ResetAfterDefence() {
    attackRange = previousPhyAtt;
    magAttackRange = previousMagAtt;
    ResetVectorStatsAfterBattle(false);
}

// Both ends of an attack range rise by a tenth of the upper end, rounded up: 10 to 25 gives
// ceil(2.5) = 3, so 13 to 28. Defence raises x alone, so its step stays the same from one upgrade
// to the next.
void Actor::OnUpgradeDefActor() {
    const float a = std::ceil(0.1f * attackRange.y);
    attackRange.x += a;
    attackRange.y += a;
    const float b = std::ceil(0.1f * magAttackRange.y);
    magAttackRange.x += b;
    magAttackRange.y += b;
    phyDefence.x += std::ceil(0.1f * phyDefence.y);
    magDefence.x += std::ceil(0.1f * magDefence.y);
    if (attackType == 1) agility.x -= 0.2f;
}

// The sum is made in double and then clamped, so a huge level cannot overflow int. Class Ranged at
// level 2 costs 100 + 66 * 2 = 232; a class without a row costs 0.
int Actor::GetHeroDefenceCost() const {
    const TowerValues* tower = TowerOf(classType);
    return tower ? ClampToInt(tower->cost + static_cast<double>(tower->costPerLevel) * def_level) : 0;
}

int Actor::GetDefenceDistanceOnLevel() const {
    const TowerValues* tower = TowerOf(classType);
    return tower ? ClampToInt(tower->distance + 16.0 * def_level) : 16;
}

int Actor::DefAttackType() const {
    switch (classType) {
        case ClassType::Magical:
        case ClassType::Healer: return 2;
        case ClassType::Ranged: return 1;
        default: return 0;
    }
}
