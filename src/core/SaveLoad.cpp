/*
 * Changes the shared game state and tells the player about it. Gains of gold, gems and items
 * update the stored amount first and then call the pop-up, and gold also feeds a badge while items
 * can move the current quest. Quest code goes through GetCurrentQuest, whose null result means
 * there is no quest to act on. Messages go through the window manager, which OnCreate has to find
 * before one can be shown. The queries at the end derive their answers from the clock and the hero
 * list without changing state.
 */
#include "core/SaveLoad.h"

#include <algorithm>
#include <cmath>

#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/ThroneRoomMenu.h"
#include "core/DisplayWindow.h"
#include "core/GoldGain.h"
#include "core/ItemGain.h"
#include "core/OutputWindow.h"
#include "core/RecordMath.h"
#include "core/UpStatMenu.h"
#include "core/WindowManager.h"
#include "map/DungeonTopUI.h"
#include "platform/Device.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace {
// An index into the throne room menu's badges, while the two below are window numbers handed to
// the window manager.
constexpr int goldBadge = 16;
constexpr int dialogueWindow = 6;
constexpr int noticeWindow = 10;
}  // namespace

void SaveLoad::OnCreate() {
    Device::KeepScreenOn();
    // Has to come before the greeting, which opens its window through manager.
    if (main) manager = main->GetComponent<WindowManager>();
    LocalMessage("Welcome!");
}

void SaveLoad::AddGold(int amount) {
    // A quest without a gold reward passes 0 here and so causes no pop-up and no badge progress.
    if (amount <= 0) return;
    goldStorage = SaturatingAdd(goldStorage, amount);
    if (goldGainObj) goldGainObj->SummonGoldGain(amount, goldColor);
    BadgeAddToGoal(goldBadge, amount);
}

void SaveLoad::UseGold(int amount) {
    // Spending 50 from 30 leaves 0, and the caller is not told of the shortfall, so it has to
    // check the price beforehand.
    goldStorage = static_cast<int>(std::max(0.f, static_cast<float>(goldStorage) - static_cast<float>(amount)));
}

// Unlike AddGold this accepts negative amounts, which is how gems are spent; the save follows the
// change so that it holds the new count.
void SaveLoad::AddGems(int amount) {
    gemStorage = SaturatingAdd(gemStorage, amount);
    if (goldGainObj) goldGainObj->SummonGoldGain(amount, gemColor);
    SaveAllInfoSecure();
}

void SaveLoad::AddItem(int itemIndex, int amt) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(inventory.size()) || !inventory[itemIndex]) {
        Log("no item " + std::to_string(itemIndex) + " to add to");
        return;
    }
    const auto& item = inventory[static_cast<size_t>(itemIndex)];
    AddItem(item, amt);
    if (item->itemQuantity < 0) Log("less than zero?! " + std::to_string(amt));
}

// The item must not be null; the overload taking an index checks that before it comes here.
void SaveLoad::AddItem(const std::shared_ptr<Item>& item, int amt) {
    item->AddItem(amt, *this);
    ShowItemGain({item});
    if (const Quest* quest = GetCurrentQuest(); quest && quest->questType == Quest::QuestType::Item)
        RefreshQuestReadyDot();
}

void SaveLoad::AddItem(const std::vector<std::shared_ptr<Item>>& items) {
    AddItem(items, std::vector<int>(items.size(), 1));
}

void SaveLoad::AddItem(const std::vector<std::shared_ptr<Item>>& items, const std::vector<int>& amts) {
    // The shorter list sets the end, so 3 items with 2 amounts change only the first two. Null
    // entries are skipped.
    for (size_t i = 0; i < items.size() && i < amts.size(); ++i)
        if (items[i]) items[i]->AddItem(amts[i], *this);
    // One call covers the whole list, so a reward of several items is announced together.
    ShowItemGain(items);
    const Quest* quest = GetCurrentQuest();
    if (quest && quest->questType == Quest::QuestType::Item) RefreshQuestReadyDot();
    if (quest && quest->questType == Quest::QuestType::Token) RefreshQuestReadyDot();
}

// Run gold is kept apart from goldStorage until ResetLastMapValuesAndGainHalf credits a share of
// it. Every mode other than Story counts as the dungeon.
void SaveLoad::AddTempDungeonGold(int amount) {
    if (currGameMode == GameMode::Story) lastStoryGold += amount;
    else lastDungeonGold += amount;
}

int SaveLoad::BuildingLevel(int building) const {
    if (building < 0 || building >= static_cast<int>(buildings.size())) return 0;
    const auto& record = buildings[static_cast<size_t>(building)];
    return record ? record->buildingLevel : 0;
}

