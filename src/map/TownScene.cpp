/*
 * Builds the town screen and the stage menu under the story window and ties both to the story map.
 * The layout functions create the scene objects, store references to them in the menus' fields and
 * hook buttons to menu methods, so the menus find their texts and pictures ready to fill.
 * WireTownsAndStages needs finished menus: it hands over the levels' towns, turns authored stage
 * spots into hidden templates and fills the story map's callbacks. PlaceStageSpots later copies
 * the current level's templates onto the map, by default through one of those callbacks.
 */
#include "map/TownScene.h"

#include <string>

#include "battle/CampBattleOverMenu.h"
#include "castle/CastleLayout.h"
#include "core/Helpers.h"
#include "core/Palette.h"
#include "core/PlayAnim.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "map/CampModeMenu.h"
#include "map/CustomMapLoader.h"
#include "map/MapMode.h"
#include "map/MapMovementController.h"
#include "map/StoryMap.h"
#include "map/TownMenu.h"
#include "platform/Collider2D.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
const Color parchment = palette::sand;
const Color board = Color::FromBytes(0x5b, 0x3a, 0x29);
const Color slotColor = palette::oak;
// Compared with the story map's battleType below, so that repeat rewards go to the result screen
// after a battle of this type alone.
constexpr int stageBattle = 1;

// Writes the words at once, so the label has text even when there is no language object to bind it
// to; with one, the binding is added on top. Returns the label so that callers can set its colour
// in the same statement.
Text& Bound(Text& label, SaveLoad& sl, const LangTexts& words) {
    label.text = CurrentText(words);
    if (sl.language) sl.language->Bind(label, words);
    return label;
}

// A framed square: a dark edge around a coloured inside.
Image& Framed(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Color inside) {
    // The inside is a child 6 units smaller in both directions, which leaves a rim 3 wide: a frame
    // of 84 by 84 holds an inside of 78 by 78. The edge is returned, so callers hang further
    // content on the outer object and hide or move the whole frame with it.
    Image& edge = PictureAt(parent, name, position, size, "");
    edge.color = palette::ink;
    PictureAt(edge.object(), "Inside", {}, {size.x - 6.f, size.y - 6.f}, "").color = inside;
    return edge;
}

// One side quest's row of the board: goal, kind and target, progress, reward and the hand-in button.
void LayOutQuestRow(TownMenu& menu, SaveLoad& sl, SceneObject& quests, int k) {
    // Rows are 150 high and 168 apart, which leaves a gap of 18: row 0 sits at y 112 and row 1 at
    // -56. A third row would land at -224, on top of the board's buttons at -210, so a higher
    // questLimit needs a new layout.
    const float y = 112.f - 168.f * static_cast<float>(k);
    Image& row = Framed(quests, "Quest" + std::to_string(k), {0.f, y}, {440.f, 150.f}, parchment);
    SceneObject& r = row.object();
    Bound(Label(r, "GoalLabel", {-160.f, 60.f}, {120.f, 22.f}, "", 14), sl, Language::goal).color = palette::ink;
    Bound(Label(r, "TypeLabel", {-40.f, 60.f}, {140.f, 22.f}, "", 14), sl, Language::questType).color = palette::ink;
    Framed(r, "GoalFrame", {-160.f, 5.f}, {84.f, 84.f}, slotColor);
    // This list and the other per-quest lists filled below are parallel: entry k of each belongs
    // to quest k. That holds because each row appends exactly once to each list and the rows are
    // laid out in ascending order.
    menu.questImages.push_back(&PictureAt(r, "Goal", {-160.f, 5.f}, {68.f, 68.f}, ""));
    Text& info = Label(r, "Info", {-40.f, 10.f}, {140.f, 70.f}, "", 20);
    info.color = palette::ink;
    menu.questInfos.push_back(&info);
    Text& amount = Label(r, "Amount", {-160.f, -57.f}, {120.f, 26.f}, "", 18);
    amount.color = info.color;
    menu.questGoalAmts.push_back(&amount);
    Text& rewardLabel = Bound(Label(r, "RewardLabel", {90.f, 50.f}, {120.f, 24.f}, "", 16), sl, Language::reward);
    rewardLabel.color = info.color;
    Framed(r, "RewardFrame", {90.f, 0.f}, {64.f, 64.f}, slotColor);
    menu.questRewardImages.push_back(&PictureAt(r, "Reward", {90.f, 0.f}, {52.f, 52.f}, ""));
    Button& accept = TextButton(r, "AcceptButton", {170.f, -45.f}, {80.f, 40.f}, "", sl.language.get(), &Language::accept);
    // The row number is stored with the listener, so the one shared method learns which quest was
    // pressed.
    accept.onClick.Add(&menu, &TownMenu::TownQuestAcceptButton, k, "TownMenu::TownQuestAcceptButton");
    menu.questAcceptButtons.push_back(&accept.object());
}

