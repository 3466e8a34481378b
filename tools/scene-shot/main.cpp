// scene-shot: writes a PNG of what the game window shows, without a display.
//
//   scene-shot [-o FILE] [--scene demo|core|walk|battle|result|gameover|castle|dungeon] [--skills] [--decorate] [--menu N] [--quest Q]
//              [--open N]
//              [--language L] [--message TEXT] [--tutorial STEP] [--pop-up NAME] [--defence K]
//              [--start intro|loading|difficulty|login-SCREEN] [--level N] [--tile T] [--floor L] [--seed S]
//              [--key left|right|up|down]... [--town square|quests|merchant] [--stage first|repeat|reset]
//              [--seconds S] [--tap PATH]... [--size WIDTHxHEIGHT] [--online mail|letter|leaderboard|leaderboard-offline]
//   scene-shot --scene defence [--kingdom K] [--level L] [--seconds S] [--aim KIND] [--tutorial STEP] ...
//
// Builds a scene off screen on a fake clock and runs one frame: the demo window (the default), the game core's
// screens (on stores in a temporary data folder, never the player's save), the walk on a story level or the
// practice battle over the story map (a fixed party against fixed monsters on a fixed seed), that battle won at
// once (its result screen after 1.8 s) or a lost story run (the game-over window). In the core, --open
// opens the window of a Windows value (6 is the castle), --language picks language L (0 English, 1 Japanese,
// 2 Korean, 3 German) as its button does, --message shows TEXT in the dialogue window over it, --tutorial the
// lines of a tutorial step as their speakers say them and --pop-up a pop-up or effect over the screen: "gold"
// (250 gold gained), "gems", "items" (three items gained), "stats" (a hero's star upgrade), "hero" (a new hero),
// "fade" (the screen fading out) or "not-saved" (a save that found the disk full, and its notice); --defence opens the castle's defence world map as its hub does, with the
// first K kingdoms open and fully starred, their presents waiting, and the energy full (K 0: the very first
// visit, on which the guide explains); --start starts a screen no window number opens: the intro of a new game,
// the loading overlay, the difficulty choice or the account panel over the title (login-new, login-create,
// login-signin, login-form with a name and password typed, login-offline). The castle is the core's castle window
// over a save fixture (quest 40, four heroes, one hurt and one in the dungeon, buildings up, badges to claim,
// potions); --quest sets the main quest; --menu opens the castle menu of that number; --activity opens the farm on
// its first plot (a watered tomato a day old) or fishing at the meadow's pond with the simple rod cast. In the
// battle, --skills gives
// the party both skills and plays to the first hero's turn with its skills panel open. The walk starts on level N
// (default 3, the house), tile T (default the level's arrival tile; 27 in the house), at main quest Q (default 3;
// from quest 42 with one raft, at quest 31 with the small webs cleared); each --key presses an arrow
// key and waits for the step to end; --town opens the town of the level (default 2, RiverRun) freed at quest 14,
// on its square, its quest board or its merchant; --stage opens the stage menu of the level's first stage
// series (level 2, the goblin camp): its first stage, a repeat, or the repeats used up with too few gems;
// --decorate opens the wood decorations with two of each in stock for the house's editor. The
// dungeon is floor L (default 1) built from seed S (default 1), the first
// hero on its castle; --wisp places the floor's wisp on the nearest open land two or more tiles from it and lets it
// drift for S seconds. The defence scene plays level L (default 0) of kingdom K (default 0) from the world map,
// the first heroes the kingdom allows in its team; its start button waits ("--tap DefenceWindow/StartButton");
// --aim places the first hero by the road with full skill points and drags its first skill, made of KIND
// (0 shot, 1 front area, 2 area at the finger, 3 whole map), up and right of it, not yet released; --effects
// places the first three heroes with their effects showing: the first hit and poisoned, the second fainted, the
// third with its skill ready.
// With --tutorial STEP the defence scene is a new player's first match instead, its lesson played from the
// scripted team picker as the guide asks up to step STEP (0 to 33), with that step's line and pointer showing.
// Then it taps each object PATH in turn ("Canvas/SoundButton"; 0.5 s of play
// after each tap), plays S more seconds and writes FILE (default scene.png). Exits with 1 and a message when the
// scene cannot start or a path or window names nothing. In the castle, --online shows the mailbox with four
// letters, the first of them opened, or the leaderboard filled as the service would fill it (leaderboard-offline:
// as it opens with no connection).
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "battle/BattleWindow.h"
#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "castle/FishingMenu.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/DifficultyWindow.h"
#include "core/Helpers.h"
#include "core/HeroUnlock.h"
#include "core/IntroScene.h"
#include "core/Item.h"
#include "core/LoadingScreen.h"
#include "core/SaveLoad.h"
#include "core/ScreenFader.h"
#include "defence/Def_HeroChoice.h"
#include "core/DisplayWindow.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "platform/Button.h"
#include "defence/DefenceTile.h"
#include "map/CampModeMenu.h"
#include "map/DungeonTopUI.h"
#include "map/MapMode.h"
#include "map/Map.h"
#include "map/MapMovementController.h"
#include "map/Player.h"
#include "map/RandomMapTest.h"
#include "map/TileType.h"
#include "map/StoryMap.h"
#include "map/TownMenu.h"
#include "online/LoginMenu.h"
#include "online/MailMenu.h"
#include "online/PowerMenu.h"
#include "online/Web.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Display.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"

