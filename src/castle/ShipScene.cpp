/*
 * Builds the widget tree of the voyage page and hands its parts to a ShipMenu component, which the
 * buttons call back into. LayOutShipMenu creates the page and the component first, then passes the
 * component to the helpers, which add destination cards, crew slots, hero buttons, rewards and the
 * early-return panel and store pointers to them. Lists are filled in rising index order, because
 * that index is also the argument given to the click handlers. At the end the hub receives the
 * page and the component.
 */
#include <string>

#include "castle/ActivitiesScene.h"
#include "castle/CastleLayout.h"
#include "castle/CastleWindow.h"
#include "castle/ShipMenu.h"
#include "castle/Voyage.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/Palette.h"
#include "core/RecordLoader.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "map/Dungeon_HeroChoice.h"
#include "map/HeroChoiceScene.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
constexpr Color barBack = palette::shadow;
constexpr Color sea = palette::navy;

// An item number past the end of the records gives an empty picture, so a short record set still
// lays out. Just the upper bound is tested, so the number must not be negative; the callers here
// pass 5 to 7 and 65.
Picture ItemPicture(const RecordSet& records, int item) {
    return item < static_cast<int>(records.items.size()) ? records.items[static_cast<size_t>(item)]->itemImage
                                                          : Picture{};
}

// A small picture with a text beside it; the text is returned.
Text& IconText(SceneObject& parent, const std::string& name, Vec2 at, const Picture& icon, const std::string& text) {
    // The row holds both the icon and the text as direct children. LayOutRewards relies on this
    // when it takes the parent of the returned text to hang a bonus label on the same row.
    SceneObject& row = PlaceChild(parent, name, {0.5f, 0.5f}, at, {110.f, 28.f}).object();
    PictureAt(row, "Icon", {-40.f, 0.f}, {24.f, 24.f}, icon).preserveAspect = true;
    Text& words = Label(row, "Text", {15.f, 0.f}, {80.f, 28.f}, text);
    words.alignment = TextAnchor::MiddleLeft;
    return words;
}

// Makes the card of one voyage and the Voyage component that lives on it. The id is an index into
// records.voyages and must be in range; it also sets the card's place in the column and is what
// the click handler receives.
void LayOutDestination(ShipMenu& ship, SceneObject& list, const RecordSet& records, int id, SaveLoad& sl,
                       Language& language) {
    const VoyageRecord& record = records.voyages[static_cast<size_t>(id)];
    // Cards go downwards in steps of 150: id 0 lies at 250, id 1 at 100, id 2 at -50. With a
    // height of 136 this leaves a gap of 14 between neighbours.
    const float y = 250.f - 150.f * static_cast<float>(id);
    Image& back = UiImage(list, ("Voyage" + std::to_string(id)).c_str(), {0.5f, 0.5f}, {0.f, y}, {500.f, 136.f},
                          buttonColor);
    Voyage& voyage = back.object().AddComponent<Voyage>();
    // Assigning through the base reference copies just the record part into the component, leaving
    // the fields that Voyage adds untouched.
    static_cast<VoyageRecord&>(voyage) = record;
    voyage.sl = &sl;
    SceneObject& card = back.object();
    voyage.currVoyageImage = &PictureAt(card, "Picture", {-180.f, 10.f}, {120.f, 90.f}, record.voyageImage);
    // The name is bound to the component's own copy of the names, filled by the assignment above,
    // and not to the record passed in.
    language.Bind(Label(card, "Name", {-180.f, -50.f}, {140.f, 24.f}, CurrentText(record.voyageNames)), voyage.voyageNames);
    voyage.timeText = &IconText(card, "Time", {-40.f, 40.f}, "voyage_icons#0", "");
    voyage.powerText = &IconText(card, "Power", {-40.f, 0.f}, "voyage_icons#1", "");
    // The index ties each text to its icon: 0 the material, 1 gold, 2 experience, 3 other items.
    // Code that writes amounts into itemGainText has to keep to this order.
    voyage.itemGainText[0] = &IconText(card, "Materials", {90.f, 40.f}, ItemPicture(records, 5), "");
    voyage.itemGainText[1] = &IconText(card, "Gold", {190.f, 40.f}, "castle_coin#0", "");
    voyage.itemGainText[2] = &IconText(card, "Exp", {90.f, 0.f}, "voyage_icons#2", "");
    voyage.itemGainText[3] = &IconText(card, "Items", {190.f, 0.f}, ItemPicture(records, 65), "");
    // As large as the card and made after its pictures and texts, so it lies over them; at 0.7
    // opacity they still show through dimly. The needed power hangs from the cover and so appears
    // and vanishes with it.
    Image& cover = UiImage(card, "Locked", {0.5f, 0.5f}, {}, {500.f, 136.f}, Color::Black().WithAlpha(0.7f));
    // The power needed: the word, which follows the language, then the amount.
    Text& need = Label(cover.object(), "Need", {-10.f, -45.f}, {130.f, 30.f}, CurrentText(Language::power), 20);
    need.alignment = TextAnchor::MiddleRight;
    language.Bind(need, Language::power);
    Label(cover.object(), "NeedAmount", {125.f, -45.f}, {130.f, 30.f}, std::to_string(record.powerNeeded), 20).alignment =
        TextAnchor::MiddleLeft;
    voyage.lockedScreen = &cover.object();
    voyage.lockRect = card.GetComponent<UiRect>();
    back.object().AddComponent<Button>().onClick.Add(&ship, &ShipMenu::VoyageButton, id, "ShipMenu::VoyageButton");
    // Called after the record, the save, the texts, the cover and lockRect are set, so that it may
    // use them. Assign a new Voyage field above this call if the setup depends on it.
    voyage.InitializeVoyageButtons();
    ship.voyages.push_back(&voyage);
}

