/*
 * Builds the castle hub and its menus as scene objects, then connects them by pointers.
 * LayOutCastleWindow runs the steps in a fixed order: the buildings go into the game state, the
 * hub and menus are laid out, the badges and daily goals are handed over, and WireCastle links the
 * menus to the game state and to one another. The CastleScene filled on the way is where later
 * steps find their menus, so a step moved ahead of its source would follow a null pointer. The
 * hub's building buttons reach the window through CastleWindow::OpenMenu with a menu number.
 */
#include "castle/CastleScene.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "castle/ActivitiesScene.h"
#include "castle/Badges.h"
#include "castle/BlackSmithMenu.h"
#include "castle/Buildings.h"
#include "castle/CastleLayout.h"
#include "castle/CastleMenusScene.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "castle/MenuPanel.h"
#include "castle/MonsterView.h"
#include "castle/ShipMenu.h"
#include "castle/SmithScene.h"
#include "castle/TavernMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "castle/TowerMenu.h"
#include "core/CloudsScene.h"
#include "core/CoreScene.h"
#include "core/FloatObject.h"
#include "core/Helpers.h"
#include "core/Palette.h"
#include "core/PlayAnim.h"
#include "core/RecordLoader.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "core/SceneLayout.h"
#include "core/SunMoon.h"
#include "map/DungeonMenu.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
constexpr int cloudCount = 4;

std::vector<Sprite> Frames(const char* set) { return SpriteSets::Load(set).frames; }

// A picture of the castle's scenery, which takes no taps.
Image& Scenery(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    // White is passed as the colour so that the sprite set later is not tinted.
    Image& image = UiImage(parent, name, anchor, position, size, Color::White());
    image.blocksPointer = false;
    return image;
}

// What moves in the sky: the sun-and-moon disc turned to the time of day, half risen over the meadow, clouds
// drifting across, and a star that twinkles now and then.
void LayOutSkyEffects(SceneObject& sky) {
    Image& disc = Scenery(sky, "SunMoon", {0.2f, 0.f}, {0.f, 80.f}, {160.f, 160.f});
    disc.sprite = SpriteSets::Load("fx_sunmoon")[0];
    disc.object().AddComponent<SunMoon>();

    Image& star = Scenery(sky, "Twinkle", {0.2f, 1.f}, {0.f, -150.f}, {32.f, 32.f});
    PlayAnim& twinkle = star.object().AddComponent<PlayAnim>();
    twinkle.anims = Frames("fx_spark");
    twinkle.randomWaitTimes = true;
    // The first frame is set by hand so that the star has a picture before its animation sets one;
    // front() needs at least one frame in the set.
    star.sprite = twinkle.anims.front();

    // CollectAnimations later looks up a child named "Clouds" under the sky, so the cloud layer
    // has to exist by then.
    LayOutCloudLayer(sky, {0.5f, 1.f}, {0.f, -60.f}, cloudCount);
}

// The castle's width in the hub's units; the hub scrolls across it.
constexpr Vec2 townSize{1000.f, 600.f};

// One building of the castle on the hub: its button opens a menu; its level pictures lie over it.
struct HubBuilding {
    const char* name;
    int menu;
    int building;  // -1: no building's pictures
    Picture picture;
    Vec2 place;
    Vec2 size;
};