namespace {
struct Arguments {
    std::string output = "scene.png";
    SceneKind scene = SceneKind::Demo;
    std::optional<int> open;
    std::optional<int> language;
    std::optional<std::string> message;
    std::optional<int> tutorial;
    std::optional<std::string> popUp;
    std::optional<std::string> start;
    bool castle = false;
    bool defenceMatch = false;
    std::optional<int> kingdom;
    bool skills = false;
    bool decorate = false;
    bool wisp = false;
    std::optional<int> menu;
    std::optional<int> quest;
    std::optional<std::string> activity;
    std::optional<int> defence;
    std::optional<std::string> online;
    std::optional<int> aim;
    bool effects = false;
    std::vector<Key> keys;
    std::optional<int> level, tile;
    std::optional<std::string> town, stage;
    std::optional<int> floor, seed;
    double seconds = 0.0;
    std::vector<std::string> taps;
    int width = 540, height = 960;
};

// The account panel's screens that --start shows.
bool IsLoginScreen(const std::string& name) {
    return name == "login-new" || name == "login-create" || name == "login-signin" || name == "login-form" ||
           name == "login-offline";
}

[[noreturn]] void Usage(const std::string& why) {
    std::fprintf(stderr, "scene-shot: %s\nusage: scene-shot [-o FILE] "
                         "[--scene demo|core|walk|battle|result|gameover|castle|dungeon] [--skills] [--decorate] [--wisp] "
                         "[--menu N] [--quest Q] [--open N] [--language L] [--message TEXT] [--tutorial STEP] "
                         "[--pop-up gold|gems|items|stats|hero|fade|not-saved] [--defence K] [--start intro|loading|difficulty] "
                         "[--level N] [--tile T] [--floor L] [--seed S] "
                         "[--key left|right|up|down]... [--town square|quests|merchant] [--stage first|repeat|reset] "
                         "[--seconds S] [--tap PATH]... [--size WIDTHxHEIGHT] [--online mail|letter|leaderboard|leaderboard-offline]\n",
                 why.c_str());
    std::exit(2);
}

Key ArrowKey(const std::string& name) {
    if (name == "left") return Key::Left;
    if (name == "right") return Key::Right;
    if (name == "up") return Key::Up;
    if (name == "down") return Key::Down;
    Usage("a key is left, right, up or down, not " + name);
}

int WholeNumber(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 1000) Usage("not a whole number from 0 to 1000: " + text);
    return static_cast<int>(value);
}

