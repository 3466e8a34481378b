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
    int evolveLevel = 0;  // 0 to lastStage, the legendary one
    static constexpr int lastStage = 3;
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

    // Damage, physical and magic defence and attack speed at a fortify level and evolve stage.
    std::array<float, 4> GetStatsPerLevel(int lvl, int evolve) const;
    // Sets the stats for the weapon's own level and stage.
    void SetLevelStats();
    // The success chance of the next fortify, in percent.
    int FortifyChance() const;
    // One fortify attempt; on success the weapon gains a level or evolves. True on success.
    bool FortifyWeapon();
    // What the next fortify costs: first material, second material, evolve material, gold.
    std::array<int, 4> GetNextLevelMaterials() const;
    // The picture of its evolve stage.
    const Picture& GetWeaponImage() const;
    int GetDamage() const { return damage; }
    // Damage, physical defence, magic defence and attack speed as texts.
    std::array<std::string, 4> GetWeaponTextInfo() const;
};