int SaveLoad::GoldKeptFromRun(bool isStory) const {
    const int gold = isStory ? lastStoryGold : lastDungeonGold;
    const float g = static_cast<float>(gold);
    // Below level 2 of building 0, or without that building, half is kept, rounded down; from
    // level 2 on it is 70 percent. For 101 gold that is 50 or 70.
    return BuildingLevel(0) < 2 ? gold / 2 : static_cast<int>(std::floor(g + g * -0.3f));
}

void SaveLoad::ResetLastMapValuesAndGainHalf(bool isStory) {
    // Credited before the fields are cleared, since the share is worked out from them.
    AddGold(GoldKeptFromRun(isStory));
    if (isStory) {
        lastStoryLevel = 0;
        lastStoryGold = 0;
        lastStoryTileNum = 0;
    } else {
        lastDungeonGold = 0;
        lastDungeonLevel = 1;
    }
}

void SaveLoad::SetMiscQuest(int questNum, int value) {
    // The list never grows here: a number outside it is logged and the value dropped.
    if (questNum < 0 || questNum >= static_cast<int>(miscQuests.size())) {
        Log("no misc quest " + std::to_string(questNum));
        return;
    }
    miscQuests[static_cast<size_t>(questNum)] = value;
}

// The pointer is borrowed from the menu's list; null stands for a missing menu, a number out of
// range or an empty slot, and BadgeAddToGoal then does nothing.
Badges* SaveLoad::GetBadge(int badgeID) const {
    if (!trmBadgeRef || badgeID < 0 || badgeID >= static_cast<int>(trmBadgeRef->badges.size())) return nullptr;
    return trmBadgeRef->badges[static_cast<size_t>(badgeID)].get();
}

void SaveLoad::BadgeAddToGoal(int badgeID, int amt) {
    if (Badges* badge = GetBadge(badgeID)) badge->AddToBadgeGoal(amt);
}

Quest* SaveLoad::GetCurrentQuest() const {
    if (currentQuest < 0 || currentQuest >= static_cast<int>(mainQuests.size())) return nullptr;
    // Ownership stays with mainQuests, so callers must not delete the quest or keep it beyond the
    // list's own entry.
    return mainQuests[static_cast<size_t>(currentQuest)].get();
}

void SaveLoad::SetCurrentQuestGoal(int amt) {
    Quest* quest = GetCurrentQuest();
    if (!quest) return;
    // Overwrites the progress without holding it to the target: 12 items held for a target of 10
    // gives 12.
    quest->goal.x = static_cast<float>(amt);
    RefreshQuestReadyDot();
}

void SaveLoad::AddToCurrentQuestGoal(int amt) {
    Quest* quest = GetCurrentQuest();
    if (!quest) return;
    // With 8 of 10 done, adding 5 gives 10. The inner max keeps the upper bound from falling below
    // 0, which std::clamp requires.
    quest->goal.x = std::clamp(quest->goal.x + static_cast<float>(amt), 0.f, std::max(0.f, quest->goal.y));
    RefreshQuestReadyDot();
}

// Rewards are paid and the asked-for items taken while currentQuest still names the finished
// quest; only then does the number move on.
void SaveLoad::AcceptCurrentNextQuest() {
    Quest* quest = GetCurrentQuest();
    if (!quest) return;
    EncryptedPreferenceStore::Shared().SetInt("QuestGoal", 0);
    if (!quest->items.empty()) AddItem(quest->items);
    AddGold(quest->goldAmount);
    // An item quest hands over its target amount: 12 held with a target of 10 leaves 2. The
    // quantity is changed directly, so neither the pop-up nor the quest progress reacts. Token
    // quests take nothing here.
    if (quest->questType == Quest::QuestType::Item && quest->itemId >= 0 &&
        quest->itemId < static_cast<int>(inventory.size()))
        inventory[static_cast<size_t>(quest->itemId)]->itemQuantity -= static_cast<int>(quest->goal.y);
    currentQuest += 1;
    // A save loaded past the glowing fairy opens the wooden style at its load; a game played on opens it here.
    UnlockWoodenStyle();
    // After the last quest of the line there is nothing to open.
    Quest* next = GetCurrentQuest();
    if (!next) return;
    // The test for lines comes first because StoryMessage opens its window before it looks at the
    // list.
    if (auto lines = next->GetQuestDialogues(); !lines.empty()) StoryMessage(lines);
    next->LoadQuestFirstTime();
}

DisplayWindow* SaveLoad::OpenDialogueWindow() {
    // The cast gives null when the manager returns no window or one of another kind, so each
    // caller tests the result. manager itself must be set.
    return dynamic_cast<DisplayWindow*>(manager->Open(dialogueWindow, false));
}

