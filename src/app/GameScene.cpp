/*
 * Builds the whole game scene in two passes: first every screen is laid out, then the screens are
 * given references to each other. LayOut collects in Rooms what the later steps must connect,
 * since many screens refer to ones made after them. BuildGameScene then runs WireCore, Wire, which
 * calls the helpers for the story map and the settings, and WireDungeon. The assembly joins the
 * engine at the very end, and the resulting CoreScene goes back to the caller.
 */
#include "app/GameScene.h"

#include "battle/ArenaScene.h"
#include "battle/BattleScene.h"
#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "castle/BlackSmithMenu.h"
#include "castle/CraftMenu.h"
#include "castle/DecoMenu.h"
#include "castle/DecoScene.h"
#include "castle/CastleScene.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/FarmMenu.h"
#include "castle/FishingMenu.h"
#include "platform/Button.h"
#include "castle/MonsterView.h"
#include "castle/ShipMenu.h"
#include "castle/TavernMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/CoreScreensScene.h"
#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/IntroScene.h"
#include "core/MessageWindow.h"
#include "core/MessageWindowsScene.h"
#include "core/OutputWindow.h"
#include "core/PopUpsScene.h"
#include "core/RecordLoader.h"
#include "core/SaveLoad.h"
#include "core/RecordLoader.h"
#include "core/SettingsMenu.h"
#include "core/SettingsMenuScene.h"
#include "core/SplashWindow.h"
#include "core/SplashWindowScene.h"
#include "core/StartWindow.h"
#include "core/StartWindowScene.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "defence/DefenceScene.h"
#include "map/CustomMapLoader.h"
#include "map/DungeonTopUI.h"
#include "map/MapEnemy.h"
#include "map/MapScene.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "map/TownScene.h"
#include "online/LoginMenu.h"
#include "online/MailMenu.h"
#include "online/MailScene.h"
#include "online/OnlineHelper.h"
#include "online/OnlineScene.h"
#include "online/Web.h"
#include "platform/UiRect.h"