// Fills five parallel lists of ShipMenu, one entry per slot in each, so that slot 2 is index 2 in
// heroAvatars, heroImages, heroLevelTexts, heroExpBar and heroLvlUpAnims alike. The same number
// goes to RemoveHeroAvatar.
void LayOutCrewSlots(ShipMenu& ship, SceneObject& panel) {
    for (int slot = 0; slot < 3; ++slot) {
        Image& frame = UiImage(panel, ("Crew" + std::to_string(slot)).c_str(), {0.5f, 1.f},
                               {-130.f + 130.f * static_cast<float>(slot), -120.f}, {110.f, 110.f}, buttonColor);
        frame.object().AddComponent<Button>().onClick.Add(&ship, &ShipMenu::RemoveHeroAvatar, slot,
                                                          "ShipMenu::RemoveHeroAvatar");
        // The avatar is a layer of its own inside the frame: hiding it takes picture, level, bar
        // and banner away together, while the empty frame and its button remain.
        SceneObject& avatar = Stretched(frame.object(), "Avatar");
        ship.heroAvatars.push_back(&avatar);
        ship.heroImages.push_back(&UiImage(avatar, "Hero", {0.5f, 0.5f}, {-6.f, 8.f}, {80.f, 80.f}, Color::White()));
        ship.heroLevelTexts.push_back(&UiText(avatar, "Level", {0.5f, 0.f}, {-6.f, 12.f}, {80.f, 24.f}, 18));
        SceneObject& bar = UiImage(avatar, "ExpBar", {1.f, 0.5f}, {-10.f, 0.f}, {10.f, 90.f}, barBack).object();
        // The list keeps the fill and not the bar around it. The fill is anchored to the bar's
        // bottom edge and starts at the bar's full size.
        ship.heroExpBar.push_back(&UiImage(bar, "Fill", {0.5f, 0.f}, {}, {10.f, 90.f}, Helpers::green).object());
        SceneObject& up = Label(avatar, "LevelUp", {0.f, 46.f}, {100.f, 20.f}, "LEVEL UP!").object();
        up.SetShown(false);
        ship.heroLvlUpAnims.push_back(&up);
    }
}

// Makes one button per hero, where the hero's index in the records is the button's id, its place
// in ship.heroButtons and the argument of HeroButtons.
void LayOutHeroButtons(ShipMenu& ship, SceneObject& choice, SaveLoad& sl, size_t heroCount) {
    SceneObject& list = UiChild(choice, "HeroButtonList", {0.5f, 0.5f}, {0.f, -20.f}, {500.f, 300.f});
    ship.heroButtonList = &list;
    const HeroButtonLook look{88.f, 64.f, {36.f, 20.f}, 10.f, 14};
    for (int id = 0; id < static_cast<int>(heroCount); ++id) {
        // Five to a row; the list's order is the shown order.
        const Vec2 at{-196.f + 98.f * static_cast<float>(id % 5), -50.f - 98.f * static_cast<float>(id / 5)};
        Dungeon_HeroChoice& button = LayOutHeroButton(list, sl, id, at, look, buttonColor);
        button.object().AddComponent<Button>().onClick.Add(&ship, &ShipMenu::HeroButtons, id, "ShipMenu::HeroButtons");
        ship.heroButtons.push_back(&button);
    }
}

