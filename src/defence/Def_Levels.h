#pragma once
#include <memory>
#include <vector>

#include "defence/DefenceWave.h"

class Actor;
class Item;

// One level of a defence kingdom: its starting coins, its rewards, its stars and its waves.
class Def_Levels {
public:
    int startGold = 0;  // the match coins a match of this level starts with
    // Index in defItems of the main raid reward; entries 0 to 2 are the first-time rewards of stars 1 to 3.
    int raidItemNum = 0;
    std::vector<std::shared_ptr<Item>> defItems;
    // Stars earned on the level (0 to 3), only ever raised by play.
    int stars = 0;
    std::vector<DefenceWave> defWaves;

    // The level's distinct enemies (by English name) in order of first appearance, each template's def_level
    // set to how many the level sends in all. The arguments are not used.
    std::vector<std::shared_ptr<Actor>> GetDefMonsterList(int kingdomNumber, int level) const;
    // Over all waves: the enemy count times the enemy's power.
    int GetTotalMapPower() const;
    // Whether any wave sends a flyer.
    bool HasFlyingUnit() const;
    // Every reward but the main raid item, in order.
    std::vector<std::shared_ptr<Item>> GetNonMainRaidItemItems() const;
};
