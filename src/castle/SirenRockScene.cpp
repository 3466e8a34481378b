/*
 * Builds two pages of the castle hub where things are bought: the treasure page with its chests,
 * and the balloon page with gold and item packs. Each public function creates a page, puts the
 * menu component on it, gives it the save and the hub, and then fills it with widgets whose
 * pointers the component keeps. Taps go to methods of TreasureMenu or BalloonMenu; no purchase is
 * worked out here. The balloon part also changes the town around it, adding a floating motion to
 * the hub's balloon and a darkening layer beneath it.
 */
#include <algorithm>
#include <string>

#include "castle/ActivitiesScene.h"
#include "castle/BalloonMenu.h"
#include "castle/CastleLayout.h"
#include "castle/CastleWindow.h"
#include "castle/TreasureItem.h"
#include "castle/TreasureMenu.h"
#include "core/FloatObject.h"
#include "core/Item.h"
#include "core/Palette.h"
#include "core/PlayAnim.h"
#include "core/RecordLoader.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
constexpr Color seaColor = palette::navy;
constexpr Color shade = palette::shadow;
// The slot positions in LayOutConfirm are centred for five, so another count needs a new starting
// x as well.
constexpr int rewardSlots = 5;

// A coin or gem counter: the icon and the amount beside it.
Text& Counter(SceneObject& parent, const char* name, Vec2 at, const Picture& icon) {
    // The amount becomes a direct child of this row. LayOutTreasureMenu depends on that when it
    // takes the parent of the returned text as the whole counter.
    SceneObject& row = PlaceChild(parent, name, {0.5f, 0.5f}, at, {140.f, 32.f}).object();
    row.AddComponent<Image>().color = shade;
    PictureAt(row, "Icon", {-50.f, 0.f}, {28.f, 28.f}, icon);
    Text& amount = Label(row, "Amount", {16.f, 0.f}, {100.f, 32.f}, "0", 18);
    return amount;
}

// For buttons made by TextButton, whose caption is a child named "Label". Neither lookup is
// tested, so a button without such a child must not be passed.
Text& ButtonLabel(Button& button) { return *button.object().Find("Label")->GetComponent<Text>(); }

void LayOutConfirm(TreasureMenu& menu, SceneObject& page, Language& language) {
    SceneObject& window = Panel(page, "TreasureConfirmMenu", {0.f, -260.f}, {480.f, 300.f});
    window.GetComponent<Image>()->color = shade;
    menu.treasureConfirmMenu = &window;
    language.Bind(Label(window, "Title", {0.f, 110.f}, {400.f, 30.f}, CurrentText(Language::reward), 22), Language::reward);
    for (int i = 0; i < rewardSlots; ++i) {
        // Slot 0 lies at x = -184, slot 2 at 0 and slot 4 at 184. The step of 92 leaves 8 between
        // frames that are 84 wide.
        Image& frame = UiImage(window, ("Slot" + std::to_string(i)).c_str(), {0.5f, 0.5f},
                               {-184.f + 92.f * static_cast<float>(i), 10.f}, {84.f, 120.f}, buttonColor);
        // The component sits on the frame, with the picture and name as children of the same
        // frame, so hiding a slot's object removes the three together.
        TreasureItem& slot = frame.object().AddComponent<TreasureItem>();
        slot.treasureImage = &UiImage(frame.object(), "Item", {0.5f, 0.5f}, {0.f, 16.f}, {64.f, 64.f}, Color::White());
        slot.treasureImage->preserveAspect = true;
        slot.treasureName = &Label(frame.object(), "Name", {0.f, -40.f}, {84.f, 36.f}, "", 12);
        menu.itemsGained.push_back(&slot);
    }
    // Overlaps the lower part of the first slots, so it is made after them to stay readable.
    menu.tokenAmount = &Label(window, "TokenAmount", {-140.f, -40.f}, {80.f, 28.f}, "", 20);
    TextButton(window, "OkButton", {0.f, -110.f}, {160.f, 44.f}, "", &language, &Language::accept)
        .onClick.Add(&menu, &TreasureMenu::ExitTreasureConfirmMenu, "TreasureMenu::ExitTreasureConfirmMenu");
}
}  // namespace