namespace {
// What each room made that another room, or the game state, holds.
struct Rooms {
    OnlineScene online;
    CastleScene castle;
    DefenceScene defence;
    // These pointers own nothing. LayOut sets each of them from a reference, so they are null only
    // before it has run; the castle's menus, in contrast, are tested before use further down.
    RandomMapTest* dungeon = nullptr;
    StoryMap* storyMap = nullptr;
    DungeonTopUI* topBar = nullptr;
    BattleWindow* battle = nullptr;
    SplashWindow* splash = nullptr;
    StartWindow* start = nullptr;
    SettingsMenu* settings = nullptr;
};

// The screens in the window order, then what lies over them.
Rooms LayOut(SceneAssembly& scene, const RecordSet& records, const StoryLevels& levels) {
    Rooms rooms;
    LayOutMain(scene);
    rooms.online = LayOutOnlineHelpers(scene);
    rooms.splash = &LayOutSplashWindow(scene);
    StartWindow& start = LayOutStartWindow(scene);
    rooms.start = &start;
    LayOutGameOverWindow(scene);
    LayOutKeyboardWindow(scene);
    rooms.dungeon = &LayOutGameWindow(scene);
    // Has to come before the arena entrance, the defence, login, mail and settings menus, which
    // are all laid out with the castle window or its members.
    rooms.castle = LayOutCastleWindow(scene, records);
    LayOutDisplayWindow(scene.AddOverlayWindow<DisplayWindow>(Windows::DisplayWindow),
                        *scene.core.saveLoad->language);
    rooms.battle = &LayOutBattleWindow(scene);
    LayOutMessageWindow(scene.AddOverlayWindow<MessageWindow>(Windows::MessageWindow));
    LayOutCampaignWindow(scene);
    LayOutArenaEntrance(rooms.castle.window->object(), *rooms.castle.window, *scene.core.saveLoad->language);
    LayOutOutputWindow(scene.AddOverlayWindow<OutputWindow>(Windows::OutputWindow), *scene.core.helpers);
    rooms.storyMap = &LayOutStoryWindow(scene, levels, records);
    rooms.defence = LayOutDefenceWindow(scene, rooms.castle.window->object());
    LayOutLoginMenu(rooms.online, scene, start);
    LayOutMailMenu(rooms.online, rooms.castle.window->object());
    rooms.topBar = &LayOutDungeonTopUI(scene);
    LayOutDifficultyWindow(scene);
    IntroScene& intro = LayOutIntroScene(scene);
    intro.sw = &start;
    // Holds the start window through a Ref that is tested at the call, so that an intro ending
    // after the window is gone does nothing.
    intro.startGameFirstTime = [title = Ref<StartWindow>(&start)] {
        if (title) title->StartGameFirstTime();
    };
    start.intro = &intro.object();
    LayOutLoadingScreen(scene);
    rooms.settings = &LayOutSettingsMenu(*rooms.castle.window->settingsMenu, *scene.core.saveLoad,
                                         *scene.core.saveLoad->language);
    LayOutPopUps(scene);
    LayOutScreenFader(scene);
    return rooms;
}

// The story map's hold on the castle's farm and house decorations, and theirs on the story levels: the farm's
// plots are the soil tiles of the farm level in order, the house's looks its two tile sheets.
void WireStoryMap(StoryMap& story, const Rooms& rooms, const StoryLevels& levels) {
    // An index into the story levels, so the farm plots are filled in only when there are at least
    // five of them.
    constexpr size_t farmLevel = 4;
    story.topUI = rooms.topBar;
    FarmMenu* farm = rooms.castle.farm;
    story.farmMenu = farm;
    if (farm) {
        farm->sm = &story;
        // The callback keeps a plain pointer, so it may be called only while the farm menu exists.
        story.seams.enterFarm = [farm](int tile) { farm->EnterFarm(tile); };
        // Found by its name: without such a child the farm gets no exit handler, and a child of
        // that name must carry a Button.
        if (SceneObject* close = farm->object().Find("CloseButton"))
            close->GetComponent<Button>()->onClick.Add(&story, &StoryMap::ExitFarming, "StoryMap::ExitFarming");
    }
    if (FishingMenu* fishing = rooms.castle.fishing) {
        fishing->sm = &story;
        story.seams.openFishingMenu = [fishing](const CustomMap& level) { fishing->OpenFishingMenu(level); };
    }
    if (farm && levels.storyMaps.size() > farmLevel) {
        const std::vector<int> kinds = levels.storyMaps[farmLevel]->GetMapInt();
        size_t plot = 0;
        // Tiles of kind 0 or 1 are soil. Kinds 5, 0, 1, 2, 0 give plots 0, 1 and 2 the tiles 1, 2
        // and 4. The loop ends when either tiles or plots run out; plots left over keep the index
        // they had.
        for (int tile = 0; tile < static_cast<int>(kinds.size()) && plot < farm->farmTileIndex.size(); ++tile)
            if (kinds[static_cast<size_t>(tile)] == 0 || kinds[static_cast<size_t>(tile)] == 1)
                farm->farmTileIndex[plot++] = tile;
    }
    // Either link of the chain may be missing. The story map then gets a null decoration menu, and
    // the house maps and the editor are left out.
    CraftMenu* craft = rooms.castle.blackSmith ? rooms.castle.blackSmith->craftMenu.get() : nullptr;
    DecoMenu* deco = craft ? craft->decoMenu.get() : nullptr;
    story.decoMenu = deco;
    if (!deco) return;
    deco->houseMaps = levels.houseMaps;
    // Rebuilt from empty, so that look i belongs to house map i. The editor is laid out after both
    // lists are filled.
    deco->decoStyleTypes.clear();
    for (const auto& house : levels.houseMaps) deco->decoStyleTypes.push_back(house->texture);
    LayOutDecoEditor(*deco, story);
}

// The settings' mailbox, the holder the player's offset moves, at rest in the middle of the story screen, what
// unlocks the story's profile pictures and the defence map's flags that the animation level switches.
void WireSettings(SettingsMenu& settings, const Rooms& rooms) {
    settings.mailMenu = rooms.online.mail;
    StoryMap* story = rooms.storyMap;
    settings.seams.mapMonsterDone = [story](int level, int monster) {
        // The sign is tested before the cast, which would turn -1 into a huge index. A monster
        // without a record counts as not done.
        const MapEnemy* record = monster >= 0 ? story->SummonRecord(level, static_cast<size_t>(monster)) : nullptr;
        return record && record->questGoal == 1;
    };
    settings.seams.townLiberated = [story](int town) {
        // The list is read at each call, so the town menu can be laid out after this is set, and a
        // town number outside the list counts as not liberated.
        const std::vector<Town*>& towns = story->townMenu->townList;
        return town >= 0 && static_cast<size_t>(town) < towns.size() && towns[static_cast<size_t>(town)]->townLiberated == 1;
    };
    DefenceMenu* defence = rooms.defence.menu;
    settings.seams.turnOnOffAllFlags = [defence](bool on) { defence->TurnOnOffAllFlags(on); };
    WireCastleAnimations(settings, rooms.castle);
    SceneObject& holder = rooms.storyMap->object().CreateChild("ScreenButtonHolder");
    holder.AddComponent<UiRect>().Stretch();
    settings.uiHolder = &holder;
}

// The references that cross from one room to another.
void Wire(const CoreScene& core, const Rooms& rooms, const RecordSet& records, const StoryLevels& levels) {
    // The game state gets its references first, because the defence, town, camp and mail steps
    // below are handed it.
    SaveLoad& sl = *core.saveLoad;
    sl.oh = rooms.online.helper;
    sl.trmBadgeRef = rooms.castle.throneRoom;
    sl.farmMenu = rooms.castle.farm;
    sl.cw = rooms.castle.window;
    sl.shipMenu = rooms.castle.ship;
    sl.sm = rooms.storyMap;
    sl.bm = rooms.castle.blackSmith;
    sl.dti = rooms.topBar;
    sl.dm = rooms.defence.map;
    sl.dqm = rooms.castle.dailyQuests;
    sl.mailMenu = rooms.online.mail;
    Helpers& helper = *core.helpers;
    helper.tavernMenu = rooms.castle.tavern;
    helper.monsterView = rooms.castle.monsterView;
    // The session later sets the backend client on this object, through the helpers, once the
    // encrypted store is open.
    helper.web = rooms.online.web;
    helper.loginMenu = rooms.online.login;
    helper.bw = rooms.battle;
    rooms.online.helper->shipMenu = rooms.castle.ship;
    rooms.splash->mapTopUI = &rooms.topBar->object();
    rooms.start->storyMap = rooms.storyMap;
    rooms.start->loginMenu = rooms.online.login;
    CastleWindow& castle = *rooms.castle.window;
    // The dungeon is reached from outside through the game state's castle window and this
    // reference.
    castle.rmt = rooms.dungeon;
    castle.storyMap = rooms.storyMap;
    castle.defenceMenu = rooms.defence.menu;
    castle.loginMenu = rooms.online.login;
    castle.mail = rooms.online.mail;
    // The defence records are lent as a plain pointer; the shared pointer in records owns them, so
    // it has to be filled before the scene is built and kept as long as they are used.
    WireDefence(rooms.defence, records.defence.get(), sl, castle, rooms.castle.dailyQuests);
    rooms.battle->bom->storyMap = rooms.storyMap;
    WireStoryMap(*rooms.storyMap, rooms, levels);
    // The towns and stage series of the story levels.
    WireTownsAndStages(*rooms.storyMap, LayOutTownMenu(*rooms.storyMap, sl), LayOutCampModeMenu(*rooms.storyMap, sl),
                       levels, rooms.battle ? rooms.battle->bom.get() : nullptr);
    WireSettings(*rooms.settings, rooms);
    WireOnlineSettings(rooms.online, *rooms.settings);
    rooms.start->settings = rooms.settings;
    LayOutMailAndLeaderboard(rooms.online, sl, castle, *rooms.settings);
    // An inventory index, so at least 40 items are needed; with fewer, infMeat stays as it was.
    constexpr size_t rawMeat = 39;
    if (sl.inventory.size() > rawMeat) rooms.storyMap->infMeat = sl.inventory[rawMeat];
}
}  // namespace

CoreScene BuildGameScene(Engine& engine, const RecordSet& records, const StoryLevels& levels,
                         const nlohmann::json& sceneValues) {
    SceneAssembly scene;
    // Comes before all wiring, which works on the screens collected here.
    const Rooms rooms = LayOut(scene, records, levels);
    WireCore(scene, records, sceneValues);
    Wire(scene.core, rooms, records, levels);
    WireDungeon(*rooms.dungeon, *rooms.storyMap, rooms.topBar, rooms.battle, records.dungeonBosses);
    // Joined last, so that the engine gets the scene with its references already set.
    return scene.Join(engine);
}
