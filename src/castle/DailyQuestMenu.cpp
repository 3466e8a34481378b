/*
 * Keeps the daily quests and the chests they open. Progress, goal and reward flag of a quest sit
 * together in one entry of questAmounts, which the button handlers, the screen refresh and the
 * save texts share. SetGoals must fill the goals before completion is asked about, because a goal
 * still at 0 makes a quest without progress count as completed. Paying a quest sets its flag and
 * runs SetDailyQuests, which redraws the rows and ends in SetQuestDots for dots and chests. Chests
 * open by completed quests, but their highlights go by rewards taken.
 */
#include "castle/DailyQuestMenu.h"

#include <algorithm>

#include "castle/Confetti.h"
#include "castle/TavernMenu.h"
#include "core/Helpers.h"
#include "core/ListText.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiRect.h"

namespace {
constexpr float turnSpeed = 90.f;  // degrees per second of the ready pictures

// The member pointer picks which component is written, so progress and reward flags load
// separately without touching each other or the goal. Surplus values are dropped, and a short list
// leaves the remaining quests as they were: two values change quests 0 and 1.
template <size_t N>
void ReadInto(std::array<Vec3, N>& quests, const std::string& text, float Vec3::*part) {
    const auto values = Helpers::TryParseSplit(text);
    for (size_t i = 0; i < values.size() && i < N; ++i) quests[i].*part = static_cast<float>(values[i]);
}

void TurnIfShown(SceneObject* object, float degrees) {
    if (object && object->shownInScene()) object->SetLocalRotation(object->localRotation() - degrees);
}
}  // namespace

// The parameter quests hides the member of that name, which holds the row objects. Only y is
// written, so progress already loaded survives.
void DailyQuestMenu::SetGoals(std::vector<DailyReward> quests, std::vector<DailyReward> chestContents) {
    questRewards = std::move(quests);
    chestRewards = std::move(chestContents);
    for (size_t i = 0; i < questAmounts.size() && i < questRewards.size(); ++i)
        questAmounts[i].y = static_cast<float>(questRewards[i].goal);
}

void DailyQuestMenu::OpenDailyQuests() {
    object().SetShown(true);
    SetDailyQuests();
}

// Changes the count but not the screen; the row shows the new number at the next SetDailyQuests.
void DailyQuestMenu::AddToQuest(int questID) {
    if (questID < 0 || questID >= questCount) return;
    Vec3& quest = questAmounts[static_cast<size_t>(questID)];
    if (quest.x < quest.y) quest.x += 1.f;
}

bool DailyQuestMenu::CheckIfDailyReady() const {
    return std::any_of(questAmounts.begin(), questAmounts.end(),
                       [](const Vec3& q) { return q.x >= q.y && q.z == 0.f; });
}

// Quests whose reward is taken still count, because taking it leaves x at the goal.
int DailyQuestMenu::GetTotalCompleted() const {
    return static_cast<int>(
        std::count_if(questAmounts.begin(), questAmounts.end(), [](const Vec3& q) { return q.x >= q.y; }));
}

void DailyQuestMenu::SetDailyQuests() {
    for (size_t i = 0; i < questAmounts.size(); ++i) {
        const Vec3& quest = questAmounts[i];
        // A taken quest only has its row hidden; its text and ready picture are not refreshed.
        if (quest.z == 1.f) {
            if (quests[i]) quests[i]->SetShown(false);
            continue;
        }
        if (currAmts[i])
            currAmts[i]->text = std::to_string(static_cast<int>(quest.x)) + "/" + std::to_string(static_cast<int>(quest.y));
        const bool done = quest.x >= quest.y;
        if (done && quests[i]) quests[i]->SetShown(true);
        if (readyImgs[i]) readyImgs[i]->SetShown(done);
    }
    SetQuestDots();
}

