/*
 * Turns the live game state reached through SaveLoad into compact delimited texts, and checks the
 * same state against the integers and texts kept in the encrypted preference store. Numeric checks
 * gather live values in a list, give each a storage key and leave the comparison to AnyDiffers;
 * checks of whole texts rebuild the text and compare it in one go. Nothing here writes to the
 * store, so a difference stays visible until other code saves again. UploadChangedDailyQuests is
 * the one method that acts on checks, passing the differing texts to Web.
 */
#include "online/OnlineHelper.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/DailyQuestMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Ability.h"
#include "core/Item.h"
#include "core/ListText.h"
#include "core/Weapon.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMap.h"
#include "map/MapEnemy.h"
#include "map/MapMode.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "online/Web.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/SceneObject.h"

namespace {
// Whether any live value differs from the stored integer under name + its index (names in order when given).
bool AnyDiffers(const std::vector<float>& live, const std::function<std::string(size_t)>& key) {
    // The stored integer is widened to float and the live value is left as it is, so a live 2.5
    // differs from a stored 2. An empty list gives false, which is how the callers report no
    // change when the object they read from is absent.
    const EncryptedPreferenceStore& store = EncryptedPreferenceStore::Shared();
    for (size_t k = 0; k < live.size(); ++k)
        if (live[k] != static_cast<float>(store.GetInt(key(k)))) return true;
    return false;
}

std::function<std::string(size_t)> Indexed(std::string name) {
    // The name is copied into the returned function, which outlives this call. Indexed("Building")
    // yields Building0, Building1 and so on.
    return [name](size_t k) { return name + std::to_string(k); };
}

// Live values against their stored keys, pair by pair.
struct Compared {
    // Both lists grow together in Add, so index k names the same pair in each; pushing to one
    // alone would break Differs.
    std::vector<float> live;
    std::vector<std::string> keys;
    void Add(float value, std::string key) {
        live.push_back(value);
        keys.push_back(std::move(key));
    }
    bool Differs() const { return AnyDiffers(live, [this](size_t k) { return keys[k]; }); }
};

const std::vector<std::shared_ptr<CustomMap>>& StoryMaps(const SaveLoad& sl) {
    // The shared empty list lets the function return a reference even without a story map object,
    // and the callers' loops then simply run zero times.
    static const std::vector<std::shared_ptr<CustomMap>> none;
    return sl.sm ? sl.sm->storyMaps : none;
}

const Town* TownOf(const SaveLoad& sl, int town) {
    // Null covers both an absent town list and an index outside it. CheckIfTownAltered counts
    // upwards until it gets null, so the upper bound also ends its loop.
    if (!sl.townRef || town < 0 || town >= static_cast<int>(sl.townRef->townList.size())) return nullptr;
    return sl.townRef->townList[static_cast<size_t>(town)];
}

// Offer s of a town, (-1, 0) where its lists are short.
std::pair<int, int> Offer(const Town& town, size_t s) {
    // Each list is tested on its own, so a slot with an item id but no quantity gives (id, 0).
    return {s < town.buyItemIDs.size() ? town.buyItemIDs[s] : -1,
            s < town.buyItemQuantities.size() ? town.buyItemQuantities[s] : 0};
}

int SpotValue(const MapMode& spot, int column) {
    // Columns other than 0 and 1 fall through to the resets; CheckMapModes rejects values outside
    // 0 to 2 before it gets here.
    return column == 0 ? spot.currentLevel : column == 1 ? spot.dailyRepeats : spot.resets;
}

const CustomDefMap* Kingdom(const SaveLoad& sl, int kingdom) {
    // The result points at the list's own element, so use it at once and don't keep it across a
    // change of defenceMaps.
    if (!sl.dm || kingdom < 0 || kingdom >= static_cast<int>(sl.dm->defenceMaps.size())) return nullptr;
    return &sl.dm->defenceMaps[static_cast<size_t>(kingdom)];
}
}  // namespace

std::string OnlineHelper::SkillTreeText(const Actor& hero) {
    std::vector<int> points;
    // The cast drops fractions, so 2.7 points are written as 2. CheckIfHeroSkillTreeAltered looks
    // for fractions itself for this reason.
    for (const auto& node : hero.skillTree.nodePoints) points.push_back(static_cast<int>(node.x));
    return JoinInts(points);
}

