/*
 * Gathers the game's state from SaveLoad and the menus it refers to, and sends it through Web as
 * named records, one SaveFields call per record except for the buildings, which have a call of
 * their own. SaveNoMatterWhatOnline drives the upload: it checks that a game is active and a Web
 * exists, sends the user data and the heroes, then passes itself to the Send helpers, and ends
 * with the defence kingdoms. The helpers test the menus they read first, so an absent menu means
 * fewer records rather than a failure.
 */
#include <string>

#include "castle/Badges.h"
#include "castle/DailyQuestMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/ListText.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "online/OnlineHelper.h"
#include "online/Web.h"
#include "platform/Calendar.h"
#include "platform/Log.h"

namespace {
// The tools whose durability the cloud keeps: the two rods, the hammer and the axe.
constexpr size_t toolItems[] = {30, 31, 46, 47};
// The defence kingdoms are part of the game from this main quest on.
constexpr int defenceQuest = 35;

// The player's progress values, the daily quests, the monster book, the inventory, the flags and the tools.
BackendFields UserData(const SaveLoad& sl) {
    // Without a current quest questGoal goes out as 0; otherwise the goal's x is cut to a whole
    // number, so 7.9 is sent as 7.
    const Quest* quest = sl.GetCurrentQuest();
    BackendFields user{
        {"gold", sl.goldStorage}, {"power", sl.GetTotalPlayerPower()}, {"gems", sl.gemStorage},
        {"currentQuest", sl.currentQuest}, {"questGoal", quest ? static_cast<int>(quest->goal.x) : 0},
        {"tutorial", sl.tutorial}, {"repelSteps", sl.repelStepsLeft}, {"dayFreeTreasureTaken", sl.dayFreeTreasureTaken},
        {"lastDayLogin", sl.lastDayLogin}, {"lastWeekLogin", SaveLoad::GetCurrentWeek()},
        {"lastDungeonLevel", sl.lastDungeonLevel}, {"lastStoryLevel", sl.lastStoryLevel},
        {"lastDungeonGold", sl.lastDungeonGold}, {"lastStoryGold", sl.lastStoryGold},
        {"lastStoryTile", sl.lastStoryTileNum}, {"defEnergy", sl.defenceEnergy}, {"defTimeLeft", sl.defTimeLeft},
        {"storyMon", sl.GetMonsterSaveString(0)}, {"dungMon", sl.GetMonsterSaveString(1)},
        {"specialMon", sl.GetMonsterSaveString(2)}, {"bossMon", sl.GetMonsterSaveString(3)},
        {"lastLoginTime", Calendar::ToText(Calendar::Now())}, {"miscQuests", JoinInts(sl.miscQuests)},
    };
    // Without a daily quest menu these fields are left out rather than sent as zero, so the merge
    // leaves the account's values alone.
    if (sl.dqm) {
        user.emplace("dailyQuest", sl.dqm->GetDailyQuestAmounts(true));
        user.emplace("dailyQuestCollected", sl.dqm->GetDailyQuestAmounts(false));
        user.emplace("dailyChests", sl.dqm->GetChestCollected());
    }
    std::vector<int> quantities, tools;
    // One quantity per slot, zeros included, so an item's number is its place in the list. Every
    // slot is dereferenced and must hold an item.
    for (const auto& item : sl.inventory) quantities.push_back(item->itemQuantity);
    // An item number past the end of the inventory gives 0, so the list always has four entries in
    // the order of toolItems: with 40 items, 30 and 31 are read while 46 and 47 become 0.
    for (size_t item : toolItems)
        tools.push_back(item < sl.inventory.size() ? static_cast<int>(sl.inventory[item]->toolDurability.x) : 0);
    user.emplace("inventory", JoinInts(quantities));
    user.emplace("tools", JoinInts(tools));
    if (sl.oh) user.emplace("mapEnemy", sl.oh->GetMapEnemySaveData());
    return user;
}

// The castle: badge levels and amounts, the farm's plots, the building levels.
void SendCastle(const SaveLoad& sl, Web& web) {
    if (sl.trmBadgeRef) {
        std::vector<int> levels, amounts;
        // An empty slot still writes 0 to both lists, so a place means the same badge in each:
        // level 2, empty, level 1 gives the levels 2, 0, 1.
        for (const auto& badge : sl.trmBadgeRef->badges) {
            levels.push_back(badge ? badge->badgeLevel : 0);
            amounts.push_back(badge ? badge->badgeCurrAmount : 0);
        }
        web.SaveFields("user_userBadges", {{"badgelevel", JoinInts(levels)}, {"badgegoal", JoinInts(amounts)}});
    }
    if (sl.farmMenu) {
        std::vector<int> days, watered, types;
        // Three parallel lists: entry k of each belongs to plot k, so they must grow together.
        for (const auto& plot : sl.farmMenu->farmPlots) {
            days.push_back(static_cast<int>(plot.x));
            watered.push_back(static_cast<int>(plot.y));
            types.push_back(static_cast<int>(plot.z));
        }
        web.SaveFields("user_userFarm", {{"plantDay", JoinInts(days)}, {"plantWatered", JoinInts(watered)},
                                         {"plantType", JoinInts(types)}});
    }
    if (sl.oh) web.SaveBuildings(sl.oh->GetBuildingSaveData());
}

// The stage-series spots of the story maps.
void SendMaps(const SaveLoad& sl, Web& web) {
    if (!sl.oh) return;
    web.SaveFields("user_mapMode", {{"mapModes", sl.oh->GetMapModeSaveData(0)}, {"mmDaily", sl.oh->GetMapModeSaveData(1)},
                                    {"resetRepeats", sl.oh->GetMapModeSaveData(2)}});
}

// The liberated towns: taxes and liberation, side quests, merchant, one field per town in each record.
void SendTowns(const SaveLoad& sl, Web& web) {
    if (!sl.oh || !sl.townRef) return;
    BackendFields towns, quests, merchants;
    for (size_t t = 0; t < sl.townRef->townList.size(); ++t) {
        const Town* town = sl.townRef->townList[t];
        // A skipped town does not shift the others: t stays the index in townList, which the text
        // builders below are given.
        if (!town || town->townLiberated != 1) continue;
        // The same field name is used in all three records, which ties a town's entries together.
        const std::string field = OnlineHelper::TownField(town->townName);
        towns.emplace(field, sl.oh->GetTownSaveData(static_cast<int>(t)));
        quests.emplace(field, sl.oh->GetTownQuestSaveData(static_cast<int>(t)));
        merchants.emplace(field, sl.oh->GetTownMerchantSaveData(static_cast<int>(t)));
    }
    web.SaveFields("user_town", std::move(towns));
    web.SaveFields("user_townQuest", std::move(quests));
    web.SaveFields("user_townMerchant", std::move(merchants));
}

// The voyage under way, in every upload: a voyage saved only on the device would keep its crew away elsewhere.
void SendVoyage(const SaveLoad& sl, Web& web) {
    if (!sl.shipMenu) return;
    const ShipMenu& ship = *sl.shipMenu;
    // A seat beyond the crew list reads -1, so all three hero fields are sent each time and
    // replace an earlier, larger crew: with two aboard, vhero3 is -1.
    auto crew = [&ship](size_t seat) { return seat < ship.currentActors.size() ? ship.currentActors[seat] : -1; };
    web.SaveFields("user_userVoyage", {{"onvoyage", ship.isOnVoyage ? 1 : 0}, {"currentvoyage", ship.currVoyageID},
                                       {"voyageStartTime", Calendar::ToText(ship.voyageStartTime)},
                                       {"vhero1", crew(0)}, {"vhero2", crew(1)}, {"vhero3", crew(2)}});
}
}  // namespace

