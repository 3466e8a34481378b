#include "map/MapScene.h"

#include <stdexcept>
#include <string>

#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "castle/CastleWindow.h"
#include "castle/TavernMenu.h"
#include "core/CoreScene.h"
#include "core/GameWindow.h"
#include "core/Helpers.h"
#include "core/Palette.h"
#include "core/PlayAnim.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/StoryWindow.h"
#include "core/TouchManager.h"
#include "core/WindowManager.h"
#include "map/CustomMapLoader.h"
#include "map/DungeonMenu.h"
#include "map/DungeonTopUI.h"
#include "map/ItemChoices.h"
#include "map/Dungeon_HeroChoice.h"
#include "map/HeroChoiceScene.h"
#include "map/MapEnemy.h"
#include "map/MapItem.h"
#include "map/MapMovementController.h"
#include "map/MoveCamera.h"
#include "map/MoveInput.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "map/StoryMapScene.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "text/Language.h"
#include "platform/SpriteRenderer.h"

namespace {

const Color night = palette::ink;
constexpr int oreBands = 5;  // one ore find per band of ten floors, down to floor 49
constexpr int bandOres[oreBands] = {5, 5, 27, 28, 29};  // iron, then silver, gold and mythril deeper down
const Color arrow = Color::White().WithAlpha(0.8f);  // the map shows through a little

// The four arrows, a cross in the lower right corner: each walks the hero while it is held.
SceneObject& LayOutMoveButtons(SceneObject& window, MoveInput& input) {
    SceneObject& pad = UiChild(window, "MoveButtons", {1.f, 0.f}, {-110.f, 110.f}, {180.f, 180.f});
    struct Arrow {
        const char* name;
        Vec2 at;
        int dir;  // 0 left, 1 right, 2 down, 3 up
    };
    for (const Arrow& a : {Arrow{"LeftButton", {-60.f, 0.f}, 0}, Arrow{"RightButton", {60.f, 0.f}, 1},
                           Arrow{"DownButton", {0.f, -60.f}, 2}, Arrow{"UpButton", {0.f, 60.f}, 3}}) {
        Image& image = UiImage(pad, a.name, {0.5f, 0.5f}, a.at, {56.f, 56.f}, arrow);
        image.sprite = SpriteOf("ui_move#" + std::to_string(a.dir));  // frames in the order of the directions
        auto& button = image.object().AddComponent<Button>();
        button.onPointerDown.Add(&input, &MoveInput::MoveHero, a.dir);
        button.onPointerUp.Add(&input, &MoveInput::MoveReleased);
    }
    return pad;
}

const Color panel = palette::slate.WithAlpha(0.95f);
const Color itemPanel = palette::deepSea;
const Color buttonColor = palette::steel;
const Color barBack = palette::ink;
const Color magicBlue = palette::sky;
constexpr int topBarLayer = 7;  // below the message and dialogue windows, whose guide explains the open bar, and the farm

// A panel over the floor, hidden until the dungeon shows it.
SceneObject& FloorPanel(SceneObject& window, const char* name, float height) {
    Image& back = UiImage(window, name, {0.5f, 0.5f}, {0.f, 40.f}, {440.f, height}, panel);
    back.object().SetShown(false);
    return back.object();
}

// A labelled button of a panel calling a handler of the dungeon.
template <class... A>
SceneObject& PanelButton(SceneObject& parent, const char* name, const LangTexts& label, Vec2 at,
                         RandomMapTest& dungeon, void (RandomMapTest::*handler)(A...), A... argument) {
    Image& image = UiImage(parent, name, {0.5f, 0.f}, at, {180.f, 56.f}, buttonColor);
    Text& text = UiText(image.object(), "Label", {0.5f, 0.5f}, {0.f, 0.f}, {170.f, 48.f}, 20);
    if (dungeon.sl && dungeon.sl->language) dungeon.sl->language->Bind(text, label);
    image.object().AddComponent<Button>().onClick.Add(&dungeon, handler, argument...);
    return image.object();
}

// The stairs: the run's gold, the next floor, a note, and descend, stay or go home.
void LayOutStairsPanel(SceneObject& window, RandomMapTest& dungeon) {
    SceneObject& menu = FloorPanel(window, "DescendMenu", 320.f);
    dungeon.descendMenu = &menu;
    dungeon.descendMenuGoldText = &UiText(menu, "Gold", {0.5f, 1.f}, {0.f, -40.f}, {400.f, 40.f}, 24);
    dungeon.descendMenuNextLevelText = &UiText(menu, "NextLevel", {0.5f, 1.f}, {0.f, -90.f}, {400.f, 40.f}, 24);
    dungeon.descendInfo = &UiText(menu, "Info", {0.5f, 1.f}, {0.f, -150.f}, {400.f, 70.f}, 18);
    dungeon.descendToNextButton = &PanelButton(menu, "DescendButton", Language::descend, {-100.f, 110.f}, dungeon,
                                               &RandomMapTest::DescendToNextLevel, false);
    PanelButton(menu, "CastleButton", Language::castle, {100.f, 110.f}, dungeon, &RandomMapTest::DescendToNextLevel,
                true);
    PanelButton(menu, "StayButton", Language::back, {0.f, 40.f}, dungeon, &RandomMapTest::OnStayInLevelButton);
}

// The checkpoint boss: its floor, its picture, the party's power against its own, fight or stay.
void LayOutBossPanel(SceneObject& window, RandomMapTest& dungeon) {
    SceneObject& menu = FloorPanel(window, "BossBattleMenu", 360.f);
    dungeon.bossBattleMenu = &menu;
    dungeon.stageNumText = &UiText(menu, "Stage", {0.5f, 1.f}, {0.f, -40.f}, {400.f, 40.f}, 28);
    dungeon.bossImage = &UiImage(menu, "Boss", {0.5f, 1.f}, {0.f, -130.f}, {112.f, 112.f}, Color::White());
    dungeon.battlePowerText = &UiText(menu, "Power", {0.5f, 1.f}, {0.f, -220.f}, {400.f, 40.f}, 24);
    PanelButton(menu, "FightButton", Language::descend, {-100.f, 50.f}, dungeon,
                &RandomMapTest::BossDescendBattleButton);
    PanelButton(menu, "StayButton", Language::back, {100.f, 50.f}, dungeon, &RandomMapTest::StayOnLevelButton);
}

// The wisp's price, heal or leave.
void LayOutWispPanel(SceneObject& window, RandomMapTest& dungeon) {
    SceneObject& menu = FloorPanel(window, "WispMenu", 220.f);
    dungeon.wispMenu = &menu;
    dungeon.wispGoldText = &UiText(menu, "Gold", {0.5f, 1.f}, {0.f, -50.f}, {400.f, 40.f}, 24);
    PanelButton(menu, "HealButton", Language::heal, {-100.f, 40.f}, dungeon, &RandomMapTest::OnWispButtons, true);
    PanelButton(menu, "LeaveButton", Language::leave, {100.f, 40.f}, dungeon, &RandomMapTest::OnWispButtons, false);
}

// The dungeon's battles in the battle window over the floor; the window closes and lets go of its handler at the
// end, and the dungeon continues from the result.
RandomMapTest::BattleStarter DungeonBattles(RandomMapTest& dungeon, BattleWindow& battle) {
    Ref<RandomMapTest> run = &dungeon;
    Ref<BattleWindow> window = &battle;
    return [run, window](RandomMapTest::ActorList party, RandomMapTest::ActorList monsters, int landType,
                         std::vector<int> decoTypes) {
        if (!window) return;
        if (WindowManager* manager = GenericWindow::manager.get())
            manager->Open(WindowIndex(Windows::BattleWindow), false);
        auto handler = std::make_shared<int>(0);
        *handler = window->battleOverCallback.Add([run, window, handler](bool playerWin, bool didLevel, bool ran) {
            if (window) {
                window->Close();
                window->battleOverCallback.Remove(*handler);
            }
            if (run) run->BattleOver(playerWin, didLevel, ran);
        });
        window->StartBattle(std::move(party), std::move(monsters), landType, std::move(decoTypes), false);
    };
}

// A label in the current language that follows the player's choice of language.
Text& Worded(Text& label, const LangTexts& words, Language* language) {
    label.text = CurrentText(words);
    label.alignment = TextAnchor::MiddleCenter;
    if (language) language->Bind(label, words);
    return label;
}

// One of a party's three slots in a row: a button framing the hero's picture and level, with its health and
// magic bars under it.
struct HeroSlot {
    Button* button;
    Image* picture;
    Text* level;
    SceneObject* bars;  // the holder of both bars
    SceneObject* health;
    SceneObject* magic;
};

HeroSlot LayOutHeroSlot(SceneObject& parent, int slot, float y) {
    Image& frame = UiImage(parent, "Slot", {0.5f, 1.f}, {-130.f + 130.f * static_cast<float>(slot), y},
                           {100.f, 100.f}, buttonColor);
    SceneObject& bars = UiChild(frame.object(), "Bars", {0.5f, 0.f}, {0.f, -14.f}, {100.f, 20.f});
    Image& avatar = UiImage(frame.object(), "Avatar", {0.5f, 0.5f}, {0.f, 6.f}, {80.f, 80.f}, Color::White());
    // The level's badge is drawn over the hero's feet, where it stays readable.
    Image& badge = UiImage(frame.object(), "LevelBadge", {0.5f, 0.f}, {0.f, 12.f}, {44.f, 22.f}, barBack);
    Text& level = UiLabel(badge.object(), "Level", {0.5f, 0.5f}, {}, {44.f, 22.f}, "", 18);
    return {&frame.object().AddComponent<Button>(),
            &avatar,
            &level,
            &bars,
            &UiBar(bars, "HealthBar", {0.f, 5.f}, {100.f, 8.f}, barBack, Helpers::green),
            &UiBar(bars, "MagicBar", {0.f, -5.f}, {100.f, 6.f}, barBack, magicBlue)};
}

// A kind button of the use-item panel: a picture and its word.
SceneObject& KindButton(SceneObject& parent, const char* name, Vec2 at, const char* picture, const LangTexts& word,
                        Language* language) {
    Image& button = UiImage(parent, name, {0.5f, 0.5f}, at, {92.f, 80.f}, buttonColor);
    UiImage(button.object(), "Icon", {0.5f, 1.f}, {0.f, -24.f}, {36.f, 36.f}, Color::White()).sprite = SpriteOf(picture);
    Worded(UiText(button.object(), "Label", {0.5f, 0.f}, {0.f, 14.f}, {90.f, 24.f}, 14), word, language);
    return button.object();
}

// The use-item panel of a hero over the lower half of the open bar: the story map's four kinds or the dungeon's
// torch, and the list of potions of one kind with the hero's stat.
void LayOutUseItemMenu(SceneObject& menu, DungeonTopUI& topBar, Language* language) {
    SceneObject& items = UiImage(menu, "ItemChoiceMenu", {0.5f, 0.f}, {0.f, 8.f}, {420.f, 200.f}, itemPanel).object();
    items.SetShown(false);
    topBar.itemChoiceMenu = &items;
    topBar.storyItemsMenu = &UiChild(items, "StoryItems", {0.5f, 0.5f}, {0.f, 0.f}, {420.f, 200.f});
    struct Kind {
        const char* picture;
        const LangTexts& word;
    };
    const Kind kinds[] = {{"item_potion_red", Language::health}, {"item_potion_blue", Language::magic},
                          {"item_pouch_green", Language::repel}, {"item_feather", Language::revive}};
    for (int kind = 0; kind < 4; ++kind) {
        SceneObject& button = KindButton(*topBar.storyItemsMenu, "KindButton", {-150.f + 100.f * static_cast<float>(kind), 20.f},
                                         kinds[kind].picture, kinds[kind].word, language);
        button.AddComponent<Button>().onClick.Add(&topBar, &DungeonTopUI::ItemButtonChoices, kind);
        topBar.itemMenuButtons.push_back(&button);
    }
    topBar.stepAmtLeft = &UiText(*topBar.storyItemsMenu, "StepsLeft", {0.5f, 0.f}, {0.f, 40.f}, {300.f, 30.f}, 18);
    topBar.dungeonItemsMenu = &UiChild(items, "DungeonItems", {0.5f, 0.5f}, {0.f, 0.f}, {420.f, 200.f});
    SceneObject& torch = KindButton(*topBar.dungeonItemsMenu, "TorchButton", {0.f, 20.f}, "item_torch",
                                    language ? language->torch : Language::back, language);
    torch.AddComponent<Button>().onClick.Add(&topBar, &DungeonTopUI::UseTorchButton);
    topBar.dungItemMenuButtons.push_back(&torch);

    SceneObject& list = UiImage(items, "ChooseItemMenu", {0.5f, 0.5f}, {}, {420.f, 200.f}, itemPanel).object();
    list.SetShown(false);
    topBar.chooseItemMenu = &list;
    topBar.imHeroImage = &UiImage(list, "Hero", {0.f, 1.f}, {26.f, -6.f}, {32.f, 32.f}, Color::White());
    topBar.imHeroStatText = &UiText(list, "Stat", {0.f, 1.f}, {130.f, -7.f}, {160.f, 30.f}, 20);
    topBar.imHeroStatText->alignment = TextAnchor::MiddleLeft;
    Image& sparkle = UiImage(topBar.imHeroImage->object(), "ItemUsed", {0.5f, 0.5f}, {}, {64.f, 64.f}, Color::White());
    sparkle.blocksPointer = false;
    sparkle.object().SetShown(false);
    auto& used = sparkle.object().AddComponent<PlayAnim>();
    used.anims = SpriteSets::Load("fx_spark").frames;
    used.anims.emplace_back();  // the animation hides itself in the step after its last frame
    used.animSpeed = 0.08f;
    used.deactivateOnEnd = true;
    topBar.itemUsedAnim = &used;
    Image& bonus = UiImage(list, "LeaderBonus", {1.f, 1.f}, {-80.f, -8.f}, {28.f, 28.f}, Color::White());
    bonus.sprite = SpriteOf("fx_star");
    bonus.object().SetShown(false);
    topBar.leaderBonusObject = &bonus.object();
    Image& backButton = UiImage(list, "BackButton", {1.f, 1.f}, {-30.f, -6.f}, {48.f, 32.f}, buttonColor);
    backButton.object().AddComponent<Button>().onClick.Add(&topBar, &DungeonTopUI::OnUseItemMenuBackButton);
    UiLabel(backButton.object(), "X", {0.5f, 0.5f}, {}, {48.f, 32.f}, "X", 20);
    // Two rows of potions fit under the header row (hero, stat, back).
    topBar.itemChoiceParent = &UiChild(list, "Potions", {0.f, 1.f}, {14.f, -42.f}, {400.f, 150.f});
    // The template of a potion slot, kept hidden beside the list; copies go in the potion rows, five to a row.
    Image& slot = UiImage(list, "PotionSlot", {0.f, 1.f}, {}, {68.f, 70.f}, buttonColor);
    slot.object().SetShown(false);
    auto& choice = slot.object().AddComponent<ItemChoices>();
    choice.itemImage = &UiImage(slot.object(), "Icon", {0.5f, 1.f}, {0.f, -4.f}, {32.f, 32.f}, Color::White());
    // Under the icon, each inside the slot: what the potion gives, then how many are held, at the font's own size.
    choice.itemAmount = &UiLabel(slot.object(), "Amount", {0.5f, 0.f}, {0.f, 18.f}, {66.f, 16.f}, "", 14);
    choice.itemQtyText = &UiLabel(slot.object(), "Quantity", {0.5f, 0.f}, {0.f, 2.f}, {66.f, 16.f}, "", 16);
    slot.object().AddComponent<Button>().onClick.Add(&choice, &ItemChoices::UseItemButton);
    topBar.itemChoicePrefab = &slot.object();
}

}  // namespace

