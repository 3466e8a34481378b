/*
 * Sums up a level's waves and rewards for display and for drawing repeat rewards. The wave methods
 * read the enemy templates that the waves point to.
 */
#include "defence/Def_Levels.h"

#include <algorithm>

#include "core/Actor.h"
#include "defence/DefenceEnemy.h"

namespace {
const std::string& EnglishName(const Actor& actor) { return actor.actorName[0]; }
}  // namespace

std::vector<std::shared_ptr<Actor>> Def_Levels::GetDefMonsterList(int, int) const {
    // Although the method is const, it writes to the shared templates. All counts are cleared
    // first, or a second call would add to the old ones.
    for (const DefenceWave& wave : defWaves) wave.defEnemy->enemyActor->def_level = 0;
    std::vector<std::shared_ptr<Actor>> kinds;
    for (const DefenceWave& wave : defWaves) {
        const std::shared_ptr<Actor>& actor = wave.defEnemy->enemyActor;
        auto found = std::find_if(kinds.begin(), kinds.end(),
                                  [&](const auto& kind) { return EnglishName(*kind) == EnglishName(*actor); });
        // Waves of 5 and 3 enemies with the same name give one entry with 8, held by the first
        // template found.
        if (found == kinds.end()) found = kinds.insert(kinds.end(), actor);
        (*found)->def_level += wave.totalEnemies;
    }
    return kinds;
}

int Def_Levels::GetTotalMapPower() const {
    int power = 0;
    // 4 enemies of power 10 and 2 of power 25 give 90.
    for (const DefenceWave& wave : defWaves) power += wave.totalEnemies * wave.defEnemy->enemyActor->GetPower();
    return power;
}

bool Def_Levels::HasFlyingUnit() const {
    return std::any_of(defWaves.begin(), defWaves.end(), [](const DefenceWave& wave) { return wave.defEnemy->canFly; });
}

std::vector<std::shared_ptr<Item>> Def_Levels::GetNonMainRaidItemItems() const {
    std::vector<std::shared_ptr<Item>> others;
    for (size_t i = 0; i < defItems.size(); ++i)
        if (static_cast<int>(i) != raidItemNum) others.push_back(defItems[i]);
    return others;
}