void Check(const Arguments& a) {
    if (a.menu && !a.castle) Usage("--menu needs --scene castle");
    if (a.decorate && a.scene != SceneKind::Walk) Usage("--decorate needs --scene walk");
    if (a.wisp && a.scene != SceneKind::Dungeon) Usage("--wisp needs --scene dungeon");
    if (a.quest && !a.castle && a.scene != SceneKind::Walk) Usage("--quest needs --scene castle or walk");
    if (a.activity && (!a.castle || (*a.activity != "farm" && *a.activity != "fishing")))
        Usage("--activity takes farm or fishing and needs --scene castle");
    if (a.online && (!a.castle || (*a.online != "mail" && *a.online != "letter" && *a.online != "leaderboard" &&
                                     *a.online != "leaderboard-offline")))
        Usage("--online takes mail, letter, leaderboard or leaderboard-offline, with --scene castle");
    if ((a.open || a.language || a.message || a.tutorial || a.popUp || a.defence || a.start) &&
        a.scene != SceneKind::Core)
        Usage("--open, --language, --message, --tutorial, --pop-up, --defence and --start need --scene core");
    if (a.start && *a.start != "intro" && *a.start != "loading" && *a.start != "difficulty" &&
        !IsLoginScreen(*a.start))
        Usage("--start takes intro, loading, difficulty or login-new|create|signin|form|offline, not " + *a.start);
    if (a.language && *a.language > 3) Usage("a language is 0, 1, 2 or 3");
    if (a.kingdom && !a.defenceMatch) Usage("--kingdom needs --scene defence");
    if ((a.aim || a.effects) && !a.defenceMatch) Usage("--aim and --effects need --scene defence");
    if ((!a.keys.empty() || (a.level && !a.defenceMatch) || a.tile || a.town || a.stage) && a.scene != SceneKind::Walk)
        Usage("--key, --level, --tile, --town and --stage need --scene walk");
    if (a.town && *a.town != "square" && *a.town != "quests" && *a.town != "merchant")
        Usage("--town takes square, quests or merchant, not " + *a.town);
    if (a.stage && *a.stage != "first" && *a.stage != "repeat" && *a.stage != "reset")
        Usage("--stage takes first, repeat or reset, not " + *a.stage);
    if ((a.floor || a.seed) && a.scene != SceneKind::Dungeon) Usage("--floor and --seed need --scene dungeon");
}

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage("missing value after " + arg);
            return argv[++i];
        };
        if (arg == "-o") a.output = value();
        else if (arg == "--scene" && i + 1 < argc && std::string(argv[i + 1]) == "castle") {
            a.scene = SceneKind::Core;
            a.castle = true;
            ++i;
        } else if (arg == "--scene" && i + 1 < argc && std::string(argv[i + 1]) == "defence") {
            a.scene = SceneKind::Core;
            a.defenceMatch = true;
            ++i;
        } else if (arg == "--kingdom") a.kingdom = WholeNumber(value());
        else if (arg == "--skills") a.skills = true;
        else if (arg == "--decorate") a.decorate = true;
        else if (arg == "--wisp") a.wisp = true;
        else if (arg == "--menu") a.menu = WholeNumber(value());
        else if (arg == "--quest") a.quest = WholeNumber(value());
        else if (arg == "--activity") a.activity = value();
        else if (arg == "--online") a.online = value();
        else if (arg == "--scene") {
            const std::string name = value();
            const auto kind = SceneKindNamed(name);
            if (!kind) Usage("no scene named " + name);
            a.scene = *kind;
        } else if (arg == "--open") a.open = WholeNumber(value());
        else if (arg == "--language") a.language = WholeNumber(value());
        else if (arg == "--message") a.message = value();
        else if (arg == "--tutorial") a.tutorial = WholeNumber(value());
        else if (arg == "--pop-up") a.popUp = value();
        else if (arg == "--defence") a.defence = WholeNumber(value());
        else if (arg == "--aim") a.aim = WholeNumber(value());
        else if (arg == "--effects") a.effects = true;
        else if (arg == "--start") a.start = value();
        else if (arg == "--key") a.keys.push_back(ArrowKey(value()));
        else if (arg == "--level") a.level = WholeNumber(value());
        else if (arg == "--tile") a.tile = WholeNumber(value());
        else if (arg == "--town") a.town = value();
        else if (arg == "--stage") a.stage = value();
        else if (arg == "--floor") a.floor = WholeNumber(value());
        else if (arg == "--seed") a.seed = WholeNumber(value());
        else if (arg == "--seconds") a.seconds = std::atof(value().c_str());
        else if (arg == "--tap") a.taps.push_back(value());
        else if (arg == "--size") {
            if (std::sscanf(value().c_str(), "%dx%d", &a.width, &a.height) != 2 || a.width <= 0 || a.height <= 0)
                Usage("size must be like 540x960");
        } else Usage("unknown argument " + arg);
    }
    Check(a);
    return a;
}

void Play(FakeClock& clock, Engine& engine, double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
        clock.Advance(1.0 / 60.0);
        engine.Frame();
    }
}