// Sets the save and hub on the component before any widget is wired to it. The component lives on
// the page, so the returned reference is good for as long as the page exists.
TreasureMenu& LayOutTreasureMenu(CastleWindow& hub, SaveLoad& sl, Language& language) {
    SceneObject& page = Panel(hub.object(), "TreasureMenu", {0.f, 0.f}, {540.f, 960.f});
    page.GetComponent<Image>()->color = seaColor;
    TreasureMenu& menu = page.AddComponent<TreasureMenu>();
    menu.sl = &sl;
    menu.cw = &hub;
    language.Bind(Label(page, "Title", {0.f, 420.f}, {400.f, 40.f}, CurrentText(Language::chance), 26), Language::chance);
    menu.currGoldText = &Counter(page, "Gold", {-90.f, 360.f}, "castle_coin#0");
    menu.currGemText = &Counter(page, "Gems", {90.f, 360.f}, "castle_gem#0");
    // Points at the row and not just the number, so that icon and backing are handled together
    // with the amount.
    menu.gemCounter = menu.currGemText->object().parent();
    PictureAt(page, "SirenRock", {0.f, 190.f}, {240.f, 240.f}, "bld_2#0").preserveAspect = true;
    // Must be filled before the chests are made, because the next loop takes its first three
    // entries as their starting pictures. Entries 3 to 5 are stored for the menu but not shown
    // during the layout.
    for (int c = 0; c < 6; ++c) menu.chestImages.push_back("siren_chest#" + std::to_string(c));
    for (int c = 0; c < 3; ++c) {
        Image& chest = PictureAt(page, "Chest" + std::to_string(c), {-160.f + 160.f * static_cast<float>(c), -40.f},
                                 {128.f, 128.f}, menu.chestImages[static_cast<size_t>(c)]);
        menu.chests[static_cast<size_t>(c)] = &chest;
    }
    Button& single = TextButton(page, "SingleButton", {-130.f, -230.f}, {200.f, 56.f}, "");
    // One handler serves both chest buttons; the flag tells them apart, true for the single
    // purchase and false for the multiple one.
    single.onClick.Add(&menu, &TreasureMenu::GetTreasure, true, "TreasureMenu::GetTreasure");
    Button& multiple = TextButton(page, "MultipleButton", {130.f, -230.f}, {200.f, 56.f}, "");
    multiple.onClick.Add(&menu, &TreasureMenu::GetTreasure, false, "TreasureMenu::GetTreasure");
    Button& tokens = TextButton(page, "TokenButton", {0.f, -320.f}, {260.f, 48.f}, "");
    ButtonLabel(tokens).text = CurrentText(Language::buy) + " x2-3";
    PictureAt(tokens.object(), "Gem", {100.f, 0.f}, {28.f, 28.f}, "castle_gem#0");
    // The price is turned into text once, from the component's gemAmt. A later change of gemAmt
    // does not reach this label by itself.
    Label(tokens.object(), "Price", {70.f, 0.f}, {40.f, 28.f}, std::to_string(menu.gemAmt));
    tokens.onClick.Add(&menu, &TreasureMenu::BuyTokensButton, "TreasureMenu::BuyTokensButton");
    // The order is single, multiple, tokens. The label and amount lists below follow the same
    // order but stop after the first two, so an index of 2 is valid for buyButtons alone.
    menu.buyButtons = {&single.object(), &multiple.object(), &tokens.object()};
    menu.buyButtonLabels = {&ButtonLabel(single), &ButtonLabel(multiple)};
    // Gives both chest buttons a coin and a price below the caption. The prices start blank, with
    // index 0 for single and 1 for multiple.
    for (size_t k = 0; k < 2; ++k) {
        Button& button = k == 0 ? single : multiple;
        PictureAt(button.object(), "Coin", {-30.f, -44.f}, {24.f, 24.f}, "castle_coin#0");
        menu.buyButtonAmounts[k] = &Label(button.object(), "Price", {20.f, -44.f}, {80.f, 24.f}, "");
    }
    // A second name for the label at index 0, not another widget: text written through either
    // pointer appears in the same place.
    menu.singleChestAmountText = menu.buyButtonAmounts[0];
    Button& back = TextButton(page, "BackButton", {0.f, -420.f}, {200.f, 48.f}, "", &language, &Language::back);
    back.onClick.Add(&menu, &TreasureMenu::CloseTreasureMenu, "TreasureMenu::CloseTreasureMenu");
    menu.backButton = &back.object();
    // Made after the buy buttons because the window opens over them and has to cover them.
    LayOutConfirm(menu, page, language);
    hub.treasureMenu = &page;
    return menu;
}

