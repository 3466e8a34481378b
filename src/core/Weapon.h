#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Actor.h"
#include "core/RecordAssets.h"

// A hero's weapon, fortified level by level and evolved stage by stage at the blacksmith.
class Weapon {
public:
    std::string name;  // the record's name ("Sword" fortifies surely at its first level)
    Actor::ClassType classType = Actor::ClassType::Melee;
    int level = 1;        // fortify level from 1; 10 ends an evolve stage
    int evolveLevel = 0;  // 0 to 3
    bool isMagical = false;
    int damage = 0;
    int phyDefence = 0;
    int magDefence = 0;
    float attSpeed = 0.f;
    std::array<float, 4> statIncreaseAmounts{0.f, 0.f, 0.f, 0.f};  // damage, phys. def., mag. def., speed
    std::vector<Picture> weapImages;  // one per evolve stage
    ObjectTemplate attackFx;
    ObjectTemplate secondAttackFx;
    RecordColour legendParticleColor{1.f, 1.f, 1.f, 1.f};
};