// Reward texts 0 to 2 are materials, 3 is gold and 4 is experience. The bonus texts share the
// indices 0 to 3; experience has no bonus label here.
void LayOutRewards(ShipMenu& ship, SceneObject& rewards, const RecordSet& records) {
    for (int k = 0; k < 3; ++k) {
        Text& amount = IconText(rewards, "Material" + std::to_string(k), {-150.f + 150.f * static_cast<float>(k), 120.f},
                                ItemPicture(records, 5 + k), "0");
        ship.rewardTexts[static_cast<size_t>(k)] = &amount;
        // Placed on the amount's row, so the bonus moves and hides together with the icon and
        // amount it belongs to.
        ship.passiveRewardTexts[static_cast<size_t>(k)] =
            &Label(*amount.object().parent(), "Bonus", {40.f, -20.f}, {60.f, 20.f}, "");
    }
    Text& gold = IconText(rewards, "Gold", {-80.f, 60.f}, "castle_coin#0", "0");
    ship.rewardTexts[3] = &gold;
    ship.passiveRewardTexts[3] = &Label(*gold.object().parent(), "Bonus", {40.f, -20.f}, {60.f, 20.f}, "");
    ship.rewardTexts[4] = &IconText(rewards, "Exp", {80.f, 60.f}, "voyage_icons#2", "0");
    for (int j = 0; j < 5; ++j) {
        // Five frames run from x = -176 to 176 in steps of 88; being 72 wide, they stand 16 apart.
        Image& frame = UiImage(rewards, ("ItemSlot" + std::to_string(j)).c_str(), {0.5f, 0.5f},
                               {-176.f + 88.f * static_cast<float>(j), -20.f}, {72.f, 72.f}, buttonColor);
        Image& item = UiImage(frame.object(), "Item", {0.5f, 0.5f}, {}, {60.f, 60.f}, Color::White());
        item.preserveAspect = true;
        ship.rewardItems.push_back(&item);
    }
    // Has to come after the assignments above, since it dereferences each bonus text.
    for (auto& text : ship.passiveRewardTexts) text->color = Helpers::green;
}

// Builds the panel for calling the ship back before its time. Destination picture, remaining time
// and gem price are left blank here and are reached through the pointers stored in ShipMenu.
void LayOutReturnEarly(ShipMenu& ship, SceneObject& page, Language& language) {
    SceneObject& panel = Panel(page, "ReturnEarlyMenu", {0.f, 0.f}, {460.f, 420.f});
    ship.returnEarlyMenu = &panel;
    Label(panel, "Title", {0.f, 170.f}, {400.f, 30.f}, CurrentText(language.returnWord), 22);
    language.Bind(*panel.Find("Title")->GetComponent<Text>(), language.returnWord);
    ship.returnFromVoyageType = &PictureAt(panel, "Destination", {0.f, 80.f}, {160.f, 120.f}, {});
    // Dock and ship are placed relative to this strip, which is 120 wide: the dock at x = 60 is on
    // its right edge, the ship at -44 near the left one.
    SceneObject& route = UiImage(panel, "Route", {0.5f, 0.5f}, {0.f, -20.f}, {120.f, 40.f}, sea).object();
    PictureAt(route, "Dock", {60.f, 0.f}, {20.f, 20.f}, "castle_gem#0");
    SceneObject& small = PictureAt(route, "Ship", {-44.f, 5.2f}, {32.f, 24.f}, "castle_ship#0").object();
    ship.returnShip = &small;
    ship.returnTime = &Label(panel, "Time", {0.f, -70.f}, {200.f, 30.f}, "", 20);
    ship.returnGems = &IconText(panel, "Gems", {-10.f, -110.f}, "castle_gem#0", "");
    TextButton(panel, "ReturnButton", {0.f, -170.f}, {200.f, 44.f}, "", &language, &language.returnWord)
        .onClick.Add(&ship, &ShipMenu::OnReturnShipEarlyButton, "ShipMenu::OnReturnShipEarlyButton");
    // Shares OnBackButton with the back button of the page, so a change to that handler affects
    // both.
    TextButton(panel, "CloseButton", {200.f, 180.f}, {44.f, 32.f}, "X")
        .onClick.Add(&ship, &ShipMenu::OnBackButton, "ShipMenu::OnBackButton");
}
}  // namespace