// A save that finds the disk full: no file of this process may grow while the store tries to write it.
void FailASave(SaveLoad& sl) {
    PreferenceStore& store = PreferenceStore::Shared();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{static_cast<rlim_t>(std::filesystem::file_size(store.file())), before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    store.SetString("scene-shot filler", std::string(1 << 20, 'x'));
    sl.gameActive = true;
    sl.SaveAllInfoSecure();
    store.WaitForSaves();
    setrlimit(RLIMIT_FSIZE, &before);
}

// A pop-up or effect as the game shows it.
void ShowPopUp(const CoreScene& scene, Engine& engine, const std::string& name) {
    SaveLoad& sl = *scene.saveLoad;
    const Actor& hero = *sl.heroActors.at(1);
    if (name == "gold") {
        sl.AddGold(250);
    } else if (name == "gems") {
        sl.AddGems(5);
    } else if (name == "items") {
        sl.AddItem(std::vector<std::shared_ptr<Item>>{sl.inventory.at(2), sl.inventory.at(5), sl.inventory.at(9)});
    } else if (name == "stats") {
        std::vector<float> before = hero.GetHeroStats(), after = before;
        for (size_t k : {0u, 2u, 4u, 8u}) after[k] += 3.f;
        after[10] = before[10] + 1.f;
        sl.OpenSetUpStatsMenu(before, after, hero.GetHeroFace(), 1);
    } else if (name == "hero") {
        scene.helpers->heroUnlockMenu->TurnOnSetHeroUnlockMenu(hero);
    } else if (name == "fade") {
        ScreenFader& fader = *engine.Find("ScreenFader/Fade")->GetComponent<ScreenFader>();
        fader.StartRoutine(fader.FadeToBlack());
    } else if (name == "not-saved") {
        FailASave(sl);
    } else {
        throw std::runtime_error("no pop-up named " + name);
    }
}

// The save the castle's pictures are taken from: a player at quest 40 with four heroes, some buildings up,
// badges to claim and daily quests under way.
void LoadCastleFixture(SaveLoad& sl) {
    sl.gameActive = true;
    sl.tutorial = 30;
    sl.currentQuest = 40;
    sl.goldStorage = 1500;
    sl.defenceEnergy = 4;
    sl.miscQuests.assign(20, 1);
    for (size_t hero = 0; hero < sl.heroActors.size(); ++hero) sl.heroActors[hero]->level = hero < 4 ? 6 : 0;
    for (const auto& hero : sl.heroActors) {
        hero->SetHeroStats(false);
        hero->health = hero->maxHealth;
    }
    const int levels[] = {1, 2, 0, 1, 3, 1, 0, 2};
    for (size_t b = 0; b < sl.buildings.size() && b < std::size(levels); ++b) sl.buildings[b]->buildingLevel = levels[b];
    for (int item : {5, 6, 7}) sl.inventory[static_cast<size_t>(item)]->itemQuantity = 30;
    for (int b = 0; b < 20; ++b)
        if (Badges* badge = sl.GetBadge(b)) badge->SetLoadedProgress(b % 3, 40 * (b + 1));
    sl.dqm->questAmounts[0].x = sl.dqm->questAmounts[0].y;
    sl.dqm->questAmounts[3].x = 1.f;
    // The tavern's and the mage tower's: a hurt knight with a star, its first ability and points to spend, the
    // jester on a dungeon run, potions and a tome.
    Actor& knight = *sl.heroActors[0];
    knight.heroStars = 1;
    knight.points = 3;
    for (int node : {0, 2, 3, 4}) knight.skillTree.nodePoints[static_cast<size_t>(node)].x = knight.skillTree.nodePoints[static_cast<size_t>(node)].y;
    knight.SetHeroStats(false);
    knight.health = knight.maxHealth / 3;
    knight.heroToken->itemQuantity = 40;
    sl.heroActors[2]->currMode = HeroMode::Dungeon;
    sl.lastDungeonGold = 240;
    for (int item : {0, 1, 3, 13, 52}) sl.inventory[static_cast<size_t>(item)]->itemQuantity = 4;
    if (sl.cw && sl.cw->tavern) sl.cw->tavern->SetUpUseItemsFirstTime();
    // The monster book: the first story monsters and every third dungeon monster met.
    for (size_t m = 0; m < sl.storyMonsterList.size() && m < 8; ++m) sl.storyMonsterList[m]->isUnlocked = true;
    for (size_t m = 0; m < sl.dungeonMonsterList.size(); m += 3) sl.dungeonMonsterList[m]->isUnlocked = true;
    if (sl.cw && sl.cw->tower) sl.cw->tower->SetUpMonstersOneTime();
}

// The mailbox with letters of every kind, or the leaderboard with the rows a service with many players gives.
void ShowOnline(SaveLoad& sl, const std::string& screen) {
    if (screen == "leaderboard-offline") {
        Device::SetReachability(Device::Reachability::NotReachable);
        return sl.cw->powerBoard->OpenLeaderBoardMenu();
    }
    if (screen == "leaderboard") {
        PowerMenu& board = *sl.cw->powerBoard;
        board.OpenLeaderBoardMenu();
        board.SetAllUserInfo({"Aldric", "Brienne", "Corwin", "Mira", "Dunstan", "Elowen", "Fenwick", "Gwendolyn"},
                             {9120, 8455, 7730, 6010, 5290, 4415, 3300, 1275}, {3, 1, 4, 0, 2, 999, 5, 1});
        board.currUserRank->text = "#4";
        return;
    }
    MailMenu& mail = *sl.mailMenu;
    mail.CreateNewMail("A gift from the king", "For your brave deeds, take this gold.", 3, 0, 500);
    mail.CreateNewMail("Potions", "Stay safe out there!", 1, 2, 3);
    mail.CreateNewMail("Discord", "Looking for like-minded warriors? Join our discord!", 0, 0, 0);
    mail.CreateNewMail("Gems", "Thank you for playing.", 3, 1, 20);
    mail.mails[2].isRead = true;
    mail.OpenMailMenu();
    if (screen == "letter") mail.OpenMail(0);
}

void ShowCastle(CoreSession& core, const Arguments& args) {
    SaveLoad& sl = *core.scene().saveLoad;
    LoadCastleFixture(sl);
    if (args.quest) {
        // A player further on, with the wood house's decorations open as the game opens them.
        sl.currentQuest = *args.quest;
        if (DecoMenu* deco = sl.DecoMenuOf(); deco && *args.quest > 46) deco->decoTypeUnlocked = {1, 0};
    }
    core.Open(static_cast<int>(Windows::CastleWindow));
    sl.cw->SetCastleUpgradeImages();
    if (args.menu) sl.cw->OpenMenu(*args.menu);
    if (args.activity == "farm") {
        sl.farmMenu->farmPlots[0] = {1.f, 1.f, 0.f};
        sl.farmMenu->EnterFarm(sl.farmMenu->farmTileIndex[0]);
    } else if (args.activity == "fishing") {
        sl.inventory.at(30)->itemQuantity = 1;
        sl.inventory.at(30)->toolDurability.x = 5.f;
        FishingMenu& fishing = *Engine::Get().Find("FishingMenu")->GetComponent<FishingMenu>();
        fishing.OpenFishingMenu(*sl.sm->storyMaps.at(0));
        fishing.RodButtonClicked(0);
    }
    if (args.online) ShowOnline(sl, *args.online);
}

// The account panel over the title: a choice screen, the filled-in form of a new account, or the no-internet panel.
void ShowLogin(CoreSession& core, const std::string& screen) {
    core.Open(static_cast<int>(Windows::StartWindow));
    LoginMenu& login = *Web::web->loginMenu;
    if (screen == "login-offline") return login.OpenNoInternetMenu();
    login.OpenLoginMenu(screen == "login-new" ? 0 : screen == "login-signin" ? 2 : 1);
    if (screen != "login-form") return;
    login.SetIsCreateNewUser(true);
    login.OpenUserInfoMenu();
    login.userNameText->SetText("Aria");
    login.passwordText->SetText("tiger#77");
}

// A screen of the core that no window number opens, started as the game starts it.
void StartScreen(CoreSession& core, const std::string& name) {
    SceneObject& root = Engine::Get().root();
    if (IsLoginScreen(name)) ShowLogin(core, name);
    else if (name == "intro") root.Find("IntroScene")->GetComponent<IntroScene>()->StartCutscene();
    else if (name == "loading")
        root.Find("LoadingScreen")->GetComponent<LoadingScreen>()->OpenLoadingScreen(false, true);
    else root.Find("DifficultyWindow")->GetComponent<DifficultyWindow>()->Open();
}

constexpr int slotByTheRoad = 23;

// A hero of the team placed on a slot as the player places it, once its figure stands there.
Player& Place(FakeClock& clock, Engine& engine, DefenceMap& map, size_t teamIndex, int slot) {
    DefenceTile* tile = map.GetDefenceTileButtonByID(slot);
    if (!tile || map.heroChoiceButtons.size() <= teamIndex || map.currHeroes.size() <= teamIndex)
        throw std::runtime_error("no slot " + std::to_string(slot) + " for team hero " + std::to_string(teamIndex));
    tile->TileClicked();
    map.heroChoiceButtons[teamIndex]->HeroChosen();
    Play(clock, engine, 0.6);
    return *map.currHeroes[teamIndex]->defPlayerObject->GetComponent<Player>();
}

// The first hero by the road with its skill points full, its first skill of a kind dragged but not released.
void AimSkill(FakeClock& clock, Engine& engine, DefenceMap& map, int kind) {
    constexpr int slot = slotByTheRoad;
    DefenceTile* tile = map.GetDefenceTileButtonByID(slot);
    Place(clock, engine, map, 0, slot);
    Actor& hero = *map.currHeroes[0];
    if (hero.abilities.empty() || !hero.abilities[0]) throw std::runtime_error("the hero has no skill to aim");
    hero.abilities[0]->def_SkillType = kind;
    hero.abilities[0]->def_SkillSize = 48;
    hero.def_skillPoints = map.skillPointsNeeded;
    const Vec3 from = map.mainCam->WorldToScreenPoint(map.GetTileLocation(slot));
    const PointerEvent finger{0, {from.x + 90.f, from.y + 60.f}, {from.x, from.y}, {}, 0.f};
    tile->OnBeginDrag(finger);
    tile->OnDrag(finger);
    Play(clock, engine, 0.2);
}

// Three heroes with their effects: the first hit and poisoned, the second fainted, the third with its skill ready.
void ShowTowerEffects(FakeClock& clock, Engine& engine, DefenceMap& map) {
    constexpr int slots[] = {slotByTheRoad, 46, 53};  // kingdom 0's three slots
    map.defCoins = 1000;  // enough for all three
    Player& hit = Place(clock, engine, map, 0, slots[0]);
    Player& fainted = Place(clock, engine, map, 1, slots[1]);
    Player& ready = Place(clock, engine, map, 2, slots[2]);
    Play(clock, engine, 2.0 / 60.0);
    hit.PoisonPlayer();
    hit.TakeDefDamage(1, -1);
    fainted.currDefActor->def_health = 0;
    fainted.TakeDefDamage(1, -1);
    ready.currDefActor->skillTree.nodePoints.resize(SkillTree::nodeCount);
    ready.currDefActor->skillTree.nodePoints[4].x = 1.f;
    for (int point = 0; point < map.skillPointsNeeded; ++point) ready.AddSkillPoint();
    Play(clock, engine, 0.1);
}

// The dialogue window's line typed out at once, so that a shot at any second shows it whole.
void TypeOut(FakeClock& clock, Engine& engine, DisplayWindow& talk) {
    Play(clock, engine, 0.3);
    if (talk.object().shownSelf() && talk.charOrder < static_cast<int>(talk.charSet.size())) talk.DisplayClick();
    Play(clock, engine, 2.0 / 60.0);
}

// A new player's first match, from the scripted team picker on, played as a player follows the guide (each line
// read, each pointer and hint pressed) until the lesson reaches `step`, whose line and pointer then show.
void StageLesson(CoreSession& core, FakeClock& clock, Engine& engine, int step) {
    constexpr int lastStep = 33;  // step 34 ends the lesson at once
    if (step < 0 || step > lastStep) throw std::runtime_error("the lesson has steps 0 to " + std::to_string(lastStep));
    SaveLoad& sl = *core.scene().saveLoad;
    DefenceMenu& menu = *sl.cw->defenceMenu;
    DefenceMap& map = *sl.dm;
    DisplayWindow& talk = *sl.displayWindow;
    const auto pressIfShown = [](SceneObject* hint) {
        if (!hint || !hint->shownInScene()) return false;
        Button* button = hint->GetComponent<Button>();
        if (button && button->IsInteractable()) button->Click();
        return true;
    };
    core.OpenDefenceLesson();
    menu.ToHeroesButton();
    for (int frame = 0; frame < 60 * 120 && map.lessonStep < step; ++frame) {
        if (talk.object().shownSelf() && !talk.textFinished) talk.DisplayClick();
        else if (!pressIfShown(menu.clickHelper.get()) && !pressIfShown(map.clickHelper.get()))
            pressIfShown(map.swipeHelper.get());
        Play(clock, engine, 1.0 / 60.0);
    }
    if (map.lessonStep < step) throw std::runtime_error("the lesson did not reach step " + std::to_string(step));
    TypeOut(clock, engine, talk);
}

// The window, the message and the pop-up asked for, over the core's screens.
void ShowCore(CoreSession& core, FakeClock& clock, Engine& engine, const Arguments& args) {
    DisplayWindow& talk = *core.scene().saveLoad->displayWindow;
    if (args.castle) ShowCastle(core, args);
    if (args.defenceMatch && args.tutorial) StageLesson(core, clock, engine, *args.tutorial);
    else if (args.defenceMatch) {
        core.StartDefenceMatch(args.kingdom.value_or(0), args.level.value_or(0));
        Play(clock, engine, 2.0 / 60.0);  // the window opens and lays out its grid
        if (args.aim) AimSkill(clock, engine, *core.scene().saveLoad->dm, *args.aim);
        if (args.effects) ShowTowerEffects(clock, engine, *core.scene().saveLoad->dm);
    }
    if (args.open && !core.Open(*args.open)) throw std::runtime_error("no window " + std::to_string(*args.open));
    if (args.language) core.ChooseLanguage(*args.language);
    if (args.defence) core.OpenDefenceMenu(*args.defence);
    if (args.message) core.Message({*args.message});
    if (args.tutorial && !args.defenceMatch && !core.Tutorial(*args.tutorial))
        throw std::runtime_error("no tutorial step " + std::to_string(*args.tutorial));
    if (args.message || (args.tutorial && !args.defenceMatch)) TypeOut(clock, engine, talk);
    if (args.popUp) ShowPopUp(core.scene(), engine, *args.popUp);
    if (args.start) StartScreen(core, *args.start);
}

// Once the hero stands on the level: each key pressed for a frame, then the step it starts played to its end.
void Walk(FakeClock& clock, Engine& engine, const WalkScene& walk, const std::vector<Key>& keys) {
    // The story window opens once the window manager has started, and the hero is placed the frame after.
    for (int frame = 0; frame < 10 && !walk.walker(); ++frame) Play(clock, engine, 1.0 / 60.0);
    Play(clock, engine, 1.0 / 60.0);
    for (Key key : keys) {
        Input::InjectKey(key, true);
        Play(clock, engine, 1.0 / 60.0);
        Input::InjectKey(key, false);
        Play(clock, engine, walk.walker() ? walk.walker()->speed : 0.0);
    }
}

// The practice party with both skills (in the shot's own data folder), played to the first hero's turn with the
// skills panel open.
void OpenSkills(FakeClock& clock, Engine& engine, CoreSession& core) {
    const CoreScene& scene = core.scene();
    auto* battle = dynamic_cast<BattleWindow*>(scene.windows.at(static_cast<size_t>(WindowIndex(Windows::BattleWindow))));
    if (!battle) throw std::runtime_error("no battle window");
    for (const auto& hero : battle->heroList) {
        hero->skillTree.nodePoints.resize(SkillTree::nodeCount);
        hero->skillTree.nodePoints[4].x = hero->skillTree.nodePoints[14].x = 1.f;
    }
    for (int frame = 0; frame < 1200 && !battle->isHeroTurn; ++frame) Play(clock, engine, 1.0 / 20.0);
    if (!battle->isHeroTurn) throw std::runtime_error("no hero's turn came");
    battle->OnLeftButtonPressed();
    Play(clock, engine, 1.0 / 60.0);
}

// The floor's wisp on the seen land nearest the figure, two tiles or more away.
void SummonWisp(RandomMapTest& dungeon) {
    const Map& map = *dungeon.map;
    const int hero = dungeon.player->GetComponent<MapMovementController>()->currentTile;
    const auto distance = [&](int tile) {
        return std::abs(tile % map.columns - hero % map.columns) + std::abs(tile / map.columns - hero / map.columns);
    };
    int best = -1;
    for (const Tile& tile : map.tiles)
        if (tile.visited && tile.autotileID == static_cast<int>(TileType::Grass) && distance(tile.id) >= 2 &&
            (best < 0 || distance(tile.id) < distance(best)))
            best = tile.id;
    if (best < 0) throw std::runtime_error("no open land for the wisp");
    dungeon.SummonMapMonster(*dungeon.mapMonsters.front(), best);
}

// A house to decorate: the wood set open and two of each of its decorations in stock.
void StockDecorations(const WalkScene& walk) {
    DecoMenu* deco = walk.story ? walk.story->decoMenu.get() : nullptr;
    if (!deco) throw std::runtime_error("no decoration editor");
    deco->decoTypeUnlocked = {1, 0};
    for (const auto& each : deco->woodDecos) each->decoQuantity = 2;
}

// The town or the stage menu of the walk's level, as the party finds it: three heroes at level 12 with some gold
// and gems.
void ShowTownOrStage(const WalkScene& walk, const Arguments& args) {
    StoryMap& story = *walk.story;
    SaveLoad& sl = *story.sl;
    for (int hero = 0; hero < 3; ++hero) sl.heroActors.at(static_cast<size_t>(hero))->level = 12;
    story.SetCurrentActors({0, 1, 2});
    sl.goldStorage = 480;
    sl.gemStorage = 5;
    const CustomMap& level = *story.CurrentLevel();
    if (args.town) {
        sl.currentQuest = 14;
        sl.miscQuests.at(3) = 1;  // the board was shown before
        if (sl.dti) sl.dti->CloseTopUIForBattle(false);  // as the town tile does
        sl.townRef->OpenTownMenu(level.townObject.townID);
        if (*args.town == "quests") sl.townRef->OnTownQuestMenuButton();
        if (*args.town == "merchant") sl.townRef->OpenMerchantMenu();
    }
    if (!args.stage) return;
    if (level.campModes.empty()) throw std::runtime_error("story level " + level.name + " has no stage series");
    MapMode& spot = *level.campModes.front();
    if (*args.stage == "first") {
        sl.currentQuest = spot.questReadyToEnter;
        story.cmm->LoadCampModeMenu(&spot);
        return;
    }
    sl.currentQuest = 40;
    spot.currentLevel = spot.GetNumberOfLevels();
    sl.dm->defenceMaps.at(static_cast<size_t>(spot.defModeUnlockId)).defLevels.back().stars = 3;
    if (*args.stage == "reset") {
        spot.dailyRepeats = 0;
        sl.gemStorage = 2;
    }
    story.cmm->LoadCampModeAfterComplete(&spot);
}

// Where the walk starts: a town or a stage series without a level is RiverRun's level, as the help says.
WalkStart WalkStartOf(const Arguments& args) {
    constexpr int riverRun = 2;
    const std::optional<int> level = args.level ? args.level : args.town || args.stage ? std::optional{riverRun} : std::nullopt;
    return {level.value_or(WalkStart{}.level), args.tile.value_or(level ? -1 : WalkStart{}.tile),
            args.quest.value_or(WalkStart{}.quest)};
}

void Tap(FakeClock& clock, Engine& engine, const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        SceneObject* object = engine.Find(path);
        const auto point = object ? ScreenPointOf(*object) : std::nullopt;
        if (!point) throw std::runtime_error("nothing shown to tap at " + path);
        Input::InjectClick(*point);
        Play(clock, engine, 0.5);
    }
}
}  // namespace