void DailyQuestMenu::SetQuestDots() {
    const int taken = static_cast<int>(
        std::count_if(questAmounts.begin(), questAmounts.end(), [](const Vec3& q) { return q.z == 1.f; }));
    // Without a save object or its helper the dots fall back to the shared red.
    const Color red = sl && sl->helper ? sl->helper->redColor : Helpers::red;
    // Dots fill from the left by number of rewards taken, not by quest: after quests 4 and 7 are
    // taken, dots 0 and 1 are red.
    for (int j = 0; j < dotCount; ++j)
        if (chestReadyDots[j]) chestReadyDots[j]->color = j < taken ? red : Color::White();
    // All highlights go off first because the loop below skips chests short of their need, and one
    // lit earlier would otherwise stay lit.
    for (auto& highlight : chestReadyAnim)
        if (highlight) highlight->SetShown(false);
    for (int chest = 0; chest < chestCount; ++chest) {
        if (taken < chestTakenNeeds[chest]) continue;
        if (chestReadyAnim[chest]) chestReadyAnim[chest]->SetShown(chestsCollected[chest] == 0.f);
        PaintChest(chest);
    }
}

void DailyQuestMenu::PaintChest(int chest) {
    if (!chests[chest]) return;
    // Index 1 is the open picture, used once the chest's flag is 1.
    const auto& pair = chest == 2 ? fancyChestsImgs : normalChestsImgs;
    chests[chest]->sprite = SpriteOf(pair[chestsCollected[chest] == 1.f ? 1 : 0]);
}

void DailyQuestMenu::GetReward(int questId) {
    if (questId < 0 || questId >= questCount) return;
    Vec3& quest = questAmounts[static_cast<size_t>(questId)];
    // A second tap before the row hides finds the reward taken and pays nothing.
    if (quest.z == 1.f) return;
    if (quest.x < quest.y) {
        Shake(currAmts[questId] ? &currAmts[questId]->object() : nullptr);
        return;
    }
    // The flag is set before paying and refreshing, so SetDailyQuests already hides the row and
    // counts this reward among the dots.
    quest.z = 1.f;
    if (static_cast<size_t>(questId) < questRewards.size() && sl) {
        const DailyReward& reward = questRewards[static_cast<size_t>(questId)];
        sl->AddGold(reward.gold);
        PayItems(*sl, reward);
    }
    SetDailyQuests();
}

void DailyQuestMenu::GetChestReward(int chestID) {
    if (chestID < 0 || chestID >= chestCount) return;
    Log("daily chest " + std::to_string(chestID));
    // The comparison is strict: chestNeeds 1, 5 and 9 mean 2, 6 and 10 completed quests. With two
    // quests completed and neither reward taken, chest 0 opens although its highlight is still
    // off.
    const bool open = GetTotalCompleted() > chestNeeds[chestID] && chestsCollected[chestID] == 0.f;
    if (!open) {
        // The need doubles as a dot index: chest 1 needs six quests, and dot 5 is the sixth dot,
        // so the one that shakes is the last that chest waits for.
        const int dot = chestNeeds[chestID];
        Shake(chestReadyDots[dot] ? &chestReadyDots[dot]->object() : nullptr);
        return;
    }
    // Taken as soon as it opens: its gold and gems are paid before the pop-ups end, so a second tap, or a save
    // in between, must find it taken.
    chestsCollected[chestID] = 1.f;
    StartRoutine(ChestRewards(chestID));
}

void DailyQuestMenu::PayItems(SaveLoad& sl, const DailyReward& reward) {
    if (reward.items.empty()) return;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<int> amounts;
    // An unknown id is skipped together with its amount, which keeps the two lists matched by
    // position. With 50 inventory entries, ids 3 and 99 with amounts 1 and 2 pass on just item 3
    // with amount 1.
    for (size_t i = 0; i < reward.items.size() && i < reward.itemAmounts.size(); ++i) {
        const int id = reward.items[i];
        if (id < 0 || id >= static_cast<int>(sl.inventory.size())) continue;
        items.push_back(sl.inventory[static_cast<size_t>(id)]);
        amounts.push_back(reward.itemAmounts[i]);
    }
    sl.AddItem(items, amounts);
}

