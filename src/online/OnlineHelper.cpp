#include "online/OnlineHelper.h"

#include <vector>

#include "castle/Buildings.h"
#include "core/Ability.h"
#include "core/ListText.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMap.h"

namespace {
const CustomDefMap* Kingdom(const SaveLoad& sl, int kingdom) {
    if (!sl.dm || kingdom < 0 || kingdom >= static_cast<int>(sl.dm->defenceMaps.size())) return nullptr;
    return &sl.dm->defenceMaps[static_cast<size_t>(kingdom)];
}
}  // namespace

std::string OnlineHelper::SkillTreeText(const Actor& hero) {
    std::vector<int> points;
    for (const auto& node : hero.skillTree.nodePoints) points.push_back(static_cast<int>(node.x));
    return JoinInts(points);
}

std::string OnlineHelper::AbilitiesText(const Actor& hero) {
    std::vector<int> levels, exps;
    for (const auto& ability : hero.abilities) {
        levels.push_back(ability ? ability->level : 0);
        exps.push_back(ability ? ability->exp : 0);
    }
    return JoinInts(levels) + "!" + JoinInts(exps);
}

std::string OnlineHelper::GetHeroSkillTreeString(int heroId) const {
    return SkillTreeText(*sl->heroActors.at(static_cast<size_t>(heroId)));
}

std::string OnlineHelper::GetHeroAbilitiesString(int heroId) const {
    return AbilitiesText(*sl->heroActors.at(static_cast<size_t>(heroId)));
}

std::string OnlineHelper::GetBuildingSaveData() const {
    std::vector<int> levels;
    for (size_t k = 0; k < sl->buildings.size(); ++k) levels.push_back(sl->BuildingLevel(static_cast<int>(k)));
    return JoinInts(levels);
}

std::string OnlineHelper::GetDefMapSaveData(int kingdom) const {
    const CustomDefMap* map = Kingdom(*sl, kingdom);
    if (!map) return {};
    return JoinInts({map->isUnlocked ? 1 : 0, map->isPresentTaken});
}

std::string OnlineHelper::GetDefLevelSaveData(int kingdom) const {
    const CustomDefMap* map = Kingdom(*sl, kingdom);
    if (!map) return {};
    std::vector<int> stars;
    for (const auto& level : map->defLevels) stars.push_back(level.stars);
    return JoinInts(stars);
}