constexpr float big = 150.f, mid = 120.f;
// The places are measured from the centre of the town. The menu number goes to OpenMenu, and the
// building number indexes both sl.buildings and buildingUpgradeImages. The names of the castle,
// portal and balloon buttons are looked up again after the buttons are made, so renaming one here
// means changing its lookup too.
const HubBuilding hubBuildings[] = {
    {"CastleButton", CastleWindow::ThroneRoom, 0, "bld_0#0", {0.f, 40.f}, {big, big}},
    {"TavernButton", CastleWindow::Tavern, 3, "bld_3#0", {-160.f, -110.f}, {mid, mid}},
    {"BlackSmithButton", CastleWindow::BlackSmith, 4, "bld_4#0", {112.f, -110.f}, {mid, mid}},
    {"MageTowerButton", CastleWindow::MageTower, 1, "bld_1#0", {250.f, 90.f}, {mid, mid}},
    {"SirenRockButton", CastleWindow::Treasure, 2, "bld_2#0", {-324.f, 60.f}, {mid, mid}},
    {"LighthouseButton", CastleWindow::ComingSoon, 6, "bld_6#0", {-450.f, 150.f}, {mid, mid}},
    {"WallsButton", CastleWindow::DefenceWorld, 7, "bld_7#0", {443.f, -34.f}, {mid, mid}},
    {"FarmButton", CastleWindow::Nothing, 5, "bld_5#0", {400.f, 160.f}, {mid, 90.f}},
    {"PortalButton", CastleWindow::DungeonParty, -1, "badge_9#0", {300.f, -200.f}, {72.f, 72.f}},
    {"GateButton", CastleWindow::StoryParty, -1, "badge_15#0", {-20.f, -200.f}, {72.f, 72.f}},
    {"BalloonButton", CastleWindow::Balloon, -1, "castle_balloon#0", {150.f, 220.f}, {48.f, 64.f}},
};

// Creates the buttons from hubBuildings first, because the flag, the portal glow and the balloon
// are then found by button name. The pointers the window needs later are stored in hub as the
// objects are made.
void LayOutTown(CastleWindow& hub, SceneObject& town, const SaveLoad& sl) {
    PictureAt(town, "Ground", {0.f, -170.f}, {townSize.x, 260.f}, "castle_ground#0");
    // There is one list per building of the game state, made before the loop indexes it. A
    // building without a button keeps an empty list, which SetCastleUpgradeImages walks without
    // effect.
    hub.buildingUpgradeImages.resize(sl.buildings.size());
    for (const HubBuilding& b : hubBuildings) {
        Button& button = PictureButton(town, b.name, b.place, b.size, b.picture);
        button.onClick.Add(&hub, &CastleWindow::OpenMenu, b.menu, "CastleWindow::OpenMenu");
        // The button and its click are already set up here, so an entry without a building, or
        // with a number past the loaded ones, still opens its menu and just gets no level
        // pictures.
        if (b.building < 0 || b.building >= static_cast<int>(sl.buildings.size())) continue;
        const Buildings& building = *sl.buildings[static_cast<size_t>(b.building)];
        auto& pictures = hub.buildingUpgradeImages[static_cast<size_t>(b.building)];
        // The pictures are stored in level order, entry j for level j + 1, because
        // SetCastleUpgradeImages compares the entry number with the building's level.
        for (size_t j = 0; j < building.upgradePictures.size(); ++j) {
            Image& level = PictureAt(button.object(), "Level" + std::to_string(j + 1), {}, b.size,
                                     building.upgradePictures[j]);
            level.preserveAspect = true;
            // The level pictures cover the whole button, so they must let taps through to it.
            level.blocksPointer = false;
            level.object().SetShown(false);
            pictures.push_back(&level.object());
        }
    }
    // The keep's flag waves over it.
    Image& flag = PictureAt(*town.Find("CastleButton"), "Flag", {22.f, 82.f}, {32.f, 32.f}, "def_flag_0#0");
    flag.blocksPointer = false;
    flag.object().AddComponent<PlayAnim>().anims = Frames("def_flag_0");
    SceneObject& portal = *town.Find("PortalButton");
    // The glow is the portal button itself, so CastleWindow::OnFrame turns the button's own
    // picture.
    hub.portalGlow = &portal;
    hub.balloon = town.Find("BalloonButton");
    // The ship starts at the dock. ShipReturnCo ends at the same shipDockX and, except on device
    // type 1, at the same height of -31, so moving the dock means changing both.
    Button& ship = PictureButton(town, "Ship", {CastleWindow::shipDockX, -31.f}, {96.f, 72.f}, "castle_ship#0");
    ship.onClick.Add(&hub, &CastleWindow::OpenMenu, static_cast<int>(CastleWindow::Ship), "CastleWindow::OpenMenu");
    hub.shipImage = &ship.object();
    SceneObject& sign = PlaceChild(town, "ShipSign", {0.5f, 0.5f}, {-300.f, -120.f}, {90.f, 32.f}).object();
    sign.AddComponent<Image>().color = palette::oak;
    hub.voyageText = &Label(sign, "Time", {}, {90.f, 32.f}, "");
    // The sign stays hidden until a voyage: StartShipEmbark and Open show it, and UpdateShipBoard
    // writes the time left into its label.
    sign.SetShown(false);
    hub.shipSignButton = &sign;
    // Marks over the buildings they speak for.
    hub.levelUpImages[0] = &Mark(town, "QuestMark", {50.f, 110.f});
    // The slots are fixed by CheckNotifications: 0 for quests and badges, 1 for skills, 2 for
    // treasure, 3 for the dailies, and 4 for mail, which LayOutHub places on the settings button.
    hub.levelUpImages[1] = &Mark(town, "SkillMark", {290.f, 150.f});
    hub.levelUpImages[2] = &Mark(town, "TreasureMark", {-290.f, 120.f});
    hub.levelUpImages[3] = &Mark(town, "DailyMark", {-120.f, -60.f});
    // The tutorial's hints.
    hub.clickHelper = &Label(town, "ClickHelper", {}, {40.f, 40.f}, "v", 32).object();
    // PointAt moves this hint by its local position. As a child of the town it scrolls with the
    // buildings, and its places are in the town's units.
    hub.clickHelper->SetShown(false);
    hub.swipeHelper = &Label(town, "SwipeHelper", {0.f, -260.f}, {300.f, 30.f}, "<  swipe  >", 20).object();
    hub.swipeHelper->SetShown(false);
}