// A template of a walking object of the floor (the wisp, an ore find), kept under a hidden holder.
SceneObject& FloorTemplate(SceneObject& holder, const std::string& name, const std::string& sprite) {
    SceneObject& prefab = holder.CreateChild(name);
    auto& look = prefab.AddComponent<SpriteRenderer>();
    look.sprite = SpriteSets::Load(sprite)[0];
    look.sortingOrder = 1;
    prefab.AddComponent<MapMovementController>();
    return prefab;
}

RandomMapTest& LayOutGameWindow(SceneAssembly& scene) {
    GameWindow& window = scene.AddWindow<GameWindow>(Windows::GameWindow);
    SceneObject& object = window.object();
    RandomMapTest& dungeon = object.AddComponent<RandomMapTest>();
    dungeon.sl = scene.core.saveLoad;
    dungeon.mapContainer = &scene.TopLevel("DungeonContainer");
    auto& input = object.AddComponent<MoveInput>();
    dungeon.moveInput = &input;
    dungeon.moveButtons = &LayOutMoveButtons(object, input);
    if (Helpers* helper = scene.core.helpers) dungeon.exteriorClouds = helper->exteriorClouds;
    LayOutStairsPanel(object, dungeon);
    LayOutBossPanel(object, dungeon);
    LayOutWispPanel(object, dungeon);
    SceneObject& templates = scene.TopLevel("DungeonTemplates");
    templates.SetShown(false);
    SceneObject& wisp = FloorTemplate(templates, "Wisp", "dungeon_wisp");
    wisp.tag = "NPC";  // the figure's touch opens its offer
    wisp.AddComponent<BoxCollider2D>(Vec2{8.f, 8.f});
    auto& drifting = wisp.AddComponent<MapEnemy>();
    drifting.nickNames = {"Wisp"};
    // It wanders the floor a tile at a time, held still while a battle or its own offer is open.
    drifting.moveController = wisp.GetComponent<MapMovementController>();
    drifting.verticalMove = drifting.horizontalMove = true;
    dungeon.mapMonsters.push_back(&wisp);
    for (int band = 0; band < oreBands; ++band) {
        SceneObject& ore = FloorTemplate(templates, "Ore " + std::to_string(band), "dungeon_ore_" + std::to_string(band));
        // A find that pays one ore of its band once.
        ore.tag = "MapItem";
        ore.AddComponent<BoxCollider2D>(Vec2{8.f, 8.f});
        auto& find = ore.AddComponent<MapItem>();
        find.mapItemType = 1;
        find.itemToGive = bandOres[band];
        dungeon.mapItems.push_back(&ore);
    }
    return dungeon;
}