namespace {
// One line of a pack page: the goods' picture, what they are, and the gem price on the buy button.
Button& PackRow(SceneObject& page, int k, const Picture& goods, const std::string& what, int gems) {
    // Rows go down in steps of 70: k = 0 lies at 130, k = 1 at 60, k = 2 at -10. A row is 62 high,
    // which leaves 8 between them.
    const float y = 130.f - 70.f * static_cast<float>(k);
    Image& row = UiImage(page, ("Pack" + std::to_string(k)).c_str(), {0.5f, 0.5f}, {0.f, y}, {460.f, 62.f}, shade);
    PictureAt(row.object(), "Goods", {-200.f, 0.f}, {44.f, 44.f}, goods).preserveAspect = true;
    Text& text = Label(row.object(), "What", {-40.f, 0.f}, {260.f, 58.f}, what, 14);
    text.alignment = TextAnchor::MiddleLeft;
    // The buy button is what the caller gets, and its parent is the row. LayOutBalloonPages climbs
    // to that parent and looks up "What", so the name and the nesting must be kept.
    Button& buy = TextButton(row.object(), "Buy", {170.f, 0.f}, {100.f, 48.f}, std::to_string(gems));
    PictureAt(buy.object(), "Gem", {-32.f, 0.f}, {24.f, 24.f}, "castle_gem#0");
    return buy;
}

// Builds the balloon's three panels: the top menu, which leads to the other two, then the gold
// packs and the item packs. The pack tables of BalloonMenu decide how many rows there are and what
// they cost.
void LayOutBalloonPages(BalloonMenu& menu, SceneObject& page, const RecordSet& records, Language& language) {
    SceneObject& top = Panel(page, "TopMenu", {0.f, -250.f}, {460.f, 200.f});
    menu.topMenu = &top;
    language.Bind(Label(top, "Title", {0.f, 70.f}, {400.f, 30.f}, CurrentText(Language::bank), 22), Language::bank);
    // The gold button reads the gold held ("Gold :1500"), written when the balloon opens.
    Button& gold = TextButton(top, "GoldButton", {-110.f, -20.f}, {180.f, 60.f}, CurrentText(Language::gold));
    gold.onClick.Add(&menu, &BalloonMenu::OpenCoinMenu, "BalloonMenu::OpenCoinMenu");
    menu.goldText = gold.object().Find("Label")->GetComponent<Text>();
    TextButton(top, "ItemButton", {110.f, -20.f}, {180.f, 60.f}, "", &language, &Language::item)
        .onClick.Add(&menu, &BalloonMenu::OpenBuyItemMenu, "BalloonMenu::OpenBuyItemMenu");

    SceneObject& coins = Panel(page, "CoinMenu", {0.f, -200.f}, {480.f, 380.f});
    menu.coinMenu = &coins;
    // In a gold pack x is the gold received and y the price in gems, both cut to whole numbers for
    // display. The handler receives the row's index, so rows have to stay in the order of
    // goldPacks.
    for (size_t k = 0; k < BalloonMenu::goldPacks.size(); ++k) {
        const Vec2 pack = BalloonMenu::goldPacks[k];
        PackRow(coins, static_cast<int>(k), "castle_coin#0", std::to_string(static_cast<int>(pack.x)) + " " +
                CurrentText(Language::gold), static_cast<int>(pack.y))
            .onClick.Add(&menu, &BalloonMenu::OnPurchaseGoldButton, static_cast<int>(k), "BalloonMenu::OnPurchaseGoldButton");
    }
    SceneObject& items = Panel(page, "ItemMenu", {0.f, -200.f}, {480.f, 380.f});
    menu.itemMenu = &items;
    for (size_t k = 0; k < BalloonMenu::itemPacks.size(); ++k) {
        const auto [id, gems] = BalloonMenu::itemPacks[k];
        // A scene built on records without the exchange's items shows empty rows.
        const Item* item = id < static_cast<int>(records.items.size()) ? records.items[static_cast<size_t>(id)].get() : nullptr;
        // Without an item the picture and the text are empty, but the row still gets its price and
        // its button, which keeps row k in step with pack k.
        Button& buy = PackRow(items, static_cast<int>(k), item ? item->itemImage : Picture{},
                              item ? item->GetItemName() : std::string{}, gems);
        // Passes the index of the pack, not the item's id.
        buy.onClick.Add(&menu, &BalloonMenu::BuyItem, static_cast<int>(k), "BalloonMenu::BuyItem");
        menu.itemDescriptions[k] = buy.object().parent()->Find("What")->GetComponent<Text>();
    }
}

// Builds the window that asks before a purchase and the one that reports it. Their pictures and
// amounts are left empty here, since one pair of windows serves both gold and items.
void LayOutConfirmAndSuccess(BalloonMenu& menu, SceneObject& page, Language& language) {
    SceneObject& confirm = Panel(page, "ConfirmMenu", {0.f, -180.f}, {400.f, 260.f});
    menu.confirmMenu = &confirm;
    // Index 0 is the side left of the arrow at x = -90, index 1 the side right of it at x = 90.
    // Pictures and amounts use the same index.
    for (int k = 0; k < 2; ++k) {
        const float x = k == 0 ? -90.f : 90.f;
        menu.confirmImages[static_cast<size_t>(k)] = &PictureAt(confirm, "Picture" + std::to_string(k), {x, 30.f},
                                                                 {72.f, 72.f}, {});
        menu.confirmAmounts[static_cast<size_t>(k)] = &Label(confirm, "Amount" + std::to_string(k), {x, -30.f},
                                                              {140.f, 28.f}, "", 20);
    }
    Label(confirm, "Arrow", {0.f, 30.f}, {40.f, 40.f}, ">", 28);
    TextButton(confirm, "ConfirmButton", {0.f, -90.f}, {180.f, 44.f}, "", &language, &Language::confirm)
        .onClick.Add(&menu, &BalloonMenu::ConfirmButton, "BalloonMenu::ConfirmButton");
    TextButton(confirm, "CloseButton", {175.f, 105.f}, {40.f, 32.f}, "X")
        .onClick.Add(&menu, &BalloonMenu::CloseConfirmMenu, "BalloonMenu::CloseConfirmMenu");

    SceneObject& success = Panel(page, "SuccessMenu", {0.f, -180.f}, {360.f, 260.f});
    menu.successMenu = &success;
    // Made before the picture of the goods, so the glow lies behind it.
    Image& glow = PictureAt(success, "SuccessAnim", {0.f, 30.f}, {140.f, 140.f}, "fx_spark#0");
    glow.blocksPointer = false;
    glow.object().AddComponent<PlayAnim>().anims = SpriteSets::Load("fx_spark").frames;
    menu.successAnim = &glow;
    menu.successImageType = &PictureAt(success, "Picture", {0.f, 30.f}, {72.f, 72.f}, {});
    menu.successAmtText = &Label(success, "Amount", {0.f, -40.f}, {200.f, 30.f}, "", 22);
    TextButton(success, "OkButton", {0.f, -95.f}, {160.f, 44.f}, "", &language, &Language::accept)
        .onClick.Add(&menu, &BalloonMenu::CloseSuccessMenu, "BalloonMenu::CloseSuccessMenu");
}
}  // namespace