// Builds the board and its rows. The panel is registered with the menu before the rows, but
// nothing here fills in a quest; the pictures and amounts start empty.
void LayOutQuestBoard(TownMenu& menu, SaveLoad& sl, SceneObject& screen) {
    SceneObject& quests = Panel(screen, "QuestMenu", {0.f, -130.f}, {470.f, 470.f});
    quests.GetComponent<Image>()->color = board;
    menu.questMenu = &quests;
    Bound(Label(quests, "Title", {0.f, 210.f}, {300.f, 30.f}, "", 22), sl, Language::quest);
    // questLimit is read once, here. Changing it afterwards adds no rows, so it must have its
    // final value before the layout runs.
    for (int k = 0; k < menu.questLimit; ++k) LayOutQuestRow(menu, sl, quests, k);
    // A new pair of quests for 2 gems.
    Button& refresh = TextButton(quests, "RefreshButton", {120.f, -210.f}, {150.f, 40.f}, "2");
    refresh.onClick.Add(&menu, &TownMenu::RefreshQuestButton, "TownMenu::RefreshQuestButton");
    PictureAt(refresh.object(), "Gem", {-50.f, 0.f}, {28.f, 28.f}, "castle_gem");
    // The button's own label, the "2" of the price, serves as the gem text, so colouring the gem
    // text colours the price. The gem picture beside it is no Text and doesn't disturb the lookup.
    menu.gemText = refresh.object().GetComponentInChildren<Text>();
    Button& close = TextButton(quests, "CloseButton", {-120.f, -210.f}, {150.f, 40.f}, "", sl.language.get(), &Language::back);
    close.onClick.Add(&menu, &TownMenu::CloseSubMenus, "TownMenu::CloseSubMenus");
}