void SaveLoad::LocalMessage(const std::string& message) {
    if (DisplayWindow* window = OpenDialogueWindow()) window->SetCharSet(message);
}

void SaveLoad::LocalMessage(const std::vector<std::string>& messages) {
    DisplayWindow* window = OpenDialogueWindow();
    if (!window || messages.empty()) return;
    window->textArray = messages;
    window->SetCharSet(messages.front());
}

void SaveLoad::StoryMessage(const std::vector<Dialogue>& dialogue) {
    DisplayWindow* window = OpenDialogueWindow();
    if (!window || dialogue.empty()) return;
    window->SetCharSet(dialogue.front().sentence);
    window->SetDialogues(dialogue);
}

void SaveLoad::StoryMessage(const Dialogue& dialogue) { StoryMessage(std::vector<Dialogue>{dialogue}); }

void SaveLoad::OutputMessage(const std::string& message, Color color) {
    if (outputWindow) outputWindow->SetShown(true);
    // Without a fitting window the text is dropped silently.
    auto* notice = dynamic_cast<OutputWindow*>(manager->Open(noticeWindow, false));
    if (!notice) return;
    notice->SetTextColor(color);
    notice->SetText(message);
}

void SaveLoad::OpenSetUpStatsMenu(const std::vector<float>& oldStats, const std::vector<float>& newStats,
                                  const Picture& heroFace, int physOrMag) {
    // Any physOrMag other than 0 is passed on as true.
    if (upStatMenu) upStatMenu->StartShowUpMenu(oldStats, newStats, heroFace, physOrMag != 0);
}

void SaveLoad::RefreshQuestReadyDot() {
    if (dti) dti->CheckSetQuestReadyDot();
}

void SaveLoad::ShowItemGain(std::vector<std::shared_ptr<Item>> items) {
    if (itemGainObj) itemGainObj->SummonItemGain(std::move(items));
}

int SaveLoad::GetTimeType() {
    const int hour = Calendar::Now().Hour();
    // Hour 20 still counts as evening, so 20:59 gives 2 and 21:00 gives 0. What is left for the
    // last return is 6 to 9 and 17 to 20.
    if (hour < 6 || hour > 20) return 0;
    if (hour >= 10 && hour <= 16) return 1;
    return 2;
}

Picture SaveLoad::GetSkySprite() const {
    const auto type = static_cast<size_t>(GetTimeType());
    // A list with too few skies yields an empty picture instead of reading past its end.
    return type < skyDrops.size() ? skyDrops[type] : Picture{};
}

int SaveLoad::GetCurrentWeek() { return Calendar::WeekOfYear(Calendar::Now()); }

bool SaveLoad::GetFreeTreasure() const { return Calendar::Now().Day() != dayFreeTreasureTaken; }

int SaveLoad::GetTotalPlayerPower() const {
    int power = 0;
    for (const auto& hero : heroActors)
        if (hero && hero->level > 0) power += hero->GetPower();
    return power;
}

int SaveLoad::GetUnlockedHeroCount() const {
    return static_cast<int>(
        std::count_if(heroActors.begin(), heroActors.end(), [](const auto& hero) { return hero && hero->level > 0; }));
}

std::vector<int> SaveLoad::GetLastDungeonActorsIdsSorted(bool getStoryActors) const {
    const HeroMode mode = getStoryActors ? HeroMode::Story : HeroMode::Dungeon;
    std::vector<const Actor*> party;
    for (const auto& hero : heroActors)
        if (hero && hero->currMode == mode && party.size() < 3) party.push_back(hero.get());
    if (party.size() >= 2)
        std::stable_sort(party.begin(), party.end(),
                         [](const Actor* a, const Actor* b) { return a->spotInMap < b->spotInMap; });
    std::vector<int> ids;
    for (const Actor* hero : party) ids.push_back(hero->id);
    return ids;
}

bool SaveLoad::GetLastLeaderPassive(bool isStory, int heroId) const {
    const auto party = GetLastDungeonActorsIdsSorted(isStory);
    if (party.empty()) return false;
    // The lowest slot leads. Its id also serves as the index into heroActors, hence the range test
    // below.
    const int leaderId = party.front();
    if (leaderId != heroId || leaderId < 0 || leaderId >= static_cast<int>(heroActors.size())) return false;
    const auto& nodes = heroActors[static_cast<size_t>(leaderId)]->skillTree.nodePoints;
    // A skill tree with fewer than 20 nodes counts as not having learnt the passive.
    return nodes.size() > 19 && nodes[19].x == 1.f;
}