// Needs hub.balloon to be set and to have a parent, as both are dereferenced without a test. The
// page stays hidden after the layout, and hub.balloonMenu is set last.
BalloonMenu& LayOutBalloonMenu(CastleWindow& hub, SaveLoad& sl, const RecordSet& records, Language& language) {
    SceneObject& page = Stretched(hub.object(), "BalloonMenu");
    page.SetShown(false);
    BalloonMenu& menu = page.AddComponent<BalloonMenu>();
    menu.sl = &sl;
    menu.cw = &hub;
    // Index 0 is the coin and index 1 the gem, an order that code choosing from coinsTypes has to
    // keep.
    menu.coinsTypes = {"castle_coin#0", "castle_gem#0"};
    // The balloon floats over the castle; the darkening lies just below it, so the open balloon stays bright.
    SceneObject& balloon = *hub.balloon;
    menu.balloon = &balloon;
    // The motion is attached to the hub's own balloon, with the balloon itself as the object to be
    // moved, so it belongs to the town and not to this page.
    FloatObject& floating = balloon.AddComponent<FloatObject>();
    floating.trans = &balloon;
    floating.moveSpeed = 8.f;
    SceneObject& town = *balloon.parent();
    SceneObject& fader = UiImage(town, "BalloonFader", {0.5f, 0.5f}, {}, {3000.f, 3000.f},
                                 Color::Black().WithAlpha(0.6f)).object();
    // The list is read after the fader was added, then searched for the balloon. With children A,
    // balloon, B, fader the balloon is at index 1; moving the fader there gives A, fader, balloon,
    // B. So A is darkened, while the balloon and B stay above the layer.
    const auto siblings = town.Children();
    fader.SetSiblingIndex(static_cast<int>(std::find(siblings.begin(), siblings.end(), &balloon) - siblings.begin()));
    fader.SetShown(false);
    menu.fader = &fader;
    // Under the hub's defence energy and its refill time, which stay in sight over the balloon.
    menu.currentGems = &Counter(page, "Gems", {170.f, 380.f}, "castle_gem#0");
    LayOutBalloonPages(menu, page, records, language);
    // Comes after the pack pages, because the two windows open over them.
    LayOutConfirmAndSuccess(menu, page, language);
    Image& confetti = UiImage(page, "Confetti", {0.5f, 0.5f}, {}, {540.f, 540.f}, Color::White());
    confetti.sprite = SpriteSets::Load("fx_confetti")[0];
    // The confetti is made after the windows and is large enough to cover them, so it must let
    // taps through to their buttons.
    confetti.blocksPointer = false;
    confetti.object().SetShown(false);
    menu.confetti = &confetti.object();
    // A footer over the hub's own buttons, so Back is the one way out and lies over nothing.
    Panel(page, "Footer", {0.f, -430.f}, {540.f, 100.f}).SetShown(true);
    // Created after the footer, so that it lies on top of it.
    Button& back = TextButton(page, "BackButton", {0.f, -430.f}, {200.f, 48.f}, "", &language, &Language::back);
    back.onClick.Add(&menu, &BalloonMenu::CloseBalloonMenu, "BalloonMenu::CloseBalloonMenu");
    menu.backButton = &back.object();
    hub.balloonMenu = &page;
    return menu;
}
