#pragma once
#include <string>

#include "castle/ShipMenu.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Actor;
class SaveLoad;

// Builds the texts of the cloud save and compares the live state with the last local save.
class OnlineHelper : public Component {
public:
    Ref<SaveLoad> sl;
    // The voyage compared with the last local save.
    Ref<ShipMenu> shipMenu;

    // Every skill-tree node's points of a hero, in node order, joined by ",".
    std::string GetHeroSkillTreeString(int heroId) const;
    // Every ability's level joined by ",", then "!", then every ability's experience joined by ",".
    std::string GetHeroAbilitiesString(int heroId) const;
    // A hero's skill-tree points, node by node, joined by ",".
    static std::string SkillTreeText(const Actor& hero);
    // A hero's ability levels joined by ",", "!", then their experience joined by ",".
    static std::string AbilitiesText(const Actor& hero);
    // A hero's cloud row: level, experience, health, magic, points, mode, map spot, weapon level and evolve level,
    // battle slot, tokens and stars, joined by ",".
    static std::string HeroText(const Actor& hero);
    // Every building's level joined by ",".
    std::string GetBuildingSaveData() const;
    // A kingdom's unlocked and present flags (0/1) joined by ",".
    std::string GetDefMapSaveData(int kingdom) const;
    // Every level's stars of a kingdom joined by ",".
    std::string GetDefLevelSaveData(int kingdom) const;
    // The story maps' stage-series spots in map order, one value each: 0 the stages won, 1 the repeats left
    // today, 2 the resets.
    std::string GetMapModeSaveData(int column) const;
    // The scripted monsters' quest goals: per story map its summons joined by "," (empty without a template),
    // the maps joined by "!".
    std::string GetMapEnemySaveData() const;
    // A town's taxes flag (0/1) and liberation joined by ",".
    std::string GetTownSaveData(int townIndex) const;
    // A town's quest slots, each type, goal id, progress, amount, completion and reward joined by ",", the slots
    // joined by ".".
    std::string GetTownQuestSaveData(int townIndex) const;
    // A town's four offers, each item id and quantity joined by ",", the offers joined by ".".
    std::string GetTownMerchantSaveData(int townIndex) const;
    // A town's field name in the cloud records: its name in lower case.
    static std::string TownField(const std::string& townName);
    // Whether the voyage differs from the one of the last local save (false before any save held one).
    bool CheckIfVoyageAltered() const;
    // Whether a live value differs from its copy in the last local save (a key never written reads 0). Nothing
    // in the game asks these yet: the full upload sends every record but the voyage each time.
    bool CheckIfHeroAltered(int heroID) const;
    bool CheckIfMiscQuestsAltered() const;
    bool CheckIfHeroAbilityAltered(int heroID) const;
    bool CheckIfHeroSkillTreeAltered(int heroID) const;
    bool CheckIfBadgeLevelAltered() const;
    bool CheckIfFarmDayAltered() const;
    bool CheckIfFarmWaterAltered() const;
    bool CheckIfFarmTypeAltered() const;
    bool CheckIfBuildingsAltered() const;
    bool CheckIfDefMapAltered(int defMap) const;
    // 0 the stages won, 1 the repeats left, 2 the resets of every spot; any other value compares nothing.
    bool CheckMapModes(int modeOrRepeats) const;
    // The quest goal of every summon that has a template.
    bool CheckMapEnemyAltered() const;
    // Every town's taxes flag and liberation.
    bool CheckIfTownAltered() const;
    bool CheckIfTownQuestsAltered(int townID) const;
    bool CheckIfTownMerchantAltered(int townID) const;
    // The stars up to the first level without any.
    bool CheckIfDefLevelsAltered(int defMap) const;
    bool CheckIfDailyChestsChanged() const;
    // After the local load: the daily quests' progress, taken flags and chests, each sent to the account when it
    // differs from the copy the load read (after a new day's reset all three do).
    void UploadChangedDailyQuests() const;
    // Whether the daily quests' progress differs from the last local save.
    bool CheckIfDailyCollectedChanged() const;
    // Whether the daily quests' reward-taken flags differ from the last local save.
    bool CheckIfDailyQuestCollected() const;
};
