/*
 * Runs the gem exchange, from the balloon's flight in to the payment and the flight back. Opening
 * hides the pages until the balloon reaches the middle; from the first page the player goes on to
 * the gold packs or the items. Choosing a pack or an item takes no gems: it stores the choice in
 * members and fills one shared confirmation. confirmType then decides which purchase the confirm
 * button runs, and gems are compared and taken there. Closing flies the balloon to the spot stored
 * on opening, so the open must come first.
 */
#include "castle/BalloonMenu.h"

#include <algorithm>

#include "castle/CastleWindow.h"
#include "castle/Confetti.h"
#include "core/FloatObject.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr float flightSeconds = 0.7f;
constexpr float openScale = 2.5f;
constexpr Color successTint{1.f, 0.95f, 0.f, 1.f};

// The floating motion goes off before the flight in and comes back after the landing, so that it
// doesn't move the balloon while a flight does.
void EnableFloat(const Ref<SceneObject>& balloon, bool on) {
    if (!balloon) return;
    if (FloatObject* floating = balloon->GetComponent<FloatObject>()) floating->SetEnabled(on);
}

void EnableButton(const Ref<SceneObject>& balloon, bool on) {
    if (!balloon) return;
    if (Button* button = balloon->GetComponent<Button>()) button->SetEnabled(on);
}
}  // namespace

// Without a shared preference store the animations count as on; a stored "Graphics" value of 1
// turns them off.
bool BalloonMenu::AnimationsOn() const {
    return !PreferenceStore::HasShared() || PreferenceStore::Shared().GetInt("Graphics") != 1;
}

void BalloonMenu::OpenBalloonMenu() {
    Show(fader, false);
    Show(itemMenu, false);
    // Read before the flight starts, because MoveBalloonBack returns to this point.
    if (balloon) origBallSpot = balloon->position();
    EnableFloat(balloon, false);
    object().SetShown(true);
    Show(topMenu, false);
    Show(coinMenu, false);
    Show(itemMenu, false);
    Show(confirmMenu, false);
    Show(successMenu, false);
    ShowHoldings();
    StartRoutine(MoveBaloonToOpen());
}

Routine BalloonMenu::MoveBaloonToOpen() {
    if (!balloon) co_return;
    // Growth runs beside the flight instead of being awaited. Its handle is kept so that closing
    // can stop it before shrinking begins.
    growCo = StartRoutine(Helpers::GrowObject(balloon, {openScale, openScale, 1.f}, 0.03f));
    Show(fader, true);
    Show(backButton, false);
    // The middle of the screen, in the canvas's units (the hub's canvas is centred on it).
    const Vec3 middle = cw ? cw->object().position() : Vec3{};
    co_await Helpers::MoveObjectCo(balloon, {middle.x, middle.y, 0.f}, flightSeconds, nullptr);
    Show(backButton, true);
    Show(topMenu, true);
}

void BalloonMenu::OpenCoinMenu() {
    Show(topMenu, false);
    Show(coinMenu, true);
}

void BalloonMenu::OpenBuyItemMenu() {
    for (size_t k = 0; k < itemPacks.size(); ++k) {
        const auto id = static_cast<size_t>(itemPacks[k][0]);
        if (sl && id < sl->inventory.size()) SetText(itemDescriptions[k], sl->inventory[id]->GetItemInfo());
    }
    Show(topMenu, false);
    Show(itemMenu, true);
}

// Fills the price half of the confirmation for both kinds of purchase. The amount turns red when
// the gems held are fewer: a price of 50 is red at 49 gems and white at 50. Without a save it is
// red too.
void BalloonMenu::ShowPrice(int gems) {
    if (confirmImages[0]) confirmImages[0]->sprite = SpriteOf(coinsTypes[1]);
    if (!confirmAmounts[0]) return;
    confirmAmounts[0]->text = std::to_string(gems);
    const bool enough = sl && sl->gemStorage >= gems;
    const Color red = Helpers::staticHelper ? Helpers::staticHelper->redColor : Helpers::red;
    confirmAmounts[0]->color = enough ? Color::White() : red;
}

void BalloonMenu::ShakePrice() {
    Helpers* helper = Helpers::staticHelper.get();
    if (confirmImages[0] && helper && helper->shakeManager)
        helper->shakeManager->Shake(confirmImages[0]->object().GetComponent<UiRect>(), 1.f, 1.f);
}

void BalloonMenu::OnPurchaseGoldButton(int buttonID) {
    // Must be set before GetGoldBuyAmount, which reads the pack from it; the confirm step reads it
    // again later.
    currButtonID = buttonID;
    const Vec2 pack = GetGoldBuyAmount();
    ShowPrice(static_cast<int>(pack.y));
    if (confirmImages[1]) confirmImages[1]->sprite = SpriteOf(coinsTypes[0]);
    SetText(confirmAmounts[1], std::to_string(static_cast<int>(pack.x)));
    confirmType = 0;
    Show(confirmMenu, true);
}

