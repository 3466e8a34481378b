/*
 * Rolls a town's side quests and merchant stock, and words the quest board's lines. Quest
 * candidates are gathered afresh from the monsters of the quest levels at each roll, so those
 * levels must be filled first. The results go into parallel arrays indexed by quest slot, and
 * parallel lists indexed by merchant slot, which the town screen reads and updates. The draws here
 * use an upper bound that is itself not drawn.
 */
#include "map/Town.h"

#include <charconv>

#include "core/Actor.h"
#include "core/Item.h"
#include "core/SaveLoad.h"
#include "map/CustomMap.h"
#include "platform/Random.h"
#include "text/Language.h"

namespace {
// The merchant's groups: slots 0 to 2 draw one of three goods, slot 3 any item.
constexpr std::array<std::array<int, 3>, 3> merchantGroups = {{{9, 10, 11}, {12, 13, 14}, {5, 6, 7}}};
constexpr int anyItemSlot = 3;

// A float as its shortest text: 3, not 3.0.
std::string Shortest(float value) {
    // The conversion writes no terminating zero, so the string is built from the range up to end.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}
}  // namespace

// Taxes reopen with every roll, whichever caller asked for it.
void Town::SetNewSideQuests() {
    for (int slot = 0; slot < questSlots; ++slot) RollQuest(slot);
    taxesCollectedThisWeek = false;
}

// Draws kill or collect, then a target, a goal id and a reward. Candidate lists keep duplicates,
// so a monster listed twice is twice as likely to be the goal.
void Town::RollQuest(int slot) {
    Random& random = Random::Shared();
    const size_t k = static_cast<size_t>(slot);
    int kind = random.Range(0, 2);
    const std::vector<int> kills = GetMonsterKillArray(), collects = GetCollectItemArray();
    // A kind without candidates gives way to the other; with none at all the quest is done before it starts.
    if (kind == Kill && kills.empty()) kind = Collect;
    else if (kind == Collect && collects.empty()) kind = Kill;
    questType[k] = kind;
    goals[k] = {0.f, 0.f};
    // The id -1 names nothing and the complete mark keeps the quest from being handed in.
    if (kills.empty() && collects.empty()) {
        goalId[k] = rewardItemIds[k] = -1;
        questComplete[k] = 1;
        return;
    }
    if (kind == Kill) {
        goals[k].y = static_cast<float>(random.Range(3, 5));
        goalId[k] = kills[static_cast<size_t>(random.Range(0, static_cast<int>(kills.size())))];
        rewardItemIds[k] = random.Range(5, 7);
    } else {
        // The target is kept as an integer because it also picks the reward row: 2 draws from 9,
        // 12, 15, while 3 or 4 draws from 10, 13, 16.
        const int target = random.Range(2, 5);
        goals[k].y = static_cast<float>(target);
        goalId[k] = collects[static_cast<size_t>(random.Range(0, static_cast<int>(collects.size())))];
        rewardItemIds[k] = GetCollectItemReward(target)[static_cast<size_t>(random.Range(0, 3))];
    }
    questComplete[k] = 0;
}

std::vector<int> Town::GetMonsterKillArray() const {
    std::vector<int> ids;
    for (const CustomMap* level : mapsToDecideQuest)
        if (level)
            for (const auto& monster : level->levelMonsters) ids.push_back(monster->id);
    return ids;
}

std::vector<int> Town::GetCollectItemArray() const {
    std::vector<int> ids;
    for (const CustomMap* level : mapsToDecideQuest)
        if (level)
            for (const auto& monster : level->levelMonsters)
                if (monster->item) ids.push_back(monster->item->itemID);
    return ids;
}

std::array<int, 3> Town::GetCollectItemReward(int collectAmount) {
    if (collectAmount < 3) return {9, 12, 15};
    if (collectAmount <= 4) return {10, 13, 16};
    return {11, 14, 17};
}

std::string Town::GetQuestSummary(int questID) const {
    if (questID < 0 || questID >= questSlots) return "";
    const size_t k = static_cast<size_t>(questID);
    switch (questType[k]) {
        case Kill: return CurrentText(Language::kill) + "\n" + Shortest(goals[k].y);
        case Collect: return CurrentText(Language::collect) + "\n" + Shortest(goals[k].y);
        case LostDog: return "Find my lost dog...";
        default: return "";
    }
}

void Town::SetNewMerchantItems(SaveLoad& saveLoad) {
    // Set before the loop, because the last slot draws from the size of this inventory.
    sl = &saveLoad;
    buyItemIDs.clear();
    buyItemQuantities.clear();
    for (int slot = 0; slot < merchantSlots; ++slot) {
        const auto [id, quantity] = GetRandomItemInfo(slot);
        buyItemIDs.push_back(id);
        buyItemQuantities.push_back(quantity);
    }
}

std::pair<int, int> Town::GetRandomItemInfo(int id) const {
    Random& random = Random::Shared();
    int item = 0;
    if (id >= 0 && id < anyItemSlot) item = merchantGroups[static_cast<size_t>(id)][static_cast<size_t>(random.Range(0, 3))];
    else if (id == anyItemSlot) item = random.Range(0, sl ? static_cast<int>(sl->inventory.size()) : 0);
    return {item, random.Range(1, 5)};
}

void Town::CheckIfCouldBeLiberatedBugFix(int currQuest) {
    if (currQuest < questNumTownAvailable) townLiberated = 0;
}
