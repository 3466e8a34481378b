// The online load: the account's records into the game state, then what the local load does after its read.
#include <algorithm>
#include <utility>

#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/DecoMenu.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"
#include "castle/TavernMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "castle/TowerMenu.h"
#include "core/Weapon.h"
#include "defence/DefenceMap.h"
#include "core/Helpers.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/SaveLoadKeys.h"
#include "core/SettingsMenu.h"
#include "core/StartWindow.h"
#include "map/MapEnemy.h"
#include "map/MapMode.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "online/OnlineHelper.h"
#include "online/MailMenu.h"
#include "online/Web.h"
#include "online/WebLoad.h"
#include "platform/BackendClient.h"
#include "platform/Calendar.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"

namespace {
// The tools whose durability the record keeps, by the keys of the local save: the two rods, the hammer and the axe.
constexpr const char* toolKeys[] = {"Rod1D", "Rod2D", "Hammer", "Axe"};

// The progress values after the main quest, in the record's reading order, each with the key of the local save
// whose range it is read in.
constexpr std::pair<const char*, const char*> progressFields[] = {
    {"tutorial", "Tutorial"},
    {"repelSteps", "RepelSteps"},
    {"dayFreeTreasureTaken", "DayFreeTreasureTaken"},
    {"lastDayLogin", "LastDayLogin"},
    {"lastWeekLogin", "LastWeekLogin"},
    {"lastDungeonLevel", "LastDungeonLevel"},
    {"lastStoryLevel", "LastStoryLevel"},
    {"lastDungeonGold", "LastDungeonGold"},
    {"lastStoryGold", "LastStoryGold"},
    {"lastStoryTile", "LastStoryTile"},
    {"defMapLevel", "DefMapLevel"},
    {"defEnergy", "DefEnergy"},
    {"defTimeLeft", "DefTimeLeft"},
};

// A hero's row in the record's order, by the keys of the local save.
constexpr const char* heroRow[] = {"Level",       "Exp",          "Health", "Magic", "Points", "CurrMode",
                                   "SpotInMap",   "WeaponLevel",  "WeaponEvolve", "MapId", "Token", "Stars"};

// A list the record holds that does not fit the game's array.
void FailedRead(const std::string& why) { throw BackendReadError(BackendErrorCode::ValidationError, why); }

// The text cut at every sep, empty pieces kept.
std::vector<std::string> Pieces(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    for (size_t at = 0;;) {
        const size_t cut = text.find(sep, at);
        pieces.push_back(text.substr(at, cut == std::string::npos ? std::string::npos : cut - at));
        if (cut == std::string::npos) return pieces;
        at = cut + 1;
    }
}

// The scripted monsters' goals, map by map; a map past the text's parts, or an entry that is no whole number,
// keeps its goal.
void ReadMapEnemies(const std::string& text, SaveLoad& sl) {
    if (!sl.sm) return;
    const std::vector<std::string> parts = Pieces(text, '!');
    for (size_t m = 0; m < parts.size() && m < sl.sm->storyMaps.size(); ++m) {
        if (parts[m].empty()) continue;
        const std::vector<std::string> goals = Pieces(parts[m], ',');
        for (size_t k = 0; k < sl.sm->storyMaps[m]->summonObjs.size(); ++k) {
            MapEnemy* enemy = sl.sm->SummonRecord(static_cast<int>(m), k);
            if (!enemy) continue;
            if (k >= goals.size()) FailedRead("\"mapEnemy\" has no goal for monster " + std::to_string(k) + " of map " +
                                              std::to_string(m));
            if (const int goal = Web::TryParseInt(goals[k]); goal != -1 || goals[k] == "-1") enemy->questGoal = goal;
        }
    }
}

// Reads every field of "user_userData" into the game state, in the record's order; a failed read throws.
void ReadUserData(const BackendObject& record, SaveLoad& sl) {
    SaveKeys::Read(sl, "Gold", {}, record.GetInt("gold"));
    SaveKeys::Read(sl, "Gem", {}, record.GetInt("gems"));
    const int quest = record.GetInt("currentQuest");
    if (quest < 0 || quest >= static_cast<int>(sl.mainQuests.size())) FailedRead("no main quest " + std::to_string(quest));
    sl.currentQuest = quest;
    SaveKeys::Read(sl, "QuestGoal", {}, record.GetInt("questGoal"));
    for (const auto& [field, key] : progressFields) SaveKeys::Read(sl, key, {}, record.GetInt(field));
    // The picture by its number; a number with no picture is none, and the device keeps its own.
    const int portrait = record.GetInt("portrait");
    const SettingsMenu* settings =
        sl.cw && sl.cw->settingsMenu ? sl.cw->settingsMenu->GetComponent<SettingsMenu>() : nullptr;
    if (settings && portrait >= 0 && static_cast<size_t>(portrait) < settings->avatars.size())
        PreferenceStore::Shared().SetInt(SettingsMenu::avatarKey, portrait);

    const std::string dailies = record.GetText("dailyQuest"), taken = record.GetText("dailyQuestCollected"),
                      chests = record.GetText("dailyChests");
    if (sl.dqm) {
        sl.dqm->SetDailyQuestAmounts(dailies);
        sl.dqm->SetDailyQuestCompleted(taken);
        sl.dqm->SetDailyChestsCollected(chests);
    }
    if (auto time = Calendar::FromText(record.GetText("lastLoginTime"))) sl.lastLoginTime = *time;

    std::vector<std::string> misc;
    const std::string miscText = record.GetText("miscQuests");
    for (size_t at = 0;;) {
        const size_t comma = miscText.find(',', at);
        misc.push_back(miscText.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    for (size_t k = 0; k < misc.size() && k < sl.miscQuests.size(); ++k) sl.miscQuests[k] = Web::TryParseInt(misc[k]);

    ReadMapEnemies(record.GetText("mapEnemy"), sl);

    const std::vector<int> tools = Web::TryParseSplit(record.GetText("tools"));
    if (tools.size() < std::size(toolKeys)) FailedRead("\"tools\" holds fewer than four durabilities");
    for (size_t k = 0; k < std::size(toolKeys); ++k) SaveKeys::Read(sl, toolKeys[k], {0, k}, tools[k]);

    const char* books[] = {"storyMon", "dungMon", "specialMon", "bossMon"};
    for (int kind = 0; kind < 4; ++kind)
        if (record.Has(books[kind])) sl.LoadInMonsters(kind, Web::TryParseSplit(record.GetText(books[kind])));
    // The book is made again from the lists just read, as after the local load.
    if (sl.cw && sl.cw->tower) sl.cw->tower->SetUpMonstersOneTime();

    const std::vector<int> quantities = Web::TryParseSplit(record.GetText("inventory"));
    if (quantities.size() > sl.inventory.size()) FailedRead("\"inventory\" lists more items than the game has");
    for (size_t k = 0; k < quantities.size(); ++k) sl.inventory[k]->itemQuantity = quantities[k];
}

// The heroes' rows; a hero whose row has level 0 is not recruited there (its level, mode and experience go to 0).
void ReadHeroes(const BackendObject& record, SaveLoad& sl) {
    for (size_t id = 0; id < sl.heroActors.size(); ++id) {
        Actor& hero = *sl.heroActors[id];
        const std::vector<int> row = Web::TryParseSplit(record.GetText("hero" + std::to_string(id)));
        if (row[0] == 0) {
            hero.level = hero.exp = 0;
            hero.currMode = HeroMode::Castle;
            continue;
        }
        if (row.size() < std::size(heroRow)) FailedRead("hero " + std::to_string(id) + " has fewer than twelve values");
        for (size_t k = 0; k < std::size(heroRow); ++k) SaveKeys::Read(sl, heroRow[k], {id, 0}, row[k]);
        hero.SetHeroStats(false);
        if (hero.weapon) hero.weapon->SetLevelStats();
    }
}

void ReadSkillTrees(const BackendObject& record, SaveLoad& sl) {
    for (size_t id = 0; id < sl.heroActors.size(); ++id) {
        Actor& hero = *sl.heroActors[id];
        const std::string text = record.GetText("skilltree" + std::to_string(id));
        if (hero.level <= 0) continue;
        if (Web::TryParseSplit(text).size() < hero.skillTree.nodePoints.size())
            FailedRead("the skill tree of hero " + std::to_string(id) + " is short");
        hero.SetSkillTreeData(text);
    }
}

void ReadAbilities(const BackendObject& record, SaveLoad& sl) {
    for (size_t id = 0; id < sl.heroActors.size(); ++id) {
        Actor& hero = *sl.heroActors[id];
        if (hero.level <= 0) continue;
        const std::string text = record.GetText("hero" + std::to_string(id));
        const size_t bang = text.find('!');
        if (bang == std::string::npos || Web::TryParseSplit(text.substr(0, bang)).size() < hero.abilities.size() ||
            Web::TryParseSplit(text.substr(bang + 1)).size() < hero.abilities.size())
            FailedRead("the abilities of hero " + std::to_string(id) + " are short");
        hero.SetAbilityData(text);
    }
}

// A list with an entry for every one of count things; a shorter one is a failed read.
std::vector<int> FullList(const BackendObject& record, const std::string& field, size_t count) {
    std::vector<int> list = Web::TryParseSplit(record.GetText(field));
    if (list.size() < count) FailedRead("\"" + field + "\" is short");
    return list;
}

void ReadBadges(const BackendObject& record, SaveLoad& sl) {
    if (!sl.trmBadgeRef) return;
    auto& badges = sl.trmBadgeRef->badges;
    const std::vector<int> levels = FullList(record, "badgelevel", badges.size());
    const std::vector<int> amounts = FullList(record, "badgegoal", badges.size());
    for (size_t k = 0; k < badges.size(); ++k)
        if (badges[k]) badges[k]->SetLoadedProgress(SaveKeys::Held(sl, "BadgeLevel", {k, 0}, levels[k]), amounts[k]);
}

void ReadFarm(const BackendObject& record, SaveLoad& sl) {
    if (!sl.farmMenu) return;
    auto& plots = sl.farmMenu->farmPlots;
    const std::vector<int> days = FullList(record, "plantDay", plots.size());
    const std::vector<int> watered = FullList(record, "plantWatered", plots.size());
    const std::vector<int> types = FullList(record, "plantType", plots.size());
    for (size_t k = 0; k < plots.size(); ++k) {
        SaveKeys::Read(sl, "PlantDay", {k, 0}, days[k]);
        SaveKeys::Read(sl, "PlantWatered", {k, 0}, watered[k]);
        SaveKeys::Read(sl, "PlantType", {k, 0}, types[k]);
    }
}

void ReadBuildings(const BackendObject& record, SaveLoad& sl) {
    const std::vector<int> levels = Web::TryParseSplit(record.GetText("buildings"));
    for (size_t k = 0; k < levels.size() && k < sl.buildings.size(); ++k) SaveKeys::Read(sl, "Building", {k, 0}, levels[k]);
}

// The house decoration as another device left it, in this device's style; an empty layout leaves it alone.
void ReadDecorations(const BackendObject& record, SaveLoad& sl) {
    const std::string layout = record.GetText("decoLayout");
    if (layout.empty()) return;
    record.GetInt("decoStyle");
    SaveLoad::DecorationSave& deco = sl.decoration;
    deco = {layout, record.GetText("currDecos"), record.GetText("decoInventory"), record.GetText("decoUnlock")};
    if (DecoMenu* menu = sl.DecoMenuOf()) menu->LoadAllDecoStuff(deco.layout, deco.placed, deco.quantities, deco.unlock);
}

// Every stage-series spot of the story maps, in map order.
void ReadMapModes(const BackendObject& record, SaveLoad& sl) {
    if (!sl.sm) return;
    std::vector<SaveKeys::Index> spots;
    for (size_t m = 0; m < sl.sm->storyMaps.size(); ++m)
        for (size_t k = 0; k < sl.sm->storyMaps[m]->campModes.size(); ++k)
            if (sl.sm->storyMaps[m]->campModes[k]) spots.push_back({m, k});
    const std::vector<int> levels = FullList(record, "mapModes", spots.size());
    const std::vector<int> daily = FullList(record, "mmDaily", spots.size());
    const std::vector<int> resets = FullList(record, "resetRepeats", spots.size());
    for (size_t k = 0; k < spots.size(); ++k) {
        SaveKeys::Read(sl, "MapModes", spots[k], levels[k]);
        SaveKeys::Read(sl, "MMDaily", spots[k], daily[k]);
        SaveKeys::Read(sl, "MMResets", spots[k], resets[k]);
    }
}

std::vector<Town*> Towns(const SaveLoad& sl) {
    std::vector<Town*> towns;
    if (sl.townRef)
        for (Town* town : sl.townRef->townList)
            if (town) towns.push_back(town);
    return towns;
}

// Taxes and liberation of every town. A town freed on another device stays freed in a new week too; only the
// taxes flag belongs to the week.
template <bool newWeek>
void ReadTowns(const BackendObject& record, SaveLoad& sl) {
    for (Town* town : Towns(sl)) {
        const std::vector<int> values = FullList(record, OnlineHelper::TownField(town->townName), 2);
        if (!newWeek) town->taxesCollectedThisWeek = values[0] == 1;
        town->townLiberated = values[1];
    }
}

// Every town's four offers; an item id that is no whole number is none (-1).
void ReadTownMerchants(const BackendObject& record, SaveLoad& sl) {
    for (Town* town : Towns(sl)) {
        const std::string field = OnlineHelper::TownField(town->townName);
        const std::vector<std::string> offers = Pieces(record.GetText(field), '.');
        if (offers.size() < Town::merchantSlots) FailedRead("\"" + field + "\" holds fewer than four offers");
        std::vector<int> ids, quantities;
        for (size_t s = 0; s < Town::merchantSlots; ++s) {
            const std::vector<std::string> offer = Pieces(offers[s], ',');
            if (offer.size() < 2) FailedRead("offer " + std::to_string(s) + " of \"" + field + "\" has no quantity");
            const int id = Web::TryParseInt(offer[0]);
            ids.push_back(id >= 0 && static_cast<size_t>(id) < sl.inventory.size() ? id : -1);
            quantities.push_back(Web::TryParseInt(offer[1]));
        }
        town->buyItemIDs = std::move(ids);
        town->buyItemQuantities = std::move(quantities);
    }
}

// Every town's side quests, as many as the towns offer.
void ReadTownQuests(const BackendObject& record, SaveLoad& sl) {
    const size_t slots = std::min(static_cast<size_t>(std::max(sl.townRef ? sl.townRef->questLimit : 0, 0)),
                                  static_cast<size_t>(Town::questSlots));
    for (size_t t = 0; sl.townRef && t < sl.townRef->townList.size(); ++t) {
        Town* town = sl.townRef->townList[t];
        if (!town) continue;
        const std::string field = OnlineHelper::TownField(town->townName);
        const std::vector<std::string> entries = Pieces(record.GetText(field), '.');
        if (entries.size() < slots) FailedRead("\"" + field + "\" holds fewer quests than a town offers");
        for (size_t q = 0; q < slots; ++q) {
            const std::vector<int> n = Web::TryParseSplit(entries[q]);
            if (n.size() < 6) FailedRead("quest " + std::to_string(q) + " of \"" + field + "\" is short");
            town->questType[q] = n[0];
            town->goalId[q] = n[1];
            SaveKeys::Read(sl, "TownQuestX", {t, q}, n[2]);
            SaveKeys::Read(sl, "TownQuestY", {t, q}, n[3]);
            town->questComplete[q] = n[4];
            town->rewardItemIds[q] = n[5];
        }
    }
}

// The voyage under way; a crew seat that names no hero is empty.
void ReadVoyage(const BackendObject& record, SaveLoad& sl) {
    if (record.GetInt("onvoyage") != 1 || !sl.shipMenu) return;
    ShipMenu& ship = *sl.shipMenu;
    const int voyage = record.GetInt("currentvoyage");
    const auto start = Calendar::FromText(record.GetText("voyageStartTime"));
    if (!start) FailedRead("the voyage's start time is not a date");
    std::vector<int> crew;
    for (const char* seat : {"vhero1", "vhero2", "vhero3"})
        if (const int id = record.GetInt(seat); id >= 0 && id < static_cast<int>(sl.heroActors.size()))
            crew.push_back(id);
    ship.isOnVoyage = true;
    ship.currVoyageID = voyage;
    ship.voyageStartTime = *start;
    ship.currentActors = crew;
}

void ReadDefLevels(const BackendObject& record, SaveLoad& sl) {
    if (!sl.dm) return;
    for (size_t d = 0; d < sl.dm->defenceMaps.size(); ++d) {
        const std::string field = "defmap" + std::to_string(d) + "_levels";
        if (!record.Has(field)) continue;
        auto& levels = sl.dm->defenceMaps[d].defLevels;
        const std::vector<int> stars = FullList(record, field, levels.size());
        for (size_t k = 0; k < levels.size(); ++k) levels[k].stars = stars[k];
    }
}

void ReadDefMaps(const BackendObject& record, SaveLoad& sl) {
    if (!sl.dm) return;
    for (size_t d = 0; d < sl.dm->defenceMaps.size(); ++d) {
        const std::string field = "defmap" + std::to_string(d);
        if (!record.Has(field)) continue;
        const std::vector<int> flags = FullList(record, field, 2);
        sl.dm->defenceMaps[d].isUnlocked = flags[0] != 0;
        sl.dm->defenceMaps[d].isPresentTaken = flags[1];
    }
}

using WebLoad::RecordLoad;
// The records before the week's renewal, then those after it, in the order they are read.
constexpr RecordLoad firstRecords[] = {
    {Web::userData, ReadUserData},       {"user_userHeroes", ReadHeroes}, {"user_heroSkillTree", ReadSkillTrees},
    {"user_heroAbilities", ReadAbilities}, {"user_userBadges", ReadBadges}, {"user_userFarm", ReadFarm},
    {"user_buildings", ReadBuildings},     {"user_userFarm", ReadDecorations}, {"user_mapMode", ReadMapModes},
};
// The towns after the week's renewal: in a new week the offers and quests stay as the device rolled them.
constexpr RecordLoad townRecords[] = {
    {"user_townMerchant", ReadTownMerchants}, {"user_townQuest", ReadTownQuests}};
constexpr RecordLoad lastRecords[] = {
    {"user_userVoyage", ReadVoyage}, {"user_defLevels", ReadDefLevels}, {"user_defMap", ReadDefMaps}};
}  // namespace

std::span<const RecordLoad> WebLoad::FirstRecords() { return firstRecords; }
Web::RecordReader WebLoad::TownsReader(bool newWeek) { return newWeek ? ReadTowns<true> : ReadTowns<false>; }
std::span<const RecordLoad> WebLoad::TownRecords() { return townRecords; }
std::span<const RecordLoad> WebLoad::LastRecords() { return lastRecords; }

Routine Web::LoadRecord(const char* pointerName, RecordReader read, std::shared_ptr<Outcome> outcome) {
    outcome->success = false;
    BackendUser* user = client ? client->CurrentUser() : nullptr;
    if (!user) co_return;
    ShowOverlay();
    BackendObject record = user->Get(pointerName);
    co_await record.FetchIfNeededAsync();
    try {
        read(record, *sl);
    } catch (const BackendReadError& e) {
        Log(std::string("the account's ") + pointerName + " could not be read: " + e.what());
        co_return;
    }
    outcome->success = true;
    HideOverlay();
}

Routine Web::LoadAllOnLogin(std::shared_ptr<Outcome> outcome) {
    sl->gameActive = false;
    for (size_t k = 0; k < sl->storyMonsterList.size(); ++k) sl->storyMonsterList[k]->id = static_cast<int>(k);
    for (const RecordLoad& load : firstRecords) {
        co_await LoadRecord(load.pointer, load.read, outcome);
        if (!outcome->success) co_return;
    }
    const bool newWeek = sl->WeeklyUpdates();
    co_await LoadRecord("user_town", WebLoad::TownsReader(newWeek), outcome);
    if (!outcome->success) co_return;
    if (!newWeek)
        for (const RecordLoad& load : townRecords) {
            co_await LoadRecord(load.pointer, load.read, outcome);
            if (!outcome->success) co_return;
        }
    if (Quest* quest = sl->GetCurrentQuest();
        quest && (quest->questType == Quest::QuestType::Item || quest->questType == Quest::QuestType::Token))
        quest->LoadCheckItemQuest(*sl);
    for (const RecordLoad& load : lastRecords) {
        co_await LoadRecord(load.pointer, load.read, outcome);
        if (!outcome->success) co_return;
    }
    if (sl->shipMenu && sl->shipMenu->isOnVoyage) sl->StartVoyageCounter();
    sl->SetEnergyAfterLoad();
    if (sl->shipMenu) sl->shipMenu->InitializeAllVoyagesFirstTime();
    if (sl->cw) sl->cw->SetCastleUpgradeImages();
    sl->DailyUpdates();
    if (sl->cw && sl->cw->tavern) sl->cw->tavern->SetUpUseItemsFirstTime();
    if (sl->cw && sl->cw->settingsMenu)
        if (auto* settings = sl->cw->settingsMenu->GetComponent<SettingsMenu>()) {
            settings->SetGraphics();
            settings->SetAllAvatarButtonsFirstTime();
        }
    if (sl->mailMenu) sl->mailMenu->LoadInMail();
    // The account's game was written by this game: no chapter migration is due, whatever this device's flags.
    sl->loadedSaveChapter = SaveLoad::saveChapter;
    sl->TempFix();
    sl->StartSaveTimer();
    sl->gameActive = true;
    sl->SaveAllInfoSecure();
    // The day and week of this log-in reach the record only now, so a load that failed renews them next time.
    BackendFields login;
    login.emplace("lastDayLogin", Calendar::Now().Day());
    login.emplace("lastWeekLogin", SaveLoad::GetCurrentWeek());
    SaveFields(userData, std::move(login));
    HideLoginPanel();
    HideOverlay();
    if (sw) sw->OnFifthWindow();
}
