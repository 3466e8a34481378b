/*
 * Sells chests and hero tokens and hands out what they hold. Opening the window fixes the
 * discounted prices and the size of the large buy, and the later steps rely on those stored
 * values. A buy hides the buttons, takes the gold and draws items, either after the roulette or at
 * once for several chests; both ways end in the confirm window, which is also where the items are
 * granted. The getMultiple flag tells the shared drawing step whether to open that window itself.
 * Leaving the confirm window brings the buttons back.
 */
#include "castle/TreasureMenu.h"

#include <algorithm>
#include <cmath>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/Guide.h"
#include "castle/TreasureItem.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "platform/Calendar.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int chestBadge = 17;
constexpr int chestQuest = 4;  // daily quest: open a Siren Rock chest
constexpr int tokenQuest = 38;  // tokens are sold from the quest after this one
constexpr Vec2 pointerAtBlackSmith{112.f, -82.f};

// The item of a chest for a row a (0-2) and a tier (0-2); chest 0's second tier of row 0 draws 18 or 19.
int LootOf(int chest, int a, int tier) {
    static constexpr int table[3][3][3] = {
        {{8, -1, 0}, {21, 22, 23}, {0, 1, 2}},
        {{5, 5, 5}, {6, 6, 6}, {7, 7, 7}},
        {{9, 10, 11}, {12, 13, 14}, {15, 16, 52}},
    };
    // The indices are chest, row, tier. Chest 1 repeats one item across each row, so there the
    // tier changes nothing, while chest 2 gives item 52 only for row 2 at tier 2.
    const int item = table[chest][a][tier];
    return item >= 0 ? item : Random::Shared().Range(18, 20);
}
}  // namespace

std::vector<int> TreasureMenu::DrawChest(int whichChest, int tutorial) {
    const int a = Random::Shared().Range(0, 3);
    const int b = Random::Shared().Range(0, 100);
    // The upper bound of Range is not drawn, so b runs from 0 to 99: 50 values give tier 0, 35
    // give tier 1 and 15 give tier 2.
    const int tier = b < 50 ? 0 : (b < 85 ? 1 : 2);
    const int item = LootOf(std::clamp(whichChest, 0, 2), a, tier);
    // The tutorial's chest holds the ore and the wood the blacksmith asks for next.
    if (tutorial == tutorialStep) return {5, 6};
    return {item};
}

int TreasureMenu::GetChestPercentOff() const {
    // Without save data the building counts as level 0 and the full price holds.
    const int level = sl ? sl->BuildingLevel(treasureBuilding) : 0;
    return level <= 0 ? 0 : (level == 1 ? 10 : 20);
}

int TreasureMenu::Discounted(int listPrice) const {
    // Exact in double: a percent of a whole number; nearbyint rounds a half to the even neighbour.
    const double off = static_cast<double>(GetChestPercentOff()) * listPrice / 100.0;
    // At 10 percent a list price of 350 loses 35 and becomes 315. A price of 105 would lose 10.5,
    // rounded to the even 10, and become 95.
    return listPrice - static_cast<int>(std::nearbyint(off));
}

void TreasureMenu::ShowMoney() {
    if (!sl) return;
    SetText(currGoldText, std::to_string(sl->goldStorage));
    SetText(currGemText, std::to_string(sl->gemStorage));
}

// Only decoration: with no object, helper or shake manager nothing happens and the buy goes on.
void TreasureMenu::ShakeObject(SceneObject* object, float time, float strength) {
    Helpers* helper = Helpers::staticHelper.get();
    if (object && helper && helper->shakeManager) helper->shakeManager->Shake(object->GetComponent<UiRect>(), time, strength);
}

void TreasureMenu::OpenSirenRock() {
    object().SetShown(true);
    // Above building level 2 the large buy holds five chests instead of four, at the same list
    // price.
    totalMultipleChests = sl && sl->BuildingLevel(treasureBuilding) > 2 ? 5 : 4;
    Show(backButton, true);
    Show(treasureConfirmMenu, false);
    if (tokenAmount) tokenAmount->object().SetShown(false);
    // Both prices and the chest count must be set before ResetChests, which writes the count and
    // the single price into its labels.
    singleAmtAfterBuilting = Discounted(singleChestAmount);
    multipleAmtAfterBuilding = Discounted(multipleChestAmount);
    ResetChests();
    SetText(buyButtonAmounts[0], sl && sl->GetFreeTreasure() ? "0" : std::to_string(singleAmtAfterBuilting));
    SetText(buyButtonAmounts[1], std::to_string(multipleAmtAfterBuilding));
    ShowMoney();
    ToggleButtons(true);
    // Runs after ToggleButtons, which would otherwise show the large buy again during the
    // tutorial.
    TutorialCheck();
}