// Places the sky and meadow behind a scrolling view of the town, then puts the energy texts, the
// settings button and the power user panel directly on the canvas, so that these do not move when
// the castle is scrolled.
void LayOutHub(CastleWindow& hub, SaveLoad& sl, Language& language) {
    SceneObject& canvas = hub.object();
    // The image is kept because CastleWindow::Open replaces its sprite with the game state's sky.
    hub.sky = &PictureAt(canvas, "Sky", {0.f, 160.f}, {540.f, 640.f}, "castle_sky#1");
    LayOutSkyEffects(hub.sky->object());
    PictureAt(canvas, "Meadow", {0.f, -320.f}, {540.f, 320.f}, "castle_ground#0");
    // The view is 540 wide and the town 1000, so 460 units of the castle lie outside it at a time.
    // The heights are equal, which leaves nothing to scroll vertically.
    SceneObject& view = PlaceChild(canvas, "CastleScroll", {0.5f, 0.5f}, {0.f, 40.f}, {540.f, townSize.y}).object();
    ScrollView& scroll = view.AddComponent<ScrollView>();
    scroll.horizontal = true;
    scroll.vertical = false;
    hub.mmScrollRect = &scroll;
    UiRect& town = PlaceChild(view, "Town", {0.5f, 0.5f}, {}, townSize);
    // The scroll view moves this rectangle, so whatever has to travel with the castle must be a
    // child of the town.
    scroll.content = &town;
    LayOutTown(hub, town.object(), sl);
    // The first swipe across the castle ends the swipe hint of the tutorial.
    scroll.onValueChanged.Add(&hub, &CastleWindow::TurnOffSwipeHelper, "CastleWindow::TurnOffSwipeHelper");
    hub.firstSelected = town.object().Find("CastleButton");
    hub.defEnergyText = &UiText(canvas, "DefEnergyText", {1.f, 1.f}, {-70.f, -20.f}, {120.f, 24.f});
    hub.defEnergyTimeText = &UiText(canvas, "DefEnergyTimeText", {1.f, 1.f}, {-70.f, -48.f}, {120.f, 24.f});
    // The energy time text starts hidden, while SetDefCounter decides about the energy count when
    // the hub opens.
    hub.defEnergyTimeText->object().SetShown(false);
    Button& settings = TextButton(canvas, "SettingsButton", {-200.f, -420.f}, {120.f, 48.f}, "", &language,
                                  &Language::settings);
    settings.onClick.Add(&hub, &CastleWindow::OpenMenu, static_cast<int>(CastleWindow::Settings),
                         "CastleWindow::OpenMenu");
    hub.levelUpImages[4] = &Mark(settings.object(), "MailMark", {55.f, 20.f});
    SceneObject& power = PlaceChild(canvas, "PowerUser", {0.5f, 1.f}, {0.f, -40.f}, {260.f, 56.f}).object();
    power.AddComponent<Image>().color = panelColor;
    // The panel is laid out hidden with an empty avatar and empty texts, since the day's top
    // player is not known yet.
    power.SetShown(false);
    hub.powerUserImage = &PictureAt(power, "Avatar", {-100.f, 0.f}, {48.f, 48.f}, {});
    hub.powerUserTexts[0] = &Label(power, "Name", {30.f, 12.f}, {180.f, 24.f}, "");
    hub.powerUserTexts[1] = &Label(power, "Power", {30.f, -12.f}, {180.f, 24.f}, "");
}