std::string OnlineHelper::AbilitiesText(const Actor& hero) {
    std::vector<int> levels, exps;
    for (const auto& ability : hero.abilities) {
        // An empty ability slot still writes 0 in both halves, keeping each position tied to its
        // slot. Level 3 with 40 experience followed by an empty slot gives "3,0!40,0".
        levels.push_back(ability ? ability->level : 0);
        exps.push_back(ability ? ability->exp : 0);
    }
    return JoinInts(levels) + "!" + JoinInts(exps);
}

std::string OnlineHelper::HeroText(const Actor& hero) {
    const Weapon* weapon = hero.weapon.get();
    // The order is a contract: CheckIfHeroAltered splits this text and finds each storage key by
    // position, so a value added or moved here needs the same change in its names table. A hero
    // without a weapon or token writes 0 in those places.
    return JoinInts({hero.level, hero.exp, hero.health, hero.magic, hero.points, static_cast<int>(hero.currMode),
                     hero.spotInMap, weapon ? weapon->level : 0, weapon ? weapon->evolveLevel : 0, hero.battleIndex,
                     hero.heroToken ? hero.heroToken->itemQuantity : 0, hero.heroStars});
}

std::string OnlineHelper::GetHeroSkillTreeString(int heroId) const {
    // The id must lie inside the hero list, since at() throws otherwise, and its slot must hold a
    // hero because the pointer is dereferenced directly.
    return SkillTreeText(*sl->heroActors.at(static_cast<size_t>(heroId)));
}

std::string OnlineHelper::GetHeroAbilitiesString(int heroId) const {
    return AbilitiesText(*sl->heroActors.at(static_cast<size_t>(heroId)));
}

std::string OnlineHelper::GetBuildingSaveData() const {
    std::vector<int> levels;
    // Levels come from BuildingLevel, as they do in CheckIfBuildingsAltered, so the text and the
    // check describe the same values.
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
    // Levels without stars are written too, for example "3,2,0,0", while CheckIfDefLevelsAltered
    // stops at the first zero.
    for (const auto& level : map->defLevels) stars.push_back(level.stars);
    return JoinInts(stars);
}

bool OnlineHelper::CheckIfVoyageAltered() const {
    const EncryptedPreferenceStore& store = EncryptedPreferenceStore::Shared();
    // Without this key there is no saved voyage to compare with, and the answer is "not altered"
    // rather than a difference from default values.
    if (!store.HasKey("OnVoyage")) return false;
    const ShipMenu* ship = shipMenu.get();
    if (!ship) return false;
    if ((store.GetInt("OnVoyage") != 0) != ship->isOnVoyage) return true;
    // Both sides agree that no voyage is running, so whatever the other voyage keys still hold is
    // ignored.
    if (!ship->isOnVoyage) return false;
    if (store.GetInt("CurrentVoyage") != ship->currVoyageID) return true;
    // Times are compared as text, so the stored value has to be in the form Calendar::ToText
    // produces.
    if (store.GetString("VoyageStartTime") != Calendar::ToText(ship->voyageStartTime)) return true;
    const char* seats[] = {"V_Hero1", "V_Hero2", "V_Hero3"};
    for (size_t seat = 0; seat < 3; ++seat) {
        // An unfilled seat counts as -1. A crew of hero 4 alone is compared as 4, -1, -1, so
        // removing a hero is noticed as well as swapping one.
        const int hero = seat < ship->currentActors.size() ? ship->currentActors[seat] : -1;
        if (store.GetInt(seats[seat]) != hero) return true;
    }
    return false;
}

bool OnlineHelper::CheckIfDailyCollectedChanged() const {
    // The quest menu must exist here and in the two similar checks; UploadChangedDailyQuests tests
    // for it before calling them. True asks for the progress text, false for the taken flags.
    return sl->dqm->GetDailyQuestAmounts(true) != EncryptedPreferenceStore::Shared().GetString("DailyQuestsX");
}

bool OnlineHelper::CheckIfDailyQuestCollected() const {
    return sl->dqm->GetDailyQuestAmounts(false) != EncryptedPreferenceStore::Shared().GetString("DailyQuestsZ");
}