Routine DailyQuestMenu::ChestRewards(int chestID) {
    // The reward is copied because the routine pauses between steps, and a reference could dangle
    // if SetGoals replaced the list meanwhile. A chest without an entry pays zeros.
    const DailyReward reward =
        static_cast<size_t>(chestID) < chestRewards.size() ? chestRewards[static_cast<size_t>(chestID)] : DailyReward{};
    // The back button stays hidden until the last line of the routine, after the payout and
    // refresh.
    if (backButtonChest) backButtonChest->SetShown(false);
    if (treasureConfirmMenu) treasureConfirmMenu->SetShown(true);
    StartRoutine(MoveConfetti());
    // Slots from an earlier chest are hidden so that each one appears anew when its turn comes.
    for (auto& slot : rewards)
        if (slot.object) slot.object->SetShown(false);
    // An empty picture leaves the slot's image alone, which is how the gold and gem slots keep
    // theirs.
    const auto show = [this](size_t slot, const std::string& amount, const Picture& picture) {
        RewardSlot& s = rewards[slot];
        if (s.amount) s.amount->text = amount;
        if (s.image && !picture.empty()) s.image->sprite = SpriteOf(picture);
        if (s.object) s.object->SetShown(true);
    };
    show(0, std::to_string(reward.gold), {});
    sl->AddGold(reward.gold);
    co_await Wait::RealSeconds(0.5f);
    show(1, std::to_string(reward.gems), {});
    sl->AddGems(reward.gems);
    // Items use slots 2 to 4, so at most three are shown, while PayItems below goes through the
    // whole list. Three items make the waits add up to 0.5 + 3 * 0.3 = 1.4 seconds.
    for (size_t i = 0; i < 3 && i < reward.items.size() && i < reward.itemAmounts.size(); ++i) {
        const int id = reward.items[i];
        const bool known = id >= 0 && id < static_cast<int>(sl->inventory.size()) && sl->inventory[static_cast<size_t>(id)];
        show(i + 2, std::to_string(reward.itemAmounts[i]), known ? sl->inventory[static_cast<size_t>(id)]->itemImage : Picture{});
        co_await Wait::RealSeconds(0.3f);
    }
    PayItems(*sl, reward);
    if (chestReadyAnim[chestID]) chestReadyAnim[chestID]->SetShown(false);
    // The chest's flag is already 1 here, so this repaints it open if enough rewards have been
    // taken.
    SetQuestDots();
    if (tm && tm->dailiesReadyDot) tm->dailiesReadyDot->SetShown(CheckIfDailyReady());
    if (backButtonChest) backButtonChest->SetShown(true);
}

Routine DailyQuestMenu::MoveConfetti() { co_await RaiseConfetti(confetti); }

void DailyQuestMenu::Shake(SceneObject* target) {
    if (!target || !sl || !sl->helper || !sl->helper->shakeManager) return;
    sl->helper->shakeManager->Shake(target->GetComponent<UiRect>(), 1.f, 1.f);
}

// The goals are left out of the text; they come from SetGoals, not from the save.
std::string DailyQuestMenu::GetDailyQuestAmounts(bool getCurrent) const {
    std::vector<int> values;
    for (const auto& quest : questAmounts) values.push_back(static_cast<int>(getCurrent ? quest.x : quest.z));
    return JoinInts(values);
}

std::string DailyQuestMenu::GetChestCollected() const {
    std::vector<int> values;
    for (float taken : chestsCollected) values.push_back(static_cast<int>(taken));
    return JoinInts(values);
}

void DailyQuestMenu::SetDailyQuestAmounts(const std::string& text) { ReadInto(questAmounts, text, &Vec3::x); }

void DailyQuestMenu::SetDailyQuestCompleted(const std::string& text) { ReadInto(questAmounts, text, &Vec3::z); }

void DailyQuestMenu::SetDailyChestsCollected(const std::string& text) {
    const auto values = Helpers::TryParseSplit(text);
    for (size_t i = 0; i < values.size() && i < chestsCollected.size(); ++i) chestsCollected[i] = static_cast<float>(values[i]);
}

// Goals stay, since the same quests start over. The chest flags must be cleared before PaintChest
// runs, because it picks the closed picture from them.
void DailyQuestMenu::ResetDailyQuests() {
    for (auto& quest : questAmounts) quest.x = quest.z = 0.f;
    chestsCollected.fill(0.f);
    for (auto& row : quests)
        if (row) row->SetShown(true);
    for (int chest = 0; chest < chestCount; ++chest) PaintChest(chest);
}

void DailyQuestMenu::OnFrame() {
    // Scaling by frame time keeps the speed independent of the frame rate: a frame of 0.02 seconds
    // turns a picture by 1.8 degrees.
    const float degrees = turnSpeed * Time::deltaTime();
    for (auto& picture : readyImgs) TurnIfShown(picture.get(), degrees);
    for (auto& highlight : chestReadyAnim) TurnIfShown(highlight.get(), degrees);
}