void TreasureMenu::ResetChests() {
    // The first three pictures are the closed chests, so this also shuts a chest the roulette
    // opened.
    for (size_t c = 0; c < chests.size(); ++c)
        if (chests[c] && c < chestImages.size()) chests[c]->sprite = SpriteOf(chestImages[c]);
    SetText(buyButtonLabels[1], CurrentText(Language::buy) + " " + std::to_string(totalMultipleChests));
    const bool free = sl && sl->GetFreeTreasure();
    SetText(buyButtonLabels[0], free ? CurrentText(Language::free) : CurrentText(Language::buy) + " 1");
    SetText(singleChestAmountText, free ? "0" : std::to_string(singleAmtAfterBuilting));
}

void TreasureMenu::ToggleButtons(bool turnOn) {
    Show(buyButtons[0], turnOn);
    Show(buyButtons[1], turnOn);
    Show(backButton, turnOn);
    // The token button needs more than turnOn: it stays hidden until the current quest is past
    // tokenQuest.
    Show(buyButtons[2], turnOn && sl && sl->currentQuest > tokenQuest);
}

void TreasureMenu::TutorialCheck() {
    if (!sl || sl->tutorial != tutorialStep) return;
    Show(buyButtons[1], false);
    if (cw) Show(cw->clickHelper, false);
    GuideSays(*sl, Language::GetTutLang(tutorialStep));
}

void TreasureMenu::GetTreasure(bool getOnce) {
    if (!sl) return;
    ResetChests();
    // The buttons go before anything is paid, so no second buy can be started while the roulette
    // runs. A refused buy turns them on again at the end.
    ToggleButtons(false);
    if (tokenAmount) tokenAmount->object().SetShown(false);
    if (!getOnce) {
        if (sl->goldStorage >= multipleAmtAfterBuilding) {
            sl->UseGold(multipleAmtAfterBuilding);
            // Must be set before the draws: GetRewardTreasure reads it, and would otherwise open
            // the confirm window and grant the items once per chest.
            getMultiple = true;
            sl->BadgeAddToGoal(chestBadge, totalMultipleChests);
            GetMultipleChests();
            ShowMoney();
            return;
        }
    } else if (sl->goldStorage >= singleAmtAfterBuilting || sl->GetFreeTreasure()) {
        // A free chest is used first, even when there is gold enough to pay.
        if (!sl->GetFreeTreasure()) sl->UseGold(singleAmtAfterBuilting);
        sl->dayFreeTreasureTaken = Calendar::Now().Day();
        sl->BadgeAddToGoal(chestBadge, 1);
        getMultiple = false;
        // The roulette waits between its steps, so the money is refreshed below well before the
        // item is granted.
        StartRoutine(ChooseChest());
        ShowMoney();
        return;
    }
    const Color red = Helpers::staticHelper ? Helpers::staticHelper->redColor : Helpers::red;
    sl->OutputMessage(CurrentText(Language::notEnoughGold), red);
    ToggleButtons(true);
    ShowMoney();
}

Routine TreasureMenu::ChooseChest() {
    // This draw alone settles which chest opens, since each turn takes 1.2 off it. A 7 lasts six
    // turns and ends on chest 0; an 8 lasts seven and ends on chest 1.
    float t = static_cast<float>(Random::Shared().Range(6, 9));
    float slow = 0.5f;
    int c = 0;
    while (t > 0.f) {
        ShakeObject(chests[static_cast<size_t>(c)] ? &chests[static_cast<size_t>(c)]->object() : nullptr, 0.5f, 2.5f);
        co_await Wait::Seconds(slow);
        t -= 1.2f;
        slow += 0.06f;
        c = (c + 1) % 3;
    }
    // The index has already moved on after the last shake, so the chest that opens is the one
    // after the last that shook.
    const auto chest = static_cast<size_t>(c);
    // The open pictures follow the three closed ones, hence the offset of 3.
    if (chests[chest] && chest + 3 < chestImages.size()) chests[chest]->sprite = SpriteOf(chestImages[chest + 3]);
    ShakeObject(chests[chest] ? &chests[chest]->object() : nullptr, 1.f, 3.f);
    co_await Wait::Seconds(2.f);
    GetRewardTreasure(c);
    co_await Wait::Seconds(1.f);
}