// Expects hub.shipSignButton to be set already if the sign is to work. The returned component
// belongs to the page object, which hangs below the hub.
ShipMenu& LayOutShipMenu(CastleWindow& hub, SaveLoad& sl, const RecordSet& records, Language& language) {
    SceneObject& page = Panel(hub.object(), "ShipMenu", {0.f, 0.f}, {540.f, 960.f});
    ShipMenu& ship = page.AddComponent<ShipMenu>();
    ship.sl = &sl;
    ship.cw = &hub;
    ship.randomItemRewards = records.voyageItemRewards;
    ship.skyDrop = &PictureAt(page, "Sky", {0.f, 330.f}, {540.f, 300.f}, "castle_sky#1");
    Label(page, "Title", {0.f, 430.f}, {400.f, 40.f}, CurrentText(language.voyage), 26);
    language.Bind(*page.Find("Title")->GetComponent<Text>(), language.voyage);
    PictureAt(page, "Ship", {0.f, 330.f}, {160.f, 120.f}, "castle_ship#0");

    // Low enough that the guide's first words on the ship fit above every voyage.
    SceneObject& list = UiChild(page, "Voyages", {0.5f, 0.5f}, {0.f, -146.f}, {520.f, 640.f});
    ship.voyageParent = &list;
    // Rising order makes ship.voyages[id] the card of records.voyages[id].
    for (size_t id = 0; id < records.voyages.size(); ++id)
        LayOutDestination(ship, list, records, static_cast<int>(id), sl, language);

    SceneObject& select = Panel(page, "HeroSelectMenu", {0.f, -40.f}, {540.f, 880.f});
    ship.heroSelectMenu = &select;
    // Crew slots and the pirate line hang from the panel itself and not from ChoiceObject or
    // RewardObject, so showing or hiding either of those leaves them in place.
    LayOutCrewSlots(ship, select);
    // Caption only: the percentage is written out here and again in PirateReward below, so both
    // texts must be edited if the bonus changes.
    SceneObject& pirate = Label(select, "PiratePassive", {0.f, 205.f}, {400.f, 24.f}, "Pirate: +20%").object();
    pirate.GetComponent<Text>()->color = Helpers::green;
    ship.piratePassive = &pirate;
    SceneObject& choice = Stretched(select, "ChoiceObject");
    ship.choiceObject = &choice;
    ship.selectedTimeText = &IconText(choice, "SelectedTime", {0.f, 170.f}, "voyage_icons#0", "");
    LayOutHeroButtons(ship, choice, sl, records.heroes.size());
    TextButton(choice, "StartButton", {0.f, -320.f}, {240.f, 48.f}, "", &language, &Language::start)
        .onClick.Add(&ship, &ShipMenu::OnVoyageButton, "ShipMenu::OnVoyageButton");
    SceneObject& rewards = Stretched(select, "RewardObject");
    ship.rewardObject = &rewards;
    LayOutRewards(ship, rewards, records);
    SceneObject& bonus = Label(rewards, "PirateReward", {170.f, 60.f}, {80.f, 24.f}, "+20%").object();
    bonus.GetComponent<Text>()->color = Helpers::green;
    ship.piratePassiveReward = &bonus;

    // The hero panel reaches down over this spot, so the button is made after it to lie on top.
    // The early-return panel follows later still and covers both.
    Button& back = TextButton(page, "BackButton", {0.f, -440.f}, {200.f, 44.f}, "", &language, &Language::back);
    back.onClick.Add(&ship, &ShipMenu::OnBackButton, "ShipMenu::OnBackButton");
    ship.backButton = &back.object();
    LayOutReturnEarly(ship, page, language);
    // The hub's sign by the dock opens the early-return panel.
    if (hub.shipSignButton)
        hub.shipSignButton->AddComponent<Button>().onClick.Add(&ship, &ShipMenu::OnShipSignButtonPressed,
                                                               "ShipMenu::OnShipSignButtonPressed");
    hub.shipMenu = &page;
    hub.ship = &ship;
    return ship;
}