// A castle menu whose own screens come later: a panel with its title and a back button.
SceneObject& MenuPage(SceneObject& hub, const char* name, const LangTexts& title, Language& language) {
    SceneObject& page = Panel(hub, name, {0.f, 0.f}, {540.f, 960.f});
    language.Bind(Label(page, "Title", {0.f, 400.f}, {400.f, 40.f}, CurrentText(title), 24), title);
    // Close is called on a MenuPanel component that is added to the page in the same expression,
    // so the page needs no further wiring to be closed.
    TextButton(page, "BackButton", {0.f, -420.f}, {200.f, 48.f}, "", &language, &Language::back)
        .onClick.Add(&page.AddComponent<MenuPanel>(), &MenuPanel::Close, "MenuPanel::Close");
    return page;
}

// Creates the menus and stores them in castle, in the window or in both. The castle pointers serve
// the later layout steps and WireCastle; the window's are the ones OpenMenu and OpenDungeon use.
void LayOutMenus(CastleScene& castle, SaveLoad& sl, const RecordSet& records, Language& language) {
    CastleWindow& cw = *castle.window;
    SceneObject& hub = cw.object();
    SceneObject& picker = MenuPage(hub, "DungeonMenu", Language::heroes, language);
    castle.partyPicker = &picker.AddComponent<DungeonMenu>();
    castle.partyPicker->cw = &cw;
    castle.partyPicker->loadLastDungeonMenu = &Menu(picker, "LoadLastDungeonMenu");
    castle.partyPicker->dungTeleportMenu = &Menu(picker, "DungTeleportMenu");
    TextButton(picker, "StartButton", {0.f, -340.f}, {200.f, 48.f}, "", &language, &Language::start)
        .onClick.Add(&cw, &CastleWindow::OpenDungeon, "CastleWindow::OpenDungeon");
    // The window reads the chosen heroes from this same picker when the start button calls
    // OpenDungeon.
    cw.dungeonMenu = castle.partyPicker;
    cw.settingsMenu = &MenuPage(hub, "SettingsMenu", Language::settings, language);
    cw.powerMenu = &MenuPage(hub, "PowerMenu", Language::power, language);
    // Panel, unlike MenuPage, adds no title and no back button.
    SceneObject& tavern = Panel(hub, "TavernMenu", {0.f, 0.f}, {540.f, 960.f});
    cw.tavernMenu = &tavern;
    castle.tavern = &tavern.AddComponent<TavernMenu>();
    SceneObject& smith = MenuPage(hub, "BlackSmithMenu", Language::forge, language);
    cw.blackSmithMenu = &smith;
    castle.blackSmith = &smith.AddComponent<BlackSmithMenu>();
    SceneObject& craft = Menu(smith, "CraftMenu");
    castle.blackSmith->craftMenu = &craft.AddComponent<CraftMenu>();
    // The decoration menu hangs under the craft menu, which itself hangs under the smith's page,
    // so hiding the page hides both.
    castle.blackSmith->craftMenu->decoMenu = &Menu(craft, "DecoMenu").AddComponent<DecoMenu>();
    SceneObject& mageTower = Panel(hub, "MageTowerMenu", {0.f, 0.f}, {540.f, 960.f});
    cw.mageTowerMenu = &mageTower;
    castle.monsterView = &Menu(hub, "MonsterView").AddComponent<MonsterView>();  // the book's and the defence levels'
    cw.tower = &mageTower.AddComponent<TowerMenu>();
    // The tower and the monster view are passed by reference, so both components must have been
    // created by this point.
    LayOutMageTower(*cw.tower, *castle.monsterView, sl, static_cast<int>(records.heroes.size()), language);
    // The daily quests are a page of the tavern, laid over its button.
    Button& dailyButton = TextButton(tavern, "DailyQuestButton", {0.f, 340.f}, {220.f, 40.f}, "", &language,
                                     &language.dailyQuest);
    // The tavern keeps the button and its dot, while the page the button opens belongs to
    // DailyQuestMenu.
    castle.tavern->dailiesButton = &dailyButton.object();
    castle.tavern->dailiesReadyDot = &Mark(dailyButton.object(), "DailiesReadyDot", {110.f, 10.f});
    SceneObject& dailies = PlaceChild(tavern, "DailyQuestMenu", {0.5f, 0.5f}, {0.f, 20.f}, {500.f, 720.f}).object();
    dailies.SetShown(false);
    castle.dailyQuests = &dailies.AddComponent<DailyQuestMenu>();
    dailyButton.onClick.Add(castle.dailyQuests, &DailyQuestMenu::OpenDailyQuests, "DailyQuestMenu::OpenDailyQuests");
    TextButton(dailies, "CloseButton", {220.f, 340.f}, {48.f, 32.f}, "X")
        .onClick.Add(&dailies.AddComponent<MenuPanel>(), &MenuPanel::Close, "MenuPanel::Close");
    LayOutTavern(*castle.tavern, sl, static_cast<int>(records.heroes.size()), language);
    SceneObject& room = Menu(hub, "ThroneRoomMenu");
    cw.throneRoomMenu = &room;
    // Just the component is made here. LayOutThroneRoom fills the room later, after TakeRecords
    // has given it its badges.
    castle.throneRoom = &room.AddComponent<ThroneRoomMenu>();
}