// Builds four fixed slots with the same parallel lists as the quest board: entry s of each belongs
// to slot s. The passive's marker, the half-price texts and the out-of-stock text start hidden, so
// the menu has to show them when they apply.
void LayOutMerchant(TownMenu& menu, SaveLoad& sl, SceneObject& screen) {
    SceneObject& shop = Panel(screen, "MerchantMenu", {0.f, -130.f}, {470.f, 470.f});
    shop.GetComponent<Image>()->color = board;
    menu.merchantMenu = &shop;
    Bound(Label(shop, "Title", {0.f, 210.f}, {300.f, 30.f}, "", 22), sl, Language::merchant);
    Bound(Label(shop, "Bank", {-190.f, 170.f}, {70.f, 28.f}, "", 18), sl, Language::bank);
    PictureAt(shop, "Coin", {-140.f, 170.f}, {28.f, 28.f}, "castle_coin");
    Text& gold_ = Label(shop, "Gold", {-80.f, 170.f}, {90.f, 28.f}, "", 20);
    gold_.color = palette::gold;
    menu.currGold = &gold_;
    // The leader's merchant passive: goods at half price.
    SceneObject& passive = PictureAt(shop, "PassiveActive", {150.f, 170.f}, {120.f, 30.f}, "").object();
    passive.GetComponent<Image>()->color = palette::teal;
    Label(passive, "Half", {}, {120.f, 30.f}, "-50%", 18).color = palette::lime;
    // The "-50%" label is a child of the marker, so this one switch covers both.
    passive.SetShown(false);
    menu.passiveActive = &passive;
    for (int s = 0; s < 4; ++s) {
        // A grid of two columns and two rows: the remainder of s picks the column, the integer
        // quotient the row. Slot 3 gives column 1 and row 1, so x is -110 + 220 = 110 and y is 63
        // - 170 = -107. Slots of 200 by 160 leave gaps of 20 across and 10 down.
        const Vec2 at{-110.f + 220.f * static_cast<float>(s % 2), 63.f - 170.f * static_cast<float>(s / 2)};
        Image& slot = Framed(shop, "Item" + std::to_string(s), at, {200.f, 160.f}, parchment);
        SceneObject& o = slot.object();
        Framed(o, "Frame", {-50.f, 20.f}, {84.f, 84.f}, slotColor);
        menu.itemImages.push_back(&PictureAt(o, "Picture", {-50.f, 20.f}, {68.f, 68.f}, ""));
        Text& quantity = Label(o, "Quantity", {30.f, 40.f}, {70.f, 30.f}, "", 22);
        quantity.color = palette::ink;
        menu.itemQuantity.push_back(&quantity);
        PictureAt(o, "Coin", {10.f, 0.f}, {22.f, 22.f}, "castle_coin");
        Text& price = Label(o, "Price", {55.f, 0.f}, {70.f, 26.f}, "", 18);
        price.color = quantity.color;
        menu.itemPrices.push_back(&price);
        // Takes the same place and size as the normal price, so the two would overlap if both had
        // text and were shown.
        Text& half = Label(o, "HalfOff", {55.f, 0.f}, {70.f, 26.f}, "", 18);
        half.color = palette::teal;
        half.object().SetShown(false);
        menu.halfOffTexts.push_back(&half);
        Button& buy = TextButton(o, "BuyButton", {0.f, -55.f}, {150.f, 36.f}, "", sl.language.get(), &Language::buy);
        buy.onClick.Add(&menu, &TownMenu::PurchaseItemButton, s, "TownMenu::PurchaseItemButton");
        // The outer frame is registered, so hiding this one object takes the picture, the price
        // and the buy button of the slot with it.
        menu.itemParents.push_back(&o);
    }
    Text& out = Bound(Label(shop, "OutOfStock", {0.f, -30.f}, {400.f, 40.f}, "", 26), sl, Language::outOfStock);
    out.object().SetShown(false);
    menu.outOfStockText = &out.object();
    Button& close = TextButton(shop, "CloseButton", {0.f, -210.f}, {150.f, 40.f}, "", sl.language.get(), &Language::back);
    close.onClick.Add(&menu, &TownMenu::CloseSubMenus, "TownMenu::CloseSubMenus");
}

// One of the town's three tiles under its square: a picture over its label.
Button& TownTile(SceneObject& parent, const char* name, float x, const Picture& picture, SaveLoad& sl,
                 const LangTexts& words) {
    // The button goes on the frame's own object, which makes the full 130 by 110 tile the thing to
    // press. The callers place tiles at x -160, 0 and 160, leaving 30 between neighbours.
    Image& tile = Framed(parent, name, {x, 200.f}, {130.f, 110.f}, slotColor);
    PictureAt(tile.object(), "Picture", {0.f, 14.f}, {64.f, 64.f}, picture);
    Bound(Label(tile.object(), "Label", {0.f, -38.f}, {124.f, 26.f}, "", 18), sl, words);
    return tile.object().AddComponent<Button>();
}

// Spot templates: the picture, a contact area for the hero and a walker to put it on its tile.
SceneObject& SpotTemplate(SceneObject& holder, const MapMode& authored, CampModeMenu& stages) {
    // The MapMode is constructed from the authored one, which is const and stays untouched; just
    // the template's component gets the link to the stage menu. The walker is left without a map
    // and tile size here, since those belong to the level being built and are set on each placed
    // copy.
    SceneObject& spot = holder.CreateChild(authored.nickName);
    spot.tag = "Mode";
    auto& look = spot.AddComponent<SpriteRenderer>();
    look.sprite = SpriteOf(authored.modeSprite);
    look.sortingOrder = 1;
    spot.AddComponent<MapMovementController>();
    spot.AddComponent<BoxCollider2D>(Vec2{8.f, 8.f});
    spot.AddComponent<MapMode>(authored).cmm = &stages;
    return spot;
}
}  // namespace