bool OnlineHelper::CheckIfHeroAltered(int heroID) const {
    // The row is built as text and parsed back, so the check covers the very values HeroText
    // writes instead of keeping a second list of fields.
    const std::vector<int> row = Web::TryParseSplit(HeroText(*sl->heroActors.at(static_cast<size_t>(heroID))));
    // One name for each value of HeroText, in its order; a longer row would index past the end.
    // For hero 3, value 7 is compared with "WeaponLevel3".
    static const char* names[] = {"Level",      "Exp",          "Health", "Magic", "Points", "CurrMode",
                                  "SpotInMap",  "WeaponLevel", "WeaponEvolve", "MapId", "Token",  "Stars"};
    return AnyDiffers(std::vector<float>(row.begin(), row.end()),
                      [heroID](size_t k) { return names[k] + std::to_string(heroID); });
}

bool OnlineHelper::CheckIfMiscQuestsAltered() const {
    return AnyDiffers(std::vector<float>(sl->miscQuests.begin(), sl->miscQuests.end()), Indexed("MiscQuest"));
}

// The local save keeps a hero's abilities and skill tree as one text each ("Abi", "Tree" and the id); the
// older per-entry keys are read only from old saves, so comparing with them would always find a change.
bool OnlineHelper::CheckIfHeroAbilityAltered(int heroID) const {
    return GetHeroAbilitiesString(heroID) != EncryptedPreferenceStore::Shared().GetString("Abi" + std::to_string(heroID));
}

bool OnlineHelper::CheckIfHeroSkillTreeAltered(int heroID) const {
    const Actor& hero = *sl->heroActors.at(static_cast<size_t>(heroID));
    // This test has to come before the text comparison, because SkillTreeText would turn 2.5 into
    // "2" and could match the stored text.
    for (const auto& node : hero.skillTree.nodePoints)
        if (node.x != static_cast<float>(static_cast<int>(node.x))) return true;  // a fraction is never saved
    return SkillTreeText(hero) != EncryptedPreferenceStore::Shared().GetString("Tree" + std::to_string(heroID));
}

bool OnlineHelper::CheckIfBadgeLevelAltered() const {
    std::vector<float> live;
    // A missing badge counts as level 0 instead of being skipped, so later badges keep the index
    // used in their keys.
    if (sl->trmBadgeRef)
        for (const auto& badge : sl->trmBadgeRef->badges) live.push_back(static_cast<float>(badge ? badge->badgeLevel : 0));
    return AnyDiffers(live, Indexed("BadgeLevel"));
}

namespace {
std::vector<float> PlotPart(const SaveLoad& sl, float Vec3::*part) {
    // The member pointer picks one coordinate of each plot: the three checks below read x as the
    // planting day, y as the watering and z as the plant type. Without a farm menu the list stays
    // empty and they report no change.
    std::vector<float> live;
    if (sl.farmMenu)
        for (const Vec3& plot : sl.farmMenu->farmPlots) live.push_back(plot.*part);
    return live;
}
}  // namespace

bool OnlineHelper::CheckIfFarmDayAltered() const { return AnyDiffers(PlotPart(*sl, &Vec3::x), Indexed("PlantDay")); }
bool OnlineHelper::CheckIfFarmWaterAltered() const {
    return AnyDiffers(PlotPart(*sl, &Vec3::y), Indexed("PlantWatered"));
}
bool OnlineHelper::CheckIfFarmTypeAltered() const { return AnyDiffers(PlotPart(*sl, &Vec3::z), Indexed("PlantType")); }

bool OnlineHelper::CheckIfBuildingsAltered() const {
    std::vector<float> live;
    for (size_t k = 0; k < sl->buildings.size(); ++k)
        live.push_back(static_cast<float>(sl->BuildingLevel(static_cast<int>(k))));
    return AnyDiffers(live, Indexed("Building"));
}