// Hands the authored badges and daily goals to the menus made by LayOutMenus. It has to run before
// the throne room and daily quest pages are laid out.
void TakeRecords(const CastleScene& castle, SaveLoad& sl, const RecordSet& records) {
    ThroneRoomMenu& room = *castle.throneRoom;
    for (size_t b = 0; b < records.badges.size(); ++b) {
        Badges& badge = room.object().CreateChild("Badge" + std::to_string(b)).AddComponent<Badges>();
        // The cast assigns just the BadgeRecord part, so the members Badges adds of its own keep
        // the values they were constructed with.
        static_cast<BadgeRecord&>(badge) = records.badges[b];
        // The list keeps the order of the records, so a badge's index is also the number in its
        // object's name.
        room.badges.push_back(&badge);
    }
    castle.dailyQuests->SetGoals(records.dailyQuests, records.dailyChests);
    sl.skyDrops = {"castle_sky#0", "castle_sky#1", "castle_sky#2"};
}

// Fills in the pointers between objects that were built one after another and could not know each
// other earlier. The window uses sl unchecked in Open and OpenMenu, so this must run before the
// hub is opened.
void WireCastle(const CastleScene& castle, SaveLoad& sl, Helpers& helper) {
    CastleWindow& cw = *castle.window;
    cw.sl = &sl;
    cw.helper = &helper;
    cw.throneRoom = castle.throneRoom;
    cw.tavern = castle.tavern;
    cw.blackSmith = castle.blackSmith;
    cw.ship = castle.ship;
    cw.dailyQuests = castle.dailyQuests;
    castle.tavern->sl = &sl;
    castle.tavern->helper = &helper;
    // The tower was stored in the window and not in castle, hence the different route to it.
    cw.tower->helper = &helper;
    castle.tavern->cw = &cw;
    castle.tavern->dailyQuests = castle.dailyQuests;
    castle.tavern->dungeonMenu = castle.partyPicker;
    castle.partyPicker->tm = castle.tavern;  // its recall of the last hero of a party out
    castle.blackSmith->sl = &sl;
    castle.blackSmith->craftMenu->sl = &sl;
    ThroneRoomMenu& room = *castle.throneRoom;
    room.sl = &sl;
    room.helper = &helper;
    room.cw = &cw;
    castle.dailyQuests->sl = &sl;
    castle.dailyQuests->tm = castle.tavern;
}
}  // namespace