int main(int argc, char** argv) {
    const Arguments args = Parse(argc, argv);
    try {
        Scenes scenes;  // outlives the engine
        FakeClock clock;
        Engine engine(clock);
        PlatformOptions options;
        options.width = args.width;
        options.height = args.height;
        options.audio = false;  // a picture needs no sound
        Platform platform(engine, options);
        if (!args.defenceMatch && (args.level || args.tile || args.quest || args.town || args.stage))
            scenes.SetWalkStart(WalkStartOf(args));
        scenes.SetDungeonStart({args.floor.value_or(1), static_cast<uint32_t>(args.seed.value_or(1))});
        scenes.Build(engine, platform, args.scene);
        engine.StartScene();
        Play(clock, engine, 1.0 / 60.0);
        if (CoreSession* core = scenes.core(); core && args.scene == SceneKind::Core) ShowCore(*core, clock, engine, args);
        if (const WalkScene* walk = scenes.walk()) {
            Walk(clock, engine, *walk, args.keys);
            ShowTownOrStage(*walk, args);
            if (args.decorate) StockDecorations(*walk);
        }
        if (args.scene == SceneKind::Dungeon) Play(clock, engine, 3.0 / 60.0);  // the floor, then its figure
        if (args.wisp) SummonWisp(*scenes.core()->scene().saveLoad->cw->rmt);
        if (CoreSession* core = scenes.core(); core && args.skills) OpenSkills(clock, engine, *core);
        Tap(clock, engine, args.taps);
        Play(clock, engine, args.seconds);
        Play(clock, engine, 1.0 / 60.0);  // the picture of the last frame
        platform.offscreen()->SavePng(args.output);
        std::printf("%s\n", args.output.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scene-shot: %s\n", e.what());
        return 1;
    }
}
