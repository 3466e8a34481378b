#pragma once
#include <memory>
#include <vector>

#include "core/A_AlterAttribute.h"
#include "core/Actor.h"
#include "core/Weapon.h"

// Small records built in code for the rule tests.

// A hero of a class with its own stat points and an empty 25-node skill tree (node z codes 0).
inline std::shared_ptr<Actor> MakeHero(Actor::ClassType classType, int level, std::vector<int> baseStats,
                                       bool physOrMag = true) {
    auto hero = std::make_shared<Actor>();
    hero->isHero = true;
    hero->classType = classType;
    hero->level = level;
    hero->baseStats = std::move(baseStats);
    hero->physOrMag = physOrMag;
    hero->skillTree.nodePoints.assign(25, Vec3{0.f, 3.f, 0.f});
    return hero;
}

// A monster template of a class and level with the usual authored agility, luck and accuracy.
inline std::shared_ptr<Actor> MakeMonster(Actor::ClassType classType, int level, bool isBoss = false) {
    auto monster = std::make_shared<Actor>();
    monster->classType = classType;
    monster->level = level;
    monster->isBoss = isBoss;
    monster->physOrMag = true;
    monster->agility = {1.f, 1.f};
    return monster;
}

// An ability with amounts (or percentages when amounts is empty) per level.
inline std::shared_ptr<Ability> MakeAbility(std::vector<float> amounts, std::vector<float> percents = {}) {
    auto ability = std::make_shared<A_AlterAttribute>();
    *ability->aAlterAmount = std::move(amounts);
    *ability->aAlterPercent = std::move(percents);
    return ability;
}

// A weapon with growth values, at level 1 of stage 0.
inline std::shared_ptr<Weapon> MakeWeapon(std::array<float, 4> growth, bool isMagical = false) {
    auto weapon = std::make_shared<Weapon>();
    weapon->statIncreaseAmounts = growth;
    weapon->isMagical = isMagical;
    weapon->SetLevelStats();
    return weapon;
}