namespace {
// Finds an object by its path from parent and throws when it is absent. A renamed object thus
// stops the assembly with its path in the message, instead of leaving a null pointer to be
// followed later.
SceneObject& Part(SceneObject& parent, const char* path) {
    SceneObject* part = parent.Find(path);
    if (!part) throw std::logic_error(std::string("the castle has no ") + path);
    return *part;
}

// Once the hub and its menus stand: the decorations the animation level switches.
void CollectAnimations(CastleScene& castle) {
    SceneObject& hub = castle.window->object();
    SceneObject& flag = Part(hub, "CastleScroll/Town/CastleButton/Flag");
    // LayOutTown stored the balloon under the window, so it needs no path, but it must have been
    // found there.
    SceneObject& balloon = *castle.window->balloon;
    castle.anims = {&Part(hub, "Sky/Clouds"), &Part(hub, "Sky/Twinkle"), &flag, &balloon};
    castle.frameAnimation = flag.GetComponent<PlayAnim>();
    castle.floatingEffect = balloon.GetComponent<FloatObject>();
}
}  // namespace

// The returned struct holds plain pointers into the scene and owns nothing, so it is of use just
// as long as the scene's objects live.
CastleScene LayOutCastleWindow(SceneAssembly& scene, const RecordSet& records) {
    SaveLoad& sl = *scene.core.saveLoad;
    Language& language = *sl.language;
    CastleScene castle;
    castle.window = &scene.AddWindow<CastleWindow>(Windows::CastleWindow);
    // This comes before the hub because LayOutTown sizes its lists by sl.buildings and reads their
    // upgrade pictures; with an empty list the buttons would get no level pictures.
    sl.buildings = records.buildings;
    LayOutHub(*castle.window, sl, language);
    LayOutMenus(castle, sl, records, language);
    castle.ship = &LayOutShipMenu(*castle.window, sl, records, language);
    castle.window->treasure = &LayOutTreasureMenu(*castle.window, sl, language);
    castle.window->balloonExchange = &LayOutBalloonMenu(*castle.window, sl, records, language);
    castle.farm = &LayOutFarmMenu(scene, sl, records, language);
    castle.fishing = &LayOutFishingMenu(scene, sl, records, language);
    // The badges and goals must be in place before the next two calls lay out the pages that
    // present them.
    TakeRecords(castle, sl, records);
    LayOutThroneRoom(*castle.throneRoom, language);
    LayOutDailyQuests(*castle.dailyQuests, language);
    LayOutBlackSmith(*castle.blackSmith, *castle.window, sl, language, records);
    // Wiring waits until the ship, the smith's menus and the pages exist, since it copies their
    // pointers as they are now.
    WireCastle(castle, sl, *scene.core.helpers);
    CollectAnimations(castle);
    return castle;
}

void WireCastleAnimations(SettingsMenu& settings, const CastleScene& castle) {
    // assign replaces whatever list the settings held, so calling this again does not add the
    // decorations twice.
    settings.anims.assign(castle.anims.begin(), castle.anims.end());
    settings.frameAnimation = castle.frameAnimation;
    settings.floatingEffect = castle.floatingEffect;
}
