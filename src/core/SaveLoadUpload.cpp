#include <string>

#include "castle/DailyQuestMenu.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "online/Web.h"
#include "platform/Calendar.h"
#include "platform/Log.h"

namespace {
// The tools whose durability the cloud keeps: the two rods, the hammer and the axe.
constexpr size_t toolItems[] = {30, 31, 46, 47};

template <class List, class Value>
std::string Joined(const List& list, Value value) {
    std::string text;
    for (const auto& entry : list) text += (text.empty() ? "" : ",") + std::to_string(value(entry));
    return text;
}
}  // namespace

void SaveLoad::SaveNoMatterWhatOnline(bool /*saveStart*/) {
    if (!gameActive) return;
    Log("Saving");
    onlineCheckFail = false;
    if (!Web::web) return;
    // The player's values go in one save of their record; the service merges them field by field.
    const Quest* quest = GetCurrentQuest();
    BackendFields user{
        {"gold", goldStorage}, {"power", GetTotalPlayerPower()}, {"gems", gemStorage}, {"currentQuest", currentQuest},
        {"questGoal", quest ? static_cast<int>(quest->goal.x) : 0}, {"tutorial", tutorial},
        {"repelSteps", repelStepsLeft}, {"dayFreeTreasureTaken", dayFreeTreasureTaken}, {"lastDayLogin", lastDayLogin},
        {"lastWeekLogin", GetCurrentWeek()}, {"lastDungeonLevel", lastDungeonLevel},
        {"lastStoryLevel", lastStoryLevel}, {"lastDungeonGold", lastDungeonGold}, {"lastStoryGold", lastStoryGold},
        {"lastStoryTile", lastStoryTileNum}, {"defEnergy", defenceEnergy}, {"defTimeLeft", defTimeLeft},
        {"storyMon", GetMonsterSaveString(0)}, {"dungMon", GetMonsterSaveString(1)},
        {"specialMon", GetMonsterSaveString(2)}, {"bossMon", GetMonsterSaveString(3)},
        {"lastLoginTime", Calendar::ToText(Calendar::Now())},
        {"inventory", Joined(inventory, [](const auto& item) { return item->itemQuantity; })},
        {"miscQuests", Joined(miscQuests, [](int flag) { return flag; })},
    };
    if (dqm) {
        user.emplace("dailyQuest", dqm->GetDailyQuestAmounts(true));
        user.emplace("dailyQuestCollected", dqm->GetDailyQuestAmounts(false));
        user.emplace("dailyChests", dqm->GetChestCollected());
    }
    std::string tools;
    for (size_t item : toolItems)
        tools += (tools.empty() ? "" : ",") +
                 std::to_string(item < inventory.size() ? static_cast<int>(inventory[item]->toolDurability.x) : 0);
    user.emplace("tools", tools);
    Web::web->SaveFields(Web::userData, std::move(user));
}