// Creates the screen as a child of the story window and fills the TownMenu's references. The save
// and helper are set first, then the visible parts; the quest board and the merchant are laid out
// last, after the tiles that open them. The towns themselves arrive later, in WireTownsAndStages.
TownMenu& LayOutTownMenu(StoryMap& story, SaveLoad& sl) {
    SceneObject& screen = Panel(story.object(), "TownMenu", {0.f, 0.f}, {500.f, 900.f});
    screen.GetComponent<Image>()->color = palette::slate;
    auto& menu = screen.AddComponent<TownMenu>();
    menu.sl = &sl;
    menu.helper = sl.helper;
    Image& square = PictureAt(screen, "Square", {0.f, 340.f}, {480.f, 210.f}, "town_square");
    square.blocksPointer = false;
    Image& banner = PictureAt(square.object(), "Banner", {0.f, -70.f}, {300.f, 44.f}, "");
    banner.color = board;
    Text& name = Label(banner.object(), "TownName", {}, {290.f, 40.f}, "", 26);
    name.color = palette::gold;
    menu.townNameText = &name;
    Button& taxes = TownTile(screen, "TaxButton", -160.f, "town_bag", sl, Language::taxes);
    taxes.onClick.Add(&menu, &TownMenu::OnTownTaxesButton, "TownMenu::OnTownTaxesButton");
    menu.taxButton = &taxes.object();
    // The coin that spins over the bag when the taxes come in.
    Image& coin = PictureAt(taxes.object(), "GoldGain", {40.f, 30.f}, {36.f, 36.f}, "fx_coin");
    // The coin lies over the tax button, so it must let the pointer through or it would take
    // presses meant for the button.
    coin.blocksPointer = false;
    PlayAnim& spin = coin.object().AddComponent<PlayAnim>();
    spin.anims = SpriteSets::Load("fx_coin").frames;
    // Together with the hidden start this makes the coin a one-shot effect: it is shown to play
    // and goes away again when the frames run out.
    spin.deactivateOnEnd = true;
    coin.object().SetShown(false);
    menu.goldGain = &spin;
    TownTile(screen, "QuestButton", 0.f, "town_board", sl, Language::quest)
        .onClick.Add(&menu, &TownMenu::OnTownQuestMenuButton, "TownMenu::OnTownQuestMenuButton");
    TownTile(screen, "MerchantButton", 160.f, "town_stall", sl, Language::merchant)
        .onClick.Add(&menu, &TownMenu::OpenMerchantMenu, "TownMenu::OpenMerchantMenu");
    LayOutQuestBoard(menu, sl, screen);
    LayOutMerchant(menu, sl, screen);
    Button& leave = TextButton(screen, "ExitButton", {0.f, -410.f}, {200.f, 50.f}, "", sl.language.get(), &Language::leave);
    leave.onClick.Add(&story, &StoryMap::ExitTown, "StoryMap::ExitTown");
    return menu;
}

