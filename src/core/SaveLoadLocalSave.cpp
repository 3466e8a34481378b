#include <string>

#include "castle/Badges.h"
#include "castle/DailyQuestMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/SaveLoad.h"
#include "core/Weapon.h"
#include "defence/DefenceMap.h"
#include "online/OnlineHelper.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/KeyValueStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"

namespace {
// The local save writes through the accessors every store offers.
using Store = KeyValueStore;

std::string Key(const char* family, size_t index) { return family + std::to_string(index); }

void SaveHeroes(Store& store, const std::vector<std::shared_ptr<Actor>>& heroes) {
    for (size_t h = 0; h < heroes.size(); ++h) {
        const Actor& hero = *heroes[h];
        store.SetInt(Key("Level", h), hero.level);
        store.SetInt(Key("Exp", h), hero.exp);
        store.SetInt(Key("Health", h), hero.health);
        store.SetInt(Key("Magic", h), hero.magic);
        store.SetInt(Key("Points", h), hero.points);
        store.SetInt(Key("CurrMode", h), static_cast<int>(hero.currMode));
        store.SetInt(Key("SpotInMap", h), hero.spotInMap);
        store.SetInt(Key("WeaponLevel", h), hero.weapon ? hero.weapon->level : 0);
        store.SetInt(Key("WeaponEvolve", h), hero.weapon ? hero.weapon->evolveLevel : 0);
        store.SetInt(Key("MapId", h), hero.battleIndex);
        store.SetInt(Key("Token", h), hero.heroToken ? hero.heroToken->itemQuantity : 0);
        store.SetInt(Key("Stars", h), hero.heroStars);
        store.SetString(Key("Tree", h), OnlineHelper::SkillTreeText(hero));
        store.SetString(Key("Abi", h), OnlineHelper::AbilitiesText(hero));
        store.SetInt("NewSaveStrings", 1);
    }
}

void SaveCastle(Store& store, const SaveLoad& sl) {
    for (size_t i = 0; i < sl.inventory.size(); ++i) store.SetInt(Key("Item", i), sl.inventory[i]->itemQuantity);
    if (sl.trmBadgeRef) {
        const auto& badges = sl.trmBadgeRef->badges;
        for (size_t b = 0; b < badges.size(); ++b) {
            store.SetInt(Key("BadgeLevel", b), badges[b] ? badges[b]->badgeLevel : 0);
            store.SetInt(Key("BadgeGoal", b), badges[b] ? badges[b]->badgeCurrAmount : 0);
        }
    }
    if (sl.farmMenu) {
        const auto& plots = sl.farmMenu->farmPlots;
        for (size_t p = 0; p < plots.size(); ++p) {
            store.SetInt(Key("PlantDay", p), static_cast<int>(plots[p].x));
            store.SetInt(Key("PlantWatered", p), static_cast<int>(plots[p].y));
            store.SetInt(Key("PlantType", p), static_cast<int>(plots[p].z));
        }
    }
    for (size_t k = 0; k < sl.buildings.size(); ++k) store.SetInt(Key("Building", k), sl.BuildingLevel(static_cast<int>(k)));
}

void SaveToolsAndVoyage(Store& store, const SaveLoad& sl) {
    const std::pair<const char*, size_t> tools[] = {{"Rod1D", 30}, {"Rod2D", 31}, {"Hammer", 46}, {"Axe", 47}};
    for (const auto& [key, item] : tools)
        if (item < sl.inventory.size()) store.SetInt(key, static_cast<int>(sl.inventory[item]->toolDurability.x));
    const ShipMenu* ship = sl.shipMenu.get();
    if (!ship) return;
    store.SetInt("OnVoyage", ship->isOnVoyage ? 1 : 0);
    if (!ship->isOnVoyage) return;
    store.SetInt("CurrentVoyage", ship->currVoyageID);
    store.SetString("VoyageStartTime", Calendar::ToText(ship->voyageStartTime));
    const char* seats[] = {"V_Hero1", "V_Hero2", "V_Hero3"};
    for (size_t seat = 0; seat < 3; ++seat)
        store.SetInt(seats[seat], seat < ship->currentActors.size() ? ship->currentActors[seat] : -1);
}

void SaveDefence(Store& store, const SaveLoad& sl) {
    if (!sl.dm) return;
    const auto& kingdoms = sl.dm->defenceMaps;
    for (size_t d = 0; d < kingdoms.size(); ++d) {
        store.SetInt(Key("DefMapUnlocked", d), kingdoms[d].isUnlocked ? 1 : 0);
        store.SetInt(Key("DefPresent", d), kingdoms[d].isPresentTaken);
    }
    for (size_t d = 0; d < kingdoms.size(); ++d)
        for (size_t l = 0; l < kingdoms[d].defLevels.size(); ++l)
            store.SetInt(Key("DefMapStars", d) + Key("L", l), kingdoms[d].defLevels[l].stars);
}

void SaveMonsterBook(Store& store, const SaveLoad& sl) {
    const std::pair<const char*, const std::vector<std::shared_ptr<Actor>>*> lists[] = {
        {"StoryMon", &sl.storyMonsterList}, {"DungMon", &sl.dungeonMonsterList}, {"SpecialMon", &sl.specialMonsterList}};
    for (const auto& [family, list] : lists)
        for (size_t i = 0; i < list->size(); ++i) store.SetInt(Key(family, i), (*list)[i]->isUnlocked ? 1 : 0);
}
}  // namespace

void SaveLoad::SaveAllInfoSecure() {
    if (!gameActive) return;
    PreferenceStore::Shared().SetInt("Secure", 1);
    Store& store = EncryptedPreferenceStore::Shared();
    store.SetInt("Gold", goldStorage);
    store.SetInt("Gem", gemStorage);
    store.SetInt("mPlayerLevel", mPlayerLevel);
    store.SetInt("CurrentQuest", currentQuest);
    if (const Quest* quest = GetCurrentQuest()) store.SetInt("QuestGoal", static_cast<int>(quest->goal.x));
    store.SetInt("Tutorial", tutorial);
    store.SetInt("RepelSteps", repelStepsLeft);
    store.SetInt("DayFreeTreasureTaken", dayFreeTreasureTaken);
    store.SetInt("LastDayLogin", lastDayLogin);
    store.SetInt("LastWeekLogin", GetCurrentWeek());
    store.SetInt("LastDungeonLevel", lastDungeonLevel);
    store.SetInt("LastStoryLevel", lastStoryLevel);
    store.SetInt("LastDungeonGold", lastDungeonGold);
    store.SetInt("LastStoryGold", lastStoryGold);
    store.SetInt("LastStoryTile", lastStoryTileNum);
    store.SetInt("DefMapLevel", highestDefMapLevel);
    store.SetInt("DefEnergy", defenceEnergy);
    store.SetInt("DefTimeLeft", defTimeLeft);
    if (dqm) {
        store.SetString("DailyQuestsX", dqm->GetDailyQuestAmounts(true));
        store.SetString("DailyQuestsZ", dqm->GetDailyQuestAmounts(false));
        store.SetString("DailyChests", dqm->GetChestCollected());
    }
    store.SetString("LastLoginTime", Calendar::ToText(Calendar::Now()));
    SaveHeroes(store, heroActors);
    SaveCastle(store, *this);
    for (size_t f = 0; f < miscQuests.size(); ++f) store.SetInt(Key("MiscQuest", f), miscQuests[f]);
    SaveToolsAndVoyage(store, *this);
    SaveDefence(store, *this);
    SaveMonsterBook(store, *this);
    PreferenceStore::Shared().SaveInBackground();
}