void TreasureMenu::GetMultipleChests() {
    std::vector<int> found;
    for (int k = 0; k < totalMultipleChests; ++k) {
        const int type = Random::Shared().Range(0, 3);
        // The items are only collected here; the single call after the loop grants them all and
        // opens one window.
        found.push_back(GetRewardTreasure(type));
    }
    SetTreasureConfirmMenu(found);
}

// A single buy grants everything drawn, including both tutorial items, while a large buy keeps the
// returned first item. DrawChest never returns an empty list, so front() is valid.
int TreasureMenu::GetRewardTreasure(int whichChest) {
    const std::vector<int> items = DrawChest(whichChest, sl ? sl->tutorial : 0);
    if (!getMultiple) SetTreasureConfirmMenu(items);
    return items.front();
}

void TreasureMenu::SetTreasureConfirmMenu(const std::vector<int>& items) {
    if (!sl) return;
    for (size_t i = 0; i < itemsGained.size(); ++i) {
        TreasureItem* slot = itemsGained[i].get();
        if (!slot) continue;
        slot->object().SetShown(i < items.size());
    }
    // Every item drawn was paid for: each one is granted, whether or not a slot is left to show it.
    for (size_t i = 0; i < items.size(); ++i) {
        const int id = items[i];
        // An id without an inventory entry is passed over, which keeps the access below in range.
        if (id < 0 || id >= static_cast<int>(sl->inventory.size())) continue;
        Item& item = *sl->inventory[static_cast<size_t>(id)];
        if (i < itemsGained.size() && itemsGained[i]) itemsGained[i]->SetTreasureGained(item.itemImage, item.GetItemName());
        item.itemQuantity += 1;
        if (sl->dqm) sl->dqm->AddToQuest(chestQuest);
    }
    Show(treasureConfirmMenu, true);
    if (sl->tutorial != tutorialStep) return;
    if (cw && cw->clickHelper) {
        cw->clickHelper->SetLocalPosition({pointerAtBlackSmith.x, pointerAtBlackSmith.y, 0.f});
        cw->clickHelper->SetShown(true);
    }
    GuideSays(*sl, Language::GetOtherLang(1));
    // Moving the step on ends the special tutorial draw: the next chest is drawn from the loot
    // table.
    sl->tutorial = tutorialStep + 1;
}

// Unlike the list version, this one goes through AddItem and leaves the tutorial alone. A null
// item grants nothing and opens no window.
void TreasureMenu::SetTreasureConfirmMenu(const std::shared_ptr<Item>& item, int amt) {
    if (!sl || !item) return;
    for (size_t i = 0; i < itemsGained.size(); ++i)
        if (itemsGained[i]) itemsGained[i]->object().SetShown(i == 0);
    if (!itemsGained.empty() && itemsGained[0]) itemsGained[0]->SetTreasureGained(item->itemImage, item->GetItemName());
    sl->AddItem(item, amt);
    if (sl->dqm) sl->dqm->AddToQuest(chestQuest);
    Show(treasureConfirmMenu, true);
}

void TreasureMenu::BuyTokensButton() {
    if (!sl) return;
    if (sl->gemStorage < gemAmt) {
        // Too few gems only shakes the counter; nothing is spent and the buttons stay.
        ShakeObject(gemCounter.get(), 1.f, 1.f);
        return;
    }
    ResetChests();
    ToggleButtons(false);
    const int hero = Random::Shared().Range(0, static_cast<int>(sl->heroActors.size()));
    // Gives 2 or 3 tokens, as the upper bound is not drawn.
    const int amount = Random::Shared().Range(2, 4);
    const Actor* owner = hero < static_cast<int>(sl->heroActors.size()) ? sl->heroActors[static_cast<size_t>(hero)].get()
                                                                        : nullptr;
    if (owner) SetTreasureConfirmMenu(owner->heroToken, amount);
    sl->gemStorage -= gemAmt;
    ShowMoney();
    SetText(tokenAmount, "x" + std::to_string(amount));
    if (tokenAmount) tokenAmount->object().SetShown(true);
}

void TreasureMenu::ExitTreasureConfirmMenu() {
    if (tokenAmount) tokenAmount->object().SetShown(false);
    ToggleButtons(true);
    Show(backButton, true);
    // Closes the opened chest again and refreshes the labels, which change once the free chest is
    // no longer available.
    ResetChests();
    Show(treasureConfirmMenu, false);
}

void TreasureMenu::CloseTreasureMenu() { object().SetShown(false); }
