#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/Vec.h"

class CustomMap;
class SaveLoad;

// A town of a story level: freed on the first visit, it offers two side quests drawn from the monsters of the
// levels around it, taxes once between two rolls of those quests, and a merchant with four slots of goods.
// The town lives on its level; the town screen lists every town by its id.
class Town {
public:
    static constexpr int questSlots = 2;
    static constexpr int merchantSlots = 4;
    enum QuestKind { Kill = 0, Collect = 1, LostDog = 2 };

    SaveLoad* sl = nullptr;  // set when the merchant is filled
    std::string townName;
    int townID = -1;                 // index in the town screen's list; -1: the level has no town
    int spawnPlayerNextTileDir = 0;  // tile offset of the tile beside the town
    std::array<int, questSlots> questType{};
    std::array<Vec2, questSlots> goals{};  // x progress, y target
    std::array<int, questSlots> goalId{};  // the monster (kill) or item (collect)
    std::array<int, questSlots> rewardItemIds{};
    std::array<int, questSlots> questComplete{};
    std::vector<const CustomMap*> mapsToDecideQuest;  // the levels whose monsters the quests are drawn from
    int taxAmount = 0;
    int townLiberated = 0;
    int questNumTownAvailable = 0;
    bool taxesCollectedThisWeek = false;
    std::vector<int> buyItemIDs;         // -1 when sold
    std::vector<int> buyItemQuantities;  // 0 when sold

    // Rolls both side quests and reopens the taxes. A quest whose candidate list is empty takes the other kind;
    // with both lists empty it is complete and stays hidden.
    void SetNewSideQuests();
    // The ids of every monster of the quest levels, in level order, duplicates kept.
    std::vector<int> GetMonsterKillArray() const;
    // The ids of those monsters' drop items, skipping monsters without one, duplicates kept.
    std::vector<int> GetCollectItemArray() const;
    // The three candidate rewards of a collect quest of that many items.
    static std::array<int, 3> GetCollectItemReward(int collectAmount);
    // The quest board's line of a side quest: its kind and target.
    std::string GetQuestSummary(int questID) const;
    // Fills the four merchant slots anew.
    void SetNewMerchantItems(SaveLoad& saveLoad);
    // A slot's (item id, quantity): the item from the slot's group, the quantity 1 to 4.
    std::pair<int, int> GetRandomItemInfo(int id) const;
    // A town visited before its quest was reached counts as not freed yet.
    void CheckIfCouldBeLiberatedBugFix(int currQuest);

private:
    void RollQuest(int slot);
};