bool OnlineHelper::CheckIfDefMapAltered(int defMap) const {
    const CustomDefMap* map = Kingdom(*sl, defMap);
    if (!map) return false;
    const std::string d = std::to_string(defMap);
    // Index 0 is the unlocked flag and index 1 the present, each with the kingdom number appended,
    // such as "DefPresent2".
    return AnyDiffers({map->isUnlocked ? 1.f : 0.f, static_cast<float>(map->isPresentTaken)},
                      [d](size_t k) { return (k == 0 ? "DefMapUnlocked" : "DefPresent") + d; });
}

bool OnlineHelper::CheckIfDefLevelsAltered(int defMap) const {
    const CustomDefMap* map = Kingdom(*sl, defMap);
    if (!map) return false;
    std::vector<float> live;
    for (const auto& level : map->defLevels) {
        // Levels from the first one without stars onwards are left out, so stars of 3, 2, 0, 1
        // compare only the first two keys.
        if (level.stars == 0) break;
        live.push_back(static_cast<float>(level.stars));
    }
    // The "L" parts the kingdom from the level: kingdom 1, level 2 reads "DefMapStars1L2".
    return AnyDiffers(live, Indexed("DefMapStars" + std::to_string(defMap) + "L"));
}

bool OnlineHelper::CheckIfDailyChestsChanged() const {
    return sl->dqm->GetChestCollected() != EncryptedPreferenceStore::Shared().GetString("DailyChests");
}

void OnlineHelper::UploadChangedDailyQuests() const {
    if (!sl->dqm || !Web::web) return;
    // Each text is tested on its own and only differing ones are added, so an unchanged field is
    // absent from the set handed to SaveFields. That set may be empty.
    BackendFields changed;
    if (CheckIfDailyCollectedChanged()) changed.emplace("dailyQuest", sl->dqm->GetDailyQuestAmounts(true));
    if (CheckIfDailyQuestCollected()) changed.emplace("dailyQuestCollected", sl->dqm->GetDailyQuestAmounts(false));
    if (CheckIfDailyChestsChanged()) changed.emplace("dailyChests", sl->dqm->GetChestCollected());
    Web::web->SaveFields(Web::userData, std::move(changed));
}

// The story maps and towns.

std::string OnlineHelper::GetMapModeSaveData(int column) const {
    std::vector<int> values;
    // Empty spots are skipped without a placeholder, so a value's position counts existing spots
    // across all maps, not spot indexes.
    for (const auto& map : StoryMaps(*sl))
        for (const auto& spot : map->campModes)
            if (spot) values.push_back(SpotValue(*spot, column));
    return JoinInts(values);
}

std::string OnlineHelper::GetMapEnemySaveData() const {
    const auto& maps = StoryMaps(*sl);
    std::string text;
    for (size_t m = 0; m < maps.size(); ++m) {
        if (m > 0) text += "!";
        for (size_t k = 0; k < maps[m]->summonObjs.size(); ++k) {
            // The comma is written before the record is looked up, so a summon without one leaves
            // an empty place and the others keep theirs: "5,,2!7".
            if (k > 0) text += ",";
            if (const MapEnemy* enemy = sl->sm->SummonRecord(static_cast<int>(m), k))
                text += std::to_string(enemy->questGoal);
        }
    }
    return text;
}

std::string OnlineHelper::TownField(const std::string& townName) {
    std::string field = townName;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& c : field) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return field;
}

std::string OnlineHelper::GetTownSaveData(int townIndex) const {
    const Town* town = TownOf(*sl, townIndex);
    return town ? JoinInts({town->taxesCollectedThisWeek ? 1 : 0, town->townLiberated}) : "";
}

std::string OnlineHelper::GetTownQuestSaveData(int townIndex) const {
    const Town* town = TownOf(*sl, townIndex);
    if (!town) return "";
    std::string text;
    // The slot count comes from questType alone, so the goal, completion and reward lists must be
    // at least as long. Progress and amount lose fractions here, while CheckIfTownQuestsAltered
    // compares them unrounded.
    for (size_t q = 0; q < town->questType.size(); ++q) {
        if (q > 0) text += ".";
        text += JoinInts({town->questType[q], town->goalId[q], static_cast<int>(town->goals[q].x),
                          static_cast<int>(town->goals[q].y), town->questComplete[q], town->rewardItemIds[q]});
    }
    return text;
}