void SaveLoad::SaveNoMatterWhatOnline(bool /*saveStart*/) {
    if (!gameActive) return;
    Log("Saving");
    // Cleared before the test for Web, so it is reset even when there is nothing to send through.
    onlineCheckFail = false;
    if (!Web::web) return;
    Web& web = *Web::web;
    // One save per record; the service merges each record's fields.
    web.SaveFields(Web::userData, UserData(*this));
    BackendFields heroes, abilities, trees;
    // The heroes are read inside this call and sent after it; the lambda fills the three sets by
    // reference, so it must have run by the time the call returns.
    WithLentHeroReturned([&] {
        for (size_t id = 0; id < heroActors.size(); ++id) {
            const Actor& hero = *heroActors[id];
            // Heroes at level 0 or below are left out without renumbering the rest: levels 5, 0
            // and 3 give hero0 and hero2.
            if (hero.level <= 0) continue;
            heroes.emplace("hero" + std::to_string(id), OnlineHelper::HeroText(hero));
            abilities.emplace("hero" + std::to_string(id), OnlineHelper::AbilitiesText(hero));
            trees.emplace("skilltree" + std::to_string(id), OnlineHelper::SkillTreeText(hero));
        }
    });
    web.SaveFields("user_userHeroes", std::move(heroes));
    web.SaveFields("user_heroAbilities", std::move(abilities));
    web.SaveFields("user_heroSkillTree", std::move(trees));
    SendCastle(*this, web);
    SendMaps(*this, web);
    SendTowns(*this, web);
    SendVoyage(*this, web);
    // This return skips just the defence records because they come last; an upload added below it
    // would also wait for main quest 35.
    if (currentQuest < defenceQuest || !dm || !oh) return;
    BackendFields kingdoms, stars;
    for (size_t d = 0; d < dm->defenceMaps.size(); ++d) {
        if (!dm->defenceMaps[d].isUnlocked) continue;
        kingdoms.emplace("defmap" + std::to_string(d), oh->GetDefMapSaveData(static_cast<int>(d)));
        stars.emplace("defmap" + std::to_string(d) + "_levels", oh->GetDefLevelSaveData(static_cast<int>(d)));
    }
    web.SaveFields("user_defMap", std::move(kingdoms));
    web.SaveFields("user_defLevels", std::move(stars));
}
