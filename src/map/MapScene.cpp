#include "map/MapScene.h"

#include <stdexcept>
#include <string>

#include "battle/BattleWindow.h"
#include "castle/CastleWindow.h"
#include "core/CoreScene.h"
#include "core/GameWindow.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/StoryWindow.h"
#include "core/TouchManager.h"
#include "core/WindowManager.h"
#include "map/CustomMapLoader.h"
#include "map/DungeonMenu.h"
#include "map/DungeonTopUI.h"
#include "map/Dungeon_HeroChoice.h"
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
#include "platform/Image.h"
#include "platform/Text.h"
#include "text/Language.h"
#include "platform/SpriteRenderer.h"

namespace {

const Color night = Color::FromBytes(0x1a, 0x1c, 0x2c);
constexpr int oreBands = 5;  // one ore find per band of ten floors, down to floor 49
constexpr int bandOres[oreBands] = {5, 5, 27, 28, 29};  // iron, then silver, gold and mythril deeper down
const Color arrow = Color::FromBytes(0xf4, 0xf4, 0xf4).WithAlpha(0.6f);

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
        auto& button = image.object().AddComponent<Button>();
        button.onPointerDown.Add(&input, &MoveInput::MoveHero, a.dir);
        button.onPointerUp.Add(&input, &MoveInput::MoveReleased);
    }
    return pad;
}

const Color panel = Color::FromBytes(0x33, 0x3c, 0x57).WithAlpha(0.95f);
const Color buttonColor = Color::FromBytes(0x59, 0x67, 0x75);
constexpr int topBarLayer = 20;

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

// One of a party's three slots in a row: a button framing the hero's picture and level.
struct HeroSlot {
    Button* button;
    Image* picture;
    Text* level;
};

HeroSlot LayOutHeroSlot(SceneObject& parent, int slot, float y) {
    Image& frame = UiImage(parent, "Slot", {0.5f, 1.f}, {-130.f + 130.f * static_cast<float>(slot), y},
                           {100.f, 100.f}, buttonColor);
    return {&frame.object().AddComponent<Button>(),
            &UiImage(frame.object(), "Avatar", {0.5f, 0.5f}, {0.f, 6.f}, {80.f, 80.f}, Color::White()),
            &UiText(frame.object(), "Level", {0.5f, 0.f}, {0.f, 12.f}, {90.f, 24.f}, 18)};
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
    wisp.tag = "NPC";
    wisp.AddComponent<MapEnemy>().nickNames = {"Wisp"};
    dungeon.mapMonsters.push_back(&wisp);
    for (int band = 0; band < oreBands; ++band) {
        SceneObject& ore = FloorTemplate(templates, "Ore " + std::to_string(band), "dungeon_ore_" + std::to_string(band));
        // A find that pays one ore of its band once.
        ore.tag = "MapItem";
        auto& find = ore.AddComponent<MapItem>();
        find.mapItemType = 1;
        find.itemToGive = bandOres[band];
        dungeon.mapItems.push_back(&ore);
    }
    return dungeon;
}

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
    }
    dungeon.checkPointBosses = std::move(bosses);
    if (dungeon.sl && dungeon.sl->cw && dungeon.sl->cw->dungeonMenu)
        LayOutPartyPicker(*dungeon.sl->cw->dungeonMenu, *dungeon.sl);
}

void LayOutPartyPicker(DungeonMenu& picker, SaveLoad& sl) {
    picker.sl = &sl;
    SceneObject& page = picker.object();
    for (int slot = 0; slot < 3; ++slot) {
        HeroSlot hero = LayOutHeroSlot(page, slot, -160.f);
        hero.button->onClick.Add(&picker, &DungeonMenu::RemoveHeroAvatar, slot);
        picker.heroAvatars.push_back(hero.picture);
        picker.levelAmounts.push_back(hero.level);
    }
    SceneObject& list = UiChild(page, "HeroButtonList", {0.5f, 0.5f}, {0.f, -60.f}, {480.f, 400.f});
    picker.heroButtonList = &list;
    for (int id = 0; id < static_cast<int>(sl.heroActors.size()); ++id) {
        // Four to a row; the list's order is the shown order.
        Image& back = UiImage(list, "HeroButton", {0.5f, 1.f}, {-180.f + 120.f * static_cast<float>(id % 4),
                              -60.f - 120.f * static_cast<float>(id / 4)}, {100.f, 100.f}, buttonColor);
        auto& choice = back.object().AddComponent<Dungeon_HeroChoice>();
        choice.sl = &sl;
        choice.heroId = id;
        choice.heroFace = &UiImage(back.object(), "Face", {0.5f, 0.5f}, {0.f, 8.f}, {72.f, 72.f}, Color::White());
        Image& badge = UiImage(back.object(), "LevelBadge", {0.5f, 0.f}, {0.f, 12.f}, {40.f, 24.f}, Color::White());
        choice.heroLevel = &UiText(badge.object(), "Level", {0.5f, 0.5f}, {0.f, 0.f}, {40.f, 24.f}, 16);
        Image& cover = UiImage(back.object(), "Fader", {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f}, Color::Black().WithAlpha(0.6f));
        cover.object().SetShown(false);
        choice.fader = &cover.object();
        back.object().AddComponent<Button>().onClick.Add(&picker, &DungeonMenu::HeroButtons, id);
        picker.heroButtons.push_back(&choice);
    }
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
    if (Helpers* helper = scene.core.helpers) story.exteriorClouds = helper->exteriorClouds;
    LayOutStoryExtras(scene, story, records);
    return story;
}