std::string OnlineHelper::GetTownMerchantSaveData(int townIndex) const {
    const Town* town = TownOf(*sl, townIndex);
    if (!town) return "";
    std::string text;
    // The number of offers is fixed whatever the town's lists hold; a missing one is written as
    // "-1,0".
    for (size_t s = 0; s < Town::merchantSlots; ++s) {
        if (s > 0) text += ".";
        const auto [id, quantity] = Offer(*town, s);
        text += JoinInts({id, quantity});
    }
    return text;
}

bool OnlineHelper::CheckMapModes(int modeOrRepeats) const {
    static const char* const names[] = {"MapModes", "MMDaily", "MMResets"};
    // This must precede the loop, since the value indexes the names table.
    if (modeOrRepeats < 0 || modeOrRepeats > 2) return false;
    Compared compared;
    const auto& maps = StoryMaps(*sl);
    // Keys use the spot's index within its map, so skipping an empty spot doesn't shift the keys
    // of later ones.
    for (size_t m = 0; m < maps.size(); ++m)
        for (size_t j = 0; j < maps[m]->campModes.size(); ++j)
            if (const auto& spot = maps[m]->campModes[j])
                compared.Add(static_cast<float>(SpotValue(*spot, modeOrRepeats)),
                             names[modeOrRepeats] + std::to_string(m) + std::to_string(j));
    return compared.Differs();
}

bool OnlineHelper::CheckMapEnemyAltered() const {
    Compared compared;
    const auto& maps = StoryMaps(*sl);
    for (size_t m = 0; m < maps.size(); ++m)
        for (size_t k = 0; k < maps[m]->summonObjs.size(); ++k)
            if (const MapEnemy* enemy = sl->sm->SummonRecord(static_cast<int>(m), k))
                compared.Add(static_cast<float>(enemy->questGoal), "MapEnemy" + std::to_string(m) + std::to_string(k));
    return compared.Differs();
}

bool OnlineHelper::CheckIfTownAltered() const {
    Compared compared;
    for (int t = 0; const Town* town = TownOf(*sl, t); ++t) {
        compared.Add(town->taxesCollectedThisWeek ? 1.f : 0.f, "TaxesCollected" + std::to_string(t));
        compared.Add(static_cast<float>(town->townLiberated), "TownLiberated" + std::to_string(t));
    }
    return compared.Differs();
}

bool OnlineHelper::CheckIfTownQuestsAltered(int townID) const {
    const Town* town = TownOf(*sl, townID);
    if (!town) return false;
    Compared compared;
    // The slots compared are the smaller of the quest limit and the town's own list, with a
    // negative limit taken as 0: a limit of 3 with 2 quests compares 2. townRef needs no test, as
    // TownOf has already found a town through it.
    const size_t slots = std::min(static_cast<size_t>(std::max(sl->townRef->questLimit, 0)), town->questType.size());
    for (size_t q = 0; q < slots; ++q) {
        const std::string at = std::to_string(townID) + std::to_string(q);
        compared.Add(static_cast<float>(town->questType[q]), "TownQuestID" + at);
        compared.Add(static_cast<float>(town->goalId[q]), "TownQuestGoalID" + at);
        compared.Add(town->goals[q].x, "TownQuestX" + at);
        compared.Add(town->goals[q].y, "TownQuestY" + at);
        compared.Add(static_cast<float>(town->questComplete[q]), "TownQuestComplete" + at);
        compared.Add(static_cast<float>(town->rewardItemIds[q]), "TownQuestReward" + at);
    }
    return compared.Differs();
}

bool OnlineHelper::CheckIfTownMerchantAltered(int townID) const {
    const Town* town = TownOf(*sl, townID);
    if (!town) return false;
    Compared compared;
    for (size_t s = 0; s < Town::merchantSlots; ++s) {
        const std::string at = std::to_string(townID) + std::to_string(s);
        // A missing offer is compared as -1 and 0, so a slot whose id key was never written, which
        // reads 0, counts as altered.
        const auto [id, quantity] = Offer(*town, s);
        compared.Add(static_cast<float>(id), "BuyItemId" + at);
        compared.Add(static_cast<float>(quantity), "BuyItemQuantity" + at);
    }
    return compared.Differs();
}