namespace {

// The open top bar's Recall: home to the castle, the run left as it is, the guide's "Recall button".
void LayOutExitMapButton(DungeonTopUI& topBar, DungeonMenu& picker, Language* language) {
    Image& home = UiImage(*topBar.UIMenu, "ExitMapButton", {0.f, 1.f}, {60.f, -40.f}, {96.f, 44.f}, buttonColor);
    Worded(UiText(home.object(), "Label", {0.5f, 0.5f}, {}, {92.f, 40.f}, 18), Language::recall, language);
    home.object().AddComponent<Button>().onClick.Add(&picker, &DungeonMenu::CloseDungeonToCastle,
                                                     "DungeonMenu::CloseDungeonToCastle");
    topBar.exitMapButton = &home.object();
}

}  // namespace

void WireDungeon(RandomMapTest& dungeon, StoryMap& story, DungeonTopUI* topBar, BattleWindow* battle,
                 std::vector<std::shared_ptr<Actor>> bosses) {
    if (battle) dungeon.battleStarter = DungeonBattles(dungeon, *battle);
    dungeon.mainCam = story.mainCam;
    dungeon.cameraFollow = story.cameraFollow;
    dungeon.tm = story.tm;
    dungeon.topUI = topBar;
    if (topBar) {
        topBar->rmt = &dungeon;
        topBar->sm = &story;
        if (battle) battle->bom->topUI = topBar;
    }
    dungeon.checkPointBosses = std::move(bosses);
    if (dungeon.sl && dungeon.sl->cw && dungeon.sl->cw->dungeonMenu) {
        DungeonMenu& picker = *dungeon.sl->cw->dungeonMenu;
        picker.sm = &story;
        if (topBar) {
            picker.dungeonTopUI = &topBar->object();
            picker.dungeonTopUIMenu = topBar->UIMenu;
            LayOutExitMapButton(*topBar, picker, dungeon.sl->language.get());
        }
        LayOutPartyPicker(picker, *dungeon.sl);
    }
}

