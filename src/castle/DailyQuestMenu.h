#pragma once
#include <array>
#include <string>
#include <vector>

#include "castle/DailyReward.h"
#include "castle/TavernMenu.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/Vec.h"

// The ten daily quests (0 defeat enemies, 1 use a hero ability, 2 go on a voyage, 3 forge a weapon, 4 Siren
// Rock chest, 5 craft an item, 6 descend the dungeon, 7 level up a hero, 8 plant seeds, 9 defend the kingdom)
// and the three daily chests, all reset on a new day. A sub-screen of the tavern.
class DailyQuestMenu : public Component {
public:
    static constexpr int questCount = 10;
    static constexpr int chestCount = 3;
    static constexpr int dotCount = 10;

    Ref<SaveLoad> sl;
    Ref<TavernMenu> tm;
    // Per quest: its row, the turning picture of a completed quest and the "x/y" text.
    std::array<Ref<SceneObject>, questCount> quests;
    std::array<Ref<SceneObject>, questCount> readyImgs;
    std::array<Ref<Text>, questCount> currAmts;
    // Per chest: its picture and the turning highlight of an openable chest.
    std::array<Ref<Image>, chestCount> chests;
    std::array<Ref<SceneObject>, chestCount> chestReadyAnim;
    // One dot per taken quest reward, under the chests.
    std::array<Ref<Image>, dotCount> chestReadyDots;
    // Closed (0) and open (1) pictures: chests 0 and 1 the normal pair, chest 2 the fancy pair.
    std::array<Picture, 2> normalChestsImgs, fancyChestsImgs;
    // The chest window: its reward slots (0 gold, 1 gems, 2-4 items), each a shown object with a picture and
    // an amount; its back button and the confetti.
    struct RewardSlot {
        Ref<SceneObject> object;
        Ref<Image> image;
        Ref<Text> amount;
    };
    std::array<RewardSlot, 5> rewards;
    Ref<SceneObject> backButtonChest;
    Ref<SceneObject> confetti;
    Ref<SceneObject> treasureConfirmMenu;
    // The authored goals and rewards, by quest and by chest.
    std::vector<DailyReward> questRewards;
    std::vector<DailyReward> chestRewards;

    // Per quest: x progress, y goal, z reward taken (0 or 1).
    std::array<Vec3, questCount> questAmounts{};
    // Per chest: taken (0 or 1).
    std::array<float, chestCount> chestsCollected{};

    // Takes the authored goals.
    void SetGoals(std::vector<DailyReward> quests, std::vector<DailyReward> chestContents);
    // Opens the page with its rows refreshed (the tavern's daily quest button).
    void OpenDailyQuests();
    // One more step of a daily quest, up to its goal.
    void AddToQuest(int questID);
    // Some quest is completed and its reward not taken.
    bool CheckIfDailyReady() const;
    // The number of completed quests.
    int GetTotalCompleted() const;
    // Refreshes the rows (hidden once taken), then the dots and chests.
    void SetDailyQuests();
    // Dots red per taken reward; chest pictures and highlights by taken rewards (2, 6, 10).
    void SetQuestDots();
    // A quest row's button: pays a completed quest once, else shakes its progress.
    void GetReward(int questId);
    // A chest's button: opens a chest whose quests are completed and that is not taken, else shakes its dot.
    void GetChestReward(int chestID);
    // Every quest's progress (true) or reward-taken flag (false), joined by ",".
    std::string GetDailyQuestAmounts(bool getCurrent) const;
    // The chests' taken flags joined by ",".
    std::string GetChestCollected() const;
    // Restore the lists from the texts of the getters above; an entry that is not a number reads as 0.
    void SetDailyQuestAmounts(const std::string& text);
    void SetDailyQuestCompleted(const std::string& text);
    void SetDailyChestsCollected(const std::string& text);
    // A new day's quests: progress, reward flags and chests cleared, rows shown, chests closed.
    void ResetDailyQuests();

    // Turns the ready pictures and highlights that are shown.
    void OnFrame() override;

private:
    // Quests completed (as many as) needed to open each chest, one more than this.
    static constexpr std::array<int, chestCount> chestNeeds{1, 5, 9};
    static constexpr std::array<int, chestCount> chestTakenNeeds{2, 6, 10};

    Routine ChestRewards(int chestID);
    Routine MoveConfetti();
    void PaintChest(int chest);
    void Shake(SceneObject* target);
    static void PayItems(SaveLoad& sl, const DailyReward& reward);
};