DungeonTopUI& LayOutDungeonTopUI(SceneAssembly& scene) {
    SceneObject& bar = scene.Canvas("DungeonTopUI", topBarLayer);
    bar.SetShown(false);
    auto& topBar = bar.AddComponent<DungeonTopUI>();
    topBar.sl = scene.core.saveLoad;
    Image& strip = UiImage(bar, "Bar", {0.5f, 1.f}, {0.f, -30.f}, {540.f, 60.f}, panel);
    topBar.topUITextDungeon = &UiText(strip.object(), "DungeonText", {0.f, 0.5f}, {80.f, 0.f}, {140.f, 40.f}, 22).object();
    topBar.topUITextStory = &UiText(strip.object(), "StoryText", {0.f, 0.5f}, {80.f, 0.f}, {140.f, 40.f}, 22).object();
    Text& back = UiText(strip.object(), "BackText", {0.f, 0.5f}, {80.f, 0.f}, {140.f, 40.f}, 22);
    topBar.topUITextBack = &back.object();
    back.object().SetShown(false);
    Image& open = UiImage(strip.object(), "MenuButton", {1.f, 0.5f}, {-40.f, 0.f}, {56.f, 44.f}, buttonColor);
    open.object().AddComponent<Button>().onClick.Add(&topBar, &DungeonTopUI::OnTopUIMenuButton, true);
    topBar.questReadyImage = &UiImage(strip.object(), "QuestReady", {1.f, 0.5f}, {-80.f, 12.f}, {12.f, 12.f},
                                      Color::FromBytes(0xff, 0xcd, 0x75)).object();
    SceneObject& menu = FloorPanel(bar, "UIMenu", 420.f);
    topBar.UIMenu = &menu;
    topBar.currGold = &UiText(menu, "Gold", {0.5f, 1.f}, {0.f, -40.f}, {400.f, 40.f}, 24);
    Image& close = UiImage(menu, "CloseButton", {1.f, 1.f}, {-40.f, -40.f}, {56.f, 44.f}, buttonColor);
    close.object().AddComponent<Button>().onClick.Add(&topBar, &DungeonTopUI::OnTopUIMenuButton, false);
    for (int slot = 0; slot < 3; ++slot) {
        HeroSlot hero = LayOutHeroSlot(menu, slot, -140.f);
        hero.button->onClick.Add(&topBar, &DungeonTopUI::OpenUseItemMenu, slot);
        topBar.heroAvatar.push_back(hero.picture);
        topBar.heroLevel.push_back(hero.level);
    }
    SceneObject& items = FloorPanel(bar, "ItemChoiceMenu", 240.f);
    topBar.itemChoiceMenu = &items;
    topBar.storyItemsMenu = &UiChild(items, "StoryItems", {0.5f, 0.5f}, {0.f, 0.f}, {420.f, 220.f});
    for (int kind = 0; kind < 4; ++kind) {
        Image& button = UiImage(*topBar.storyItemsMenu, "KindButton", {0.5f, 0.5f},
                                {-150.f + 100.f * static_cast<float>(kind), 0.f}, {84.f, 56.f}, buttonColor);
        button.object().AddComponent<Button>().onClick.Add(&topBar, &DungeonTopUI::ItemButtonChoices, kind);
        topBar.itemMenuButtons.push_back(&button.object());
    }
    topBar.stepAmtLeft = &UiText(*topBar.storyItemsMenu, "StepsLeft", {0.5f, 0.f}, {0.f, 30.f}, {300.f, 30.f}, 18);
    topBar.dungeonItemsMenu = &UiChild(items, "DungeonItems", {0.5f, 0.5f}, {0.f, 0.f}, {420.f, 220.f});
    Image& torch = UiImage(*topBar.dungeonItemsMenu, "TorchButton", {0.5f, 0.5f}, {0.f, 0.f}, {120.f, 56.f}, buttonColor);
    torch.object().AddComponent<Button>().onClick.Add(&topBar, &DungeonTopUI::UseTorchButton);
    topBar.dungItemMenuButtons.push_back(&torch.object());
    return topBar;
}