namespace {

// The resume panel of a run under way, over the picker: the map, its floor or chapter, the gold and the faces of
// the party out, "Load" or "New"; and the confirmation of starting over with the gold that would be kept.
void LayOutResumePanel(DungeonMenu& picker, SaveLoad& sl) {
    if (!picker.loadLastDungeonMenu) return;
    Language* language = sl.language.get();
    const auto label = [language](Text& text, const LangTexts& words) { Worded(text, words, language); };
    SceneObject& resume = *picker.loadLastDungeonMenu;
    UiImage(resume, "Panel", {0.5f, 0.5f}, {0.f, 40.f}, {440.f, 420.f}, itemPanel);
    label(UiText(resume, "Question", {0.5f, 0.5f}, {0.f, 210.f}, {420.f, 40.f}, 22), Language::newOrLoad);
    picker.title = &UiLabel(resume, "MapTitle", {0.5f, 0.5f}, {0.f, 160.f}, {400.f, 40.f}, "", 26);
    picker.levelText = &UiText(resume, "LevelText", {0.5f, 0.5f}, {-50.f, 110.f}, {200.f, 36.f}, 22);
    picker.levelText->alignment = TextAnchor::MiddleRight;
    picker.levelAmount = &UiText(resume, "LevelAmount", {0.5f, 0.5f}, {110.f, 110.f}, {120.f, 36.f}, 22);
    picker.levelAmount->alignment = TextAnchor::MiddleLeft;
    UiImage(resume, "Coin", {0.5f, 0.5f}, {-60.f, 60.f}, {32.f, 32.f}, Color::White()).sprite = SpriteOf("fx_coin");
    picker.goldAmount = &UiText(resume, "Gold", {0.5f, 0.5f}, {40.f, 60.f}, {160.f, 36.f}, 22);
    picker.goldAmount->alignment = TextAnchor::MiddleLeft;
    for (int i = 0; i < 3; ++i) {
        Image& face = UiImage(resume, "Face", {0.5f, 0.5f}, {-110.f + 110.f * static_cast<float>(i), -30.f}, {80.f, 80.f},
                              Color::White());
        face.object().SetShown(false);
        picker.heroFaces.push_back(&face);
    }
    const auto button = [&](SceneObject& parent, const char* name, Vec2 at, const LangTexts& words) -> Button& {
        Image& image = UiImage(parent, name, {0.5f, 0.5f}, at, {180.f, 56.f}, buttonColor);
        label(UiText(image.object(), "Label", {0.5f, 0.5f}, {}, {170.f, 48.f}, 20), words);
        return image.object().AddComponent<Button>();
    };
    if (picker.cw)
        button(resume, "LoadButton", {-100.f, -130.f}, Language::load)
            .onClick.Add(picker.cw.get(), &CastleWindow::LoadLastDungeon, "CastleWindow::LoadLastDungeon");
    button(resume, "NewButton", {100.f, -130.f}, Language::new_word)
        .onClick.Add(&picker, &DungeonMenu::OpenLoadLastDungeonConfirmMenu, "DungeonMenu::OpenLoadLastDungeonConfirmMenu");

    SceneObject& confirm = UiImage(resume, "ConfirmNewMapMenu", {0.5f, 0.5f}, {0.f, 40.f}, {420.f, 260.f}, panel).object();
    confirm.SetShown(false);
    picker.confirmNewMapMenu = &confirm;
    label(UiText(confirm, "Question", {0.5f, 0.5f}, {0.f, 70.f}, {400.f, 60.f}, 20), Language::loseHalfGold);
    UiImage(confirm, "Coin", {0.5f, 0.5f}, {-50.f, 10.f}, {32.f, 32.f}, Color::White()).sprite = SpriteOf("fx_coin");
    picker.halfGoldAmount = &UiText(confirm, "Gold", {0.5f, 0.5f}, {40.f, 10.f}, {140.f, 36.f}, 22);
    picker.halfGoldAmount->alignment = TextAnchor::MiddleLeft;
    button(confirm, "YesButton", {-100.f, -70.f}, Language::confirm)
        .onClick.Add(&picker, &DungeonMenu::StartNewMapOpenHeroSelection, "DungeonMenu::StartNewMapOpenHeroSelection");
    button(confirm, "NoButton", {100.f, -70.f}, Language::back)
        .onClick.Add(&picker, &DungeonMenu::CloseConfirmLoadLastMenu, "DungeonMenu::CloseConfirmLoadLastMenu");
}

// The start-floor menu of the dungeon, over the picker once the floor-10 boss is beaten today: floor 1, and the
// floor after each beaten check-point boss (its button shown by the picker while that boss stands beaten).
void LayOutStartFloorMenu(DungeonMenu& picker, SaveLoad& sl) {
    if (!picker.dungTeleportMenu || !picker.cw) return;
    SceneObject& menu = *picker.dungTeleportMenu;
    UiImage(menu, "Panel", {0.5f, 0.5f}, {0.f, 40.f}, {440.f, 300.f}, itemPanel);
    Worded(UiText(menu, "Info", {0.5f, 0.5f}, {0.f, 150.f}, {420.f, 40.f}, 20), Language::dungteleInfo, sl.language.get());
    Worded(UiText(menu, "LevelText", {0.5f, 0.5f}, {0.f, 95.f}, {200.f, 36.f}, 22), Language::level, sl.language.get());
    constexpr int floors[] = {1, 11, 21};
    for (int k = 0; k < 3; ++k) {
        const int floor = floors[k];
        const std::string name = "Floor" + std::to_string(floor) + "Button";
        Image& image = UiImage(menu, name.c_str(), {0.5f, 0.5f}, {-140.f + 140.f * static_cast<float>(k), 20.f}, {120.f, 56.f},
                               buttonColor);
        UiLabel(image.object(), "Label", {0.5f, 0.5f}, {}, {110.f, 48.f}, std::to_string(floor), 22);
        image.object().AddComponent<Button>().onClick.Add(picker.cw.get(), &CastleWindow::TeleportDungeon, floor,
                                                          "CastleWindow::TeleportDungeon");
        if (k > 0) picker.teleportFloorButtons.push_back(&image.object());
    }
}

}  // namespace

