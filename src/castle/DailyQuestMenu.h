#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Vec.h"

// The ten daily quests (0 defeat enemies, 1 use a hero ability, 2 go on a voyage, 3 forge a weapon, 4 Siren
// Rock chest, 5 craft an item, 6 descend the dungeon, 7 level up a hero, 8 plant seeds, 9 defend the kingdom)
// and the three daily chests.
class DailyQuestMenu : public Component {
public:
    static constexpr int questCount = 10;
    static constexpr int chestCount = 3;

    // Per quest: x progress, y goal, z reward taken (0 or 1).
    std::array<Vec3, questCount> questAmounts{};
    // Per chest: taken (0 or 1).
    std::array<float, chestCount> chestsCollected{};

    // One more step of a daily quest, up to its goal.
    void AddToQuest(int questID);
    // Every quest's progress (true) or reward-taken flag (false), joined by ",".
    std::string GetDailyQuestAmounts(bool getCurrent) const;
    // The chests' taken flags joined by ",".
    std::string GetChestCollected() const;
    // Restore the lists from the texts of the getters above.
    void SetDailyQuestAmounts(const std::string& text);
    void SetDailyQuestCompleted(const std::string& text);
    void SetDailyChestsCollected(const std::string& text);
    // A new day's quests: progress, reward flags and chests cleared.
    void ResetDailyQuests();
};