void BalloonMenu::BuyItem(int buttonID) {
    if (buttonID >= 0 && buttonID < static_cast<int>(itemPacks.size()) && sl) {
        // Button 2, for instance, gives item 54 for 2 gems. Both values are kept in members for
        // OnConfirmPurchaseItemButton.
        const auto& [item, gems] = itemPacks[static_cast<size_t>(buttonID)];
        if (item < static_cast<int>(sl->inventory.size())) buyItem = sl->inventory[static_cast<size_t>(item)];
        buyGemAmount = gems;
    }
    confirmType = 1;
    ShowPrice(buyGemAmount);
    if (confirmImages[1] && buyItem) confirmImages[1]->sprite = SpriteOf(buyItem->itemImage);
    SetText(confirmAmounts[1], "1");
    Show(confirmMenu, true);
}

Vec2 BalloonMenu::GetGoldBuyAmount() const {
    // Clamping keeps the index inside the table: button 7 becomes 4, the 4000 gold for 200 gems,
    // and -1 becomes 0, the 150 gold for 10.
    return goldPacks[static_cast<size_t>(std::clamp(currButtonID, 0, static_cast<int>(goldPacks.size()) - 1))];
}

void BalloonMenu::ConfirmButton() {
    if (confirmType == 1) OnConfirmPurchaseItemButton();
    else OnCofirmPurchaseGoldButton();
}

void BalloonMenu::OnCofirmPurchaseGoldButton() {
    if (!sl) return;
    const Vec2 pack = GetGoldBuyAmount();
    const int gold = static_cast<int>(pack.x), gems = static_cast<int>(pack.y);
    // Too few gems end the purchase here, before the success window shows or a balance changes;
    // the confirmation stays open with its price shaking.
    if (sl->gemStorage < gems) return ShakePrice();
    Show(successMenu, true);
    if (successAnim) {
        successAnim->color = successTint;
        successAnim->object().SetShown(true);
    }
    if (successImageType) successImageType->sprite = SpriteOf(coinsTypes[0]);
    SetText(successAmtText, std::to_string(gold));
    sl->AddGold(gold);
    sl->gemStorage -= gems;
    // Comes after both balances have changed, so the counters show the new amounts.
    ShowHoldings();
}

void BalloonMenu::OnConfirmPurchaseItemButton() {
    if (!sl || !buyItem) return;
    // Uses the price stored by BuyItem, and refuses before anything is shown, paid or added.
    if (sl->gemStorage < buyGemAmount) return ShakePrice();
    SetText(successAmtText, "1");
    if (successImageType) successImageType->sprite = SpriteOf(buyItem->itemImage);
    Show(successMenu, true);
    StartRoutine(MoveConfetti());
    sl->gemStorage -= buyGemAmount;
    sl->AddItem(buyItem, 1);
    ShowHoldings();
}

void BalloonMenu::ShowHoldings() {
    SetText(currentGems, std::to_string(sl ? sl->gemStorage : 0));
    SetText(goldText, CurrentText(Language::gold) + std::to_string(sl ? sl->goldStorage : 0));
}

Routine BalloonMenu::MoveConfetti() { co_await RaiseConfetti(confetti); }

void BalloonMenu::CloseConfirmMenu() { Show(confirmMenu, false); }

void BalloonMenu::CloseSuccessMenu() {
    Show(successMenu, false);
    // The confirmation was left open under the success window, so both close together.
    Show(confirmMenu, false);
    Show(confetti, false);
}

void BalloonMenu::CloseBalloonMenu() { StartRoutine(MoveBalloonBack()); }

Routine BalloonMenu::MoveBalloonBack() {
    Show(itemMenu, false);
    Show(topMenu, false);
    Show(coinMenu, false);
    Show(confirmMenu, false);
    Show(successMenu, false);
    if (balloon) {
        // The balloon can't be pressed during the flight home, so the menu doesn't reopen halfway.
        EnableButton(balloon, false);
        // Growing and shrinking would otherwise both set the scale when the menu closes early.
        StopRoutine(growCo);
        StartRoutine(Helpers::ShrinkObject(balloon, {1.f, 1.f, 1.f}, 0.05f));
        Show(fader, false);
        co_await Helpers::MoveObjectCo(balloon, {origBallSpot.x, origBallSpot.y, 0.f}, flightSeconds, nullptr);
        EnableButton(balloon, true);
        // Lands on exactly normal size, whatever scale the shrinking has reached by now.
        balloon->SetLocalScale({1.f, 1.f, 1.f});
        if (AnimationsOn()) EnableFloat(balloon, true);
    }
    // Reached without a balloon as well, so the hub's scrolling comes back and the menu hides even
    // when there is no flight.
    if (cw && cw->mmScrollRect) cw->mmScrollRect->SetEnabled(true);
    object().SetShown(false);
}