void LayOutPartyPicker(DungeonMenu& picker, SaveLoad& sl) {
    picker.sl = &sl;
    SceneObject& page = picker.object();
    for (int slot = 0; slot < 3; ++slot) {
        HeroSlot hero = LayOutHeroSlot(page, slot, -160.f);
        hero.button->onClick.Add(&picker, &DungeonMenu::RemoveHeroAvatar, slot);
        picker.heroAvatars.push_back(hero.picture);
        picker.levelAmounts.push_back(hero.level);
        picker.statBarSets.push_back(hero.bars);
        picker.healthBars.push_back(hero.health);
        picker.mpBars.push_back(hero.magic);
    }
    picker.topTitle = &UiLabel(page, "Title", {0.5f, 1.f}, {0.f, -118.f}, {400.f, 30.f}, "", 22);
    LayOutResumePanel(picker, sl);
    LayOutStartFloorMenu(picker, sl);
    // Closing the picker closes its panels with it.
    if (SceneObject* back = page.FindChild("BackButton"))
        if (Button* button = back->GetComponent<Button>())
            button->onClick.Add(&picker, &DungeonMenu::CloseDungeonMenu, "DungeonMenu::CloseDungeonMenu");
    SceneObject& list = UiChild(page, "HeroButtonList", {0.5f, 0.5f}, {0.f, -60.f}, {480.f, 400.f});
    picker.heroButtonList = &list;
    const HeroButtonLook look{100.f, 72.f, {40.f, 24.f}, 12.f, 16};
    for (int id = 0; id < static_cast<int>(sl.heroActors.size()); ++id) {
        // Four to a row; the list's order is the shown order.
        const Vec2 at{-180.f + 120.f * static_cast<float>(id % 4), -60.f - 120.f * static_cast<float>(id / 4)};
        Dungeon_HeroChoice& choice = LayOutHeroButton(list, sl, id, at, look, buttonColor);
        choice.object().AddComponent<Button>().onClick.Add(&picker, &DungeonMenu::HeroButtons, id);
        picker.heroButtons.push_back(&choice);
    }
    // The resume panel and the start-floor menu lie over the picker, its buttons and its slots.
    for (SceneObject* menu : {picker.loadLastDungeonMenu.get(), picker.dungTeleportMenu.get()})
        if (menu) menu->SetSiblingIndex(static_cast<int>(page.Children().size()) - 1);
}