// Builds the stage menu with both of its faces in one go: the view for stages and the view for
// repeat battles share one spot, and the menu switches between them through the lists filled here.
CampModeMenu& LayOutCampModeMenu(StoryMap& story, SaveLoad& sl) {
    SceneObject& screen = Panel(story.object(), "CampModeMenu", {0.f, 40.f}, {480.f, 640.f});
    auto& menu = screen.AddComponent<CampModeMenu>();
    menu.sl = &sl;
    menu.sm = &story;
    Image& title = PictureAt(screen, "TitleBar", {0.f, 285.f}, {440.f, 50.f}, "");
    title.color = board;
    Text& name = Label(title.object(), "Title", {}, {430.f, 44.f}, "", 26);
    name.color = palette::gold;
    menu.campModeTitle = &name;
    Framed(screen, "PictureFrame", {0.f, 180.f}, {140.f, 140.f}, slotColor);
    menu.campModeImage = &PictureAt(screen, "Picture", {0.f, 180.f}, {112.f, 112.f}, "");
    // The stage's three monsters on a strip of grass.
    Framed(screen, "Field", {0.f, 30.f}, {440.f, 130.f}, palette::green);
    for (int k = 0; k < 3; ++k)
        menu.monsters.push_back(&PictureAt(screen, ("Monster" + std::to_string(k)).c_str(),
                                           {-140.f + 140.f * static_cast<float>(k), 30.f}, {96.f, 96.f}, ""));
    SceneObject& stageView = UiChild(screen, "StageView", {0.5f, 0.5f}, {-110.f, -70.f}, {200.f, 40.f});
    Bound(Label(stageView, "Stages", {-40.f, 0.f}, {100.f, 34.f}, "", 18), sl, Language::stages);
    // The order of the three entries added to modeInfo is what identifies them: 0 is the stage
    // count, 1 the powers, 2 the repeats. Inserting a label between them would shift the later
    // indices.
    menu.modeInfo.push_back(&Label(stageView, "StageCount", {60.f, 0.f}, {90.f, 34.f}, "", 22));
    SceneObject& power = UiChild(screen, "PowerView", {0.5f, 0.5f}, {110.f, -70.f}, {200.f, 40.f});
    Bound(Label(power, "Power", {-50.f, 0.f}, {90.f, 34.f}, "", 18), sl, Language::power);
    menu.modeInfo.push_back(&Label(power, "Powers", {50.f, 0.f}, {130.f, 34.f}, "", 20));
    // Has the same position and size as StageView, so the two are alternatives and this one starts
    // hidden.
    SceneObject& repeatView = UiChild(screen, "RepeatView", {0.5f, 0.5f}, {-110.f, -70.f}, {200.f, 40.f});
    Bound(Label(repeatView, "Battles", {-40.f, 0.f}, {100.f, 34.f}, "", 18), sl, Language::battle);
    menu.modeInfo.push_back(&Label(repeatView, "Repeats", {60.f, 0.f}, {90.f, 34.f}, "", 22));
    repeatView.SetShown(false);
    // Index 0 is the stage view and index 1 the repeat view.
    menu.stageTriesLeftObjects = {&stageView, &repeatView};
    SceneObject& rewards = UiChild(screen, "RepeatItems", {0.5f, 0.5f}, {0.f, -140.f}, {300.f, 70.f});
    for (int k = 0; k < 3; ++k) {
        const float x = -90.f + 90.f * static_cast<float>(k);
        Framed(rewards, "Frame" + std::to_string(k), {x, 0.f}, {70.f, 70.f}, slotColor);
        menu.repeatItems.push_back(&PictureAt(rewards, "Item" + std::to_string(k), {x, 0.f}, {56.f, 56.f}, ""));
    }
    menu.repeatItemHolder = &rewards;
    Button& battle = TextButton(screen, "BattleButton", {0.f, -230.f}, {200.f, 56.f}, "");
    battle.onClick.Add(&menu, &CampModeMenu::BattleButton, "CampModeMenu::BattleButton");
    menu.battleButton = &battle.object();
    // TextButton made the label with empty text; the menu keeps a reference because the wording is
    // left to it.
    menu.battleButtonText = battle.object().GetComponentInChildren<Text>();
    menu.battleButtonText->fontSize = 24;
    Text& price = Label(screen, "GemAmount", {185.f, -230.f}, {90.f, 30.f}, "", 20);
    PictureAt(price.object(), "Gem", {-52.f, 0.f}, {26.f, 26.f}, "castle_gem");
    // The gem picture is a child of the price, so both appear and vanish together.
    price.object().SetShown(false);
    menu.gemAmount = &price;
    Button& close = TextButton(screen, "CloseButton", {200.f, 285.f}, {44.f, 44.f}, "X");
    close.onClick.Add(&menu, &CampModeMenu::CloseCampModeMenu, "CampModeMenu::CloseCampModeMenu");
    return menu;
}

