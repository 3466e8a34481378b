#include "online/OnlineHelper.h"

#include <vector>

#include "castle/DailyQuestMenu.h"
#include "castle/ShipMenu.h"
#include "core/Ability.h"
#include "core/Item.h"
#include "core/ListText.h"
#include "core/Weapon.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMap.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/SceneObject.h"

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

std::string OnlineHelper::HeroText(const Actor& hero) {
    const Weapon* weapon = hero.weapon.get();
    return JoinInts({hero.level, hero.exp, hero.health, hero.magic, hero.points, static_cast<int>(hero.currMode),
                     hero.spotInMap, weapon ? weapon->level : 0, weapon ? weapon->evolveLevel : 0, hero.battleIndex,
                     hero.heroToken ? hero.heroToken->itemQuantity : 0, hero.heroStars});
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

bool OnlineHelper::CheckIfVoyageAltered() const {
    const EncryptedPreferenceStore& store = EncryptedPreferenceStore::Shared();
    if (!store.HasKey("OnVoyage")) return false;
    const ShipMenu* ship = shipMenu.get();
    if (!ship) return false;
    if ((store.GetInt("OnVoyage") != 0) != ship->isOnVoyage) return true;
    if (!ship->isOnVoyage) return false;
    if (store.GetInt("CurrentVoyage") != ship->currVoyageID) return true;
    if (store.GetString("VoyageStartTime") != Calendar::ToText(ship->voyageStartTime)) return true;
    const char* seats[] = {"V_Hero1", "V_Hero2", "V_Hero3"};
    for (size_t seat = 0; seat < 3; ++seat) {
        const int hero = seat < ship->currentActors.size() ? ship->currentActors[seat] : -1;
        if (store.GetInt(seats[seat]) != hero) return true;
    }
    return false;
}

bool OnlineHelper::CheckIfDailyCollectedChanged() const {
    return sl->dqm->GetDailyQuestAmounts(true) != EncryptedPreferenceStore::Shared().GetString("DailyQuestsX");
}

bool OnlineHelper::CheckIfDailyQuestCollected() const {
    return sl->dqm->GetDailyQuestAmounts(false) != EncryptedPreferenceStore::Shared().GetString("DailyQuestsZ");
}