void CheckDungeonContent(const RandomMapTest& dungeon, const SaveLoad& sl) {
    const int deepest = sl.lowestDungLevel;
    std::string gap;
    // A floor's battles read its monster and the next one's; a boss guards every tenth floor above the deepest.
    if (static_cast<int>(sl.dungeonMonsterList.size()) < deepest + 2)
        gap = std::to_string(sl.dungeonMonsterList.size()) + " dungeon monsters for floors up to " +
              std::to_string(deepest + 1);
    else if (static_cast<int>(dungeon.checkPointBosses.size()) < (deepest - 1) / 10)
        gap = std::to_string(dungeon.checkPointBosses.size()) + " checkpoint bosses for " +
              std::to_string((deepest - 1) / 10) + " boss floors";
    else if (static_cast<int>(dungeon.mapItems.size()) < deepest / 10 + 1)
        gap = std::to_string(dungeon.mapItems.size()) + " ore finds for " + std::to_string(deepest / 10 + 1) +
              " bands of floors";
    if (!gap.empty()) throw std::runtime_error("the dungeon down to floor " + std::to_string(deepest) + " has " + gap);
}

StoryMap& LayOutStoryWindow(SceneAssembly& scene, const StoryLevels& levels, const RecordSet& records) {
    StoryWindow& window = scene.AddWindow<StoryWindow>(Windows::StoryWindow);
    SceneObject& object = window.object();
    StoryMap& story = object.AddComponent<StoryMap>();
    story.sw = &window;
    story.sl = scene.core.saveLoad;
    story.storyMaps = levels.storyMaps;
    story.mapEnemies = levels.mapEnemies;
    story.mapContainer = &scene.TopLevel("MapContainer");

    SceneObject& view = scene.TopLevel("Main Camera");
    view.SetPosition({0.f, 0.f, -10.f});
    auto& camera = view.AddComponent<Camera>();
    story.mainCam = &camera;
    story.cameraFollow = &view.AddComponent<MoveCamera>();
    story.tm = &scene.TopLevel("TouchManager").AddComponent<TouchManager>();

    Image& shade = UiImage(object, "NightFader", {0.5f, 0.5f}, {0.f, 0.f}, {4000.f, 4000.f}, night);
    shade.object().SetShown(false);
    story.nightFader = &shade;
    Image& fader = UiImage(object, "Fader", {0.5f, 0.5f}, {0.f, 0.f}, {4000.f, 4000.f}, Color{0.f, 0.f, 0.f, 0.f});
    fader.blocksPointer = false;
    story.fader = &fader;
    // The level-up fireworks: a hidden template copied over the map.
    SpriteRenderer& fireworks = object.CreateChild("FireWorks").AddComponent<SpriteRenderer>();
    fireworks.sprite = SpriteOf("fx_spell");
    fireworks.object().SetShown(false);
    story.fireWorks = &fireworks.object();
    auto& input = object.AddComponent<MoveInput>();
    story.moveInput = &input;
    story.moveButtons = &LayOutMoveButtons(object, input);
    if (Helpers* helper = scene.core.helpers) story.exteriorClouds = story.cloudScroll = helper->exteriorClouds;
    LayOutStoryExtras(scene, story, records);
    return story;
}