// Runs once the menus exist. The callbacks hold references by value, not the function's
// parameters, and test them on each call, so they do nothing when a menu or the map is gone.
void WireTownsAndStages(StoryMap& story, TownMenu& towns, CampModeMenu& stages, const StoryLevels& levels,
                        CampBattleOverMenu* results) {
    towns.townList = levels.towns;
    if (towns.sl) towns.sl->townRef = &towns;
    story.townMenu = &towns;
    story.cmm = &stages;
    SceneObject& holder = story.object().CreateChild("StageSpotTemplates");
    // The templates are never meant to be seen themselves; hiding the holder covers all of them.
    holder.SetShown(false);
    // The level number is used directly as an index into storyMaps without a range check, so it
    // must name an existing level. What goes into campModes is the template's component, which is
    // why PlaceStageSpots can clone its object.
    for (const auto& [level, authored] : levels.stageSpots)
        levels.storyMaps[static_cast<size_t>(level)]->campModes.push_back(
            SpotTemplate(holder, *authored, stages).GetComponent<MapMode>());
    Ref<TownMenu> town = &towns;
    Ref<CampModeMenu> menu = &stages;
    Ref<StoryMap> map = &story;
    // The party stays put while the town is open; leaving the town lets it walk on.
    story.seams.openTownMenu = [town, map](int id) {
        if (map) map->TogglePlayerMovement(false);
        if (town) town->OpenTownMenu(id);
    };
    story.seams.countTownKills = [town](const std::vector<int>& ids) {
        if (town) town->CountKills(ids);
    };
    story.seams.stageBattleWon = [menu] {
        if (menu) menu->StageBattleWon();
    };
    story.seams.stageMenuShown = [menu] { return menu && menu->object().shownSelf(); };
    story.seams.hideStageMenu = [menu] {
        if (menu) menu->object().SetShown(false);
    };
    // A callback that is already set is kept, and then the stage spots are placed only if that
    // callback does it.
    if (!story.seams.questSetUp)
        story.seams.questSetUp = [map] {
            if (map) PlaceStageSpots(*map);
        };
    if (results)
        results->stageRepeatItems = [map, menu]() -> const std::vector<std::shared_ptr<Item>>* {
            // Null tells the result screen there is nothing to show: the battle was of another
            // type, no mode is chosen, or the mode isn't completed yet. Otherwise it gets a
            // pointer to the mode's own list, not a copy, valid only while the mode lives.
            if (!map || !menu || map->battleType != stageBattle || !menu->mode || !menu->mode->HasCompleted())
                return nullptr;
            return &menu->mode->repeatItems;
        };
}

void PlaceStageSpots(StoryMap& story) {
    const CustomMap* level = story.CurrentLevel();
    if (!level || !story.mapContainer) return;
    for (const Ref<MapMode>& authored : level->campModes) {
        // A completed spot is skipped only if it is marked for removal; one without that mark is
        // placed again, so it can be revisited.
        if (!authored || (authored->removeAfterComplete && authored->HasCompleted())) continue;
        SceneObject* copy = Instantiate(authored->object(), story.mapContainer.get(), std::nullopt);
        copy->name = "CampMode";
        // Lets the copy lead back to the level's entry, which outlasts this build of the map.
        copy->GetComponent<MapMode>()->original = authored;
        // Registered with the story map's other summoned actors, so the copy is known to the map
        // that holds it.
        story.summonedActors.push_back(copy);
        if (auto* walker = copy->GetComponent<MapMovementController>()) {
            // Map and tile size come before MoveTo, which needs them to turn the spawn tile into a
            // place on this level.
            walker->map = story.map;
            walker->tileSize = story.tileSize;
            walker->MoveTo(authored->spawnTile, false);
        }
        // Shown last, so the spot doesn't appear before it stands on its tile.
        copy->SetShown(true);
    }
}