DungeonTopUI& LayOutDungeonTopUI(SceneAssembly& scene) {
    SceneObject& bar = scene.Canvas("DungeonTopUI", topBarLayer);
    bar.SetShown(false);
    auto& topBar = bar.AddComponent<DungeonTopUI>();
    topBar.sl = scene.core.saveLoad;
    Language* language = scene.core.saveLoad ? scene.core.saveLoad->language.get() : nullptr;
    Image& strip = UiImage(bar, "Bar", {0.5f, 1.f}, {0.f, -30.f}, {540.f, 60.f}, panel);
    topBar.topUITextDungeon = &UiText(strip.object(), "DungeonText", {0.f, 0.5f}, {80.f, 0.f}, {140.f, 40.f}, 22).object();
    // The dungeon's text is its floor, written by the bar; the story map's is the mode's name.
    Text& story = UiText(strip.object(), "StoryText", {0.f, 0.5f}, {80.f, 0.f}, {140.f, 40.f}, 22);
    topBar.topUITextStory = &Worded(story, Language::story, language).object();
    Text& back = UiText(strip.object(), "BackText", {0.f, 0.5f}, {80.f, 0.f}, {140.f, 40.f}, 22);
    Worded(back, Language::back, language);
    topBar.topUITextBack = &back.object();
    back.object().SetShown(false);
    Image& open = UiImage(strip.object(), "MenuButton", {1.f, 0.5f}, {-40.f, 0.f}, {56.f, 44.f}, buttonColor);
    UiImage(open.object(), "Icon", {0.5f, 0.5f}, {}, {32.f, 32.f}, Color::White()).sprite = SpriteOf("item_pouch_green");
    open.object().AddComponent<Button>().onClick.Add(&topBar, &DungeonTopUI::OnTopUIMenuButton, true);
    topBar.questReadyImage = &UiImage(strip.object(), "QuestReady", {1.f, 0.5f}, {-80.f, 12.f}, {12.f, 12.f},
                                      palette::gold).object();
    Image& dimmer = UiImage(bar, "TopFader", {0.5f, 0.5f}, {}, {4000.f, 4000.f}, Color::Black().WithAlpha(0.5f));
    dimmer.object().SetShown(false);
    topBar.topFader = &dimmer.object();
    SceneObject& menu = FloorPanel(bar, "UIMenu", 480.f);
    topBar.UIMenu = &menu;
    UiImage(menu, "Coin", {0.5f, 1.f}, {-40.f, -40.f}, {32.f, 32.f}, Color::White()).sprite = SpriteOf("fx_coin");
    topBar.currGold = &UiText(menu, "Gold", {0.5f, 1.f}, {40.f, -40.f}, {120.f, 40.f}, 24);
    topBar.currGold->alignment = TextAnchor::MiddleLeft;
    Image& close = UiImage(menu, "CloseButton", {1.f, 1.f}, {-40.f, -40.f}, {56.f, 44.f}, buttonColor);
    close.object().AddComponent<Button>().onClick.Add(&topBar, &DungeonTopUI::OnTopUIMenuButton, false);
    UiLabel(close.object(), "X", {0.5f, 0.5f}, {}, {56.f, 44.f}, "X", 24);
    for (int slot = 0; slot < 3; ++slot) {
        HeroSlot hero = LayOutHeroSlot(menu, slot, -140.f);
        hero.button->onClick.Add(&topBar, &DungeonTopUI::OpenUseItemMenu, slot);
        topBar.heroObjectUI.push_back(&hero.button->object());
        topBar.heroAvatar.push_back(hero.picture);
        topBar.heroLevel.push_back(hero.level);
        topBar.heroHealth.push_back(hero.health);
        topBar.heroMagic.push_back(hero.magic);
        // Experience fills upward beside the picture.
        SceneObject& exp = UiImage(hero.button->object(), "ExpBar", {1.f, 0.5f}, {-6.f, 0.f}, {6.f, 80.f}, barBack).object();
        topBar.heroExp.push_back(&UiImage(exp, "Fill", {0.5f, 0.f}, {}, {6.f, 80.f}, Helpers::yellow).object());
    }
    topBar.questText = &UiText(menu, "QuestText", {0.5f, 1.f}, {0.f, -290.f}, {400.f, 48.f}, 18);
    topBar.currQuestGoal = &UiText(menu, "QuestGoal", {0.5f, 1.f}, {0.f, -330.f}, {400.f, 30.f}, 20);
    for (int k = 0; k < 3; ++k) {
        const Vec2 at{-130.f + 130.f * static_cast<float>(k), 50.f};
        UiImage(menu, "Material", {0.5f, 0.f}, at, {36.f, 36.f}, Color::White()).sprite =
            SpriteOf(k == 0 ? "item_ore_iron" : k == 1 ? "item_timber" : "item_cloth");
        topBar.materials.push_back(&UiText(menu, "Amount", {0.5f, 0.f}, {at.x + 56.f, at.y}, {70.f, 30.f}, 20));
    }
    LayOutUseItemMenu(menu, topBar, language);
    return topBar;
}
