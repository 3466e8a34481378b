#include "core/CoreScene.h"

#include <fstream>
#include <memory>

#include "battle/BattleWindow.h"
#include "battle/CampaignWindow.h"
#include "battle/GameOverWindow.h"
#include "castle/Badges.h"
#include "castle/BlackSmithMenu.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/FarmMenu.h"
#include "castle/MonsterView.h"
#include "castle/ShipMenu.h"
#include "castle/TavernMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/DisplayWindow.h"
#include "core/GameWindow.h"
#include "core/GoldGain.h"
#include "core/ItemGain.h"
#include "core/UpStatMenu.h"
#include "core/Helpers.h"
#include "core/KeyboardWindow.h"
#include "core/MessageWindow.h"
#include "core/MessageWindowsScene.h"
#include "core/OutputWindow.h"
#include "core/RecordLoader.h"
#include "core/RecordReader.h"
#include "core/SaveLoad.h"
#include "core/SplashWindow.h"
#include "core/StartWindow.h"
#include "core/StartWindowScene.h"
#include "core/StoryWindow.h"
#include "core/WindowManager.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "defence/DefenceWindow.h"
#include "map/DungeonTopUI.h"
#include "online/LoginMenu.h"
#include "online/MailMenu.h"
#include "online/OnlineHelper.h"
#include "online/Web.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
using Json = nlohmann::json;

constexpr const char* sceneFile = "scene.json";
constexpr std::initializer_list<const char*> windowNames = {
    "None",          "SplashWindow",  "StartWindow",    "GameOverWindow", "KeyboardWindow",
    "GameWindow",    "CastleWindow",  "DisplayWindow",  "BattleWindow",   "MessageWindow",
    "CampaignWindow", "OutputWindow", "StoryWindow",    "DefenceWindow"};

// The named section of the scene values.
RecordReader Section(const Json& values, const char* name) {
    if (!values.contains(name) || !values[name].is_object())
        throw RecordError(std::string(sceneFile) + ": needs the section \"" + name + "\"");
    return RecordReader(values[name], std::string(sceneFile) + ", " + name);
}

// A menu panel of a window: a hidden child, shown by the window's own code.
SceneObject& Menu(SceneObject& parent, const char* name) {
    SceneObject& menu = parent.CreateChild(name);
    menu.SetShown(false);
    return menu;
}

// Interface objects of the core's screens: overlays draw above the screens they lie on.
constexpr int screenOrder = 0, battleOrder = 5, popUpOrder = 15;

// An interface rectangle below a parent, anchored at a point of it.
SceneObject& UiChild(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    return PlaceChild(parent, name, anchor, position, size).object();
}

Text& UiText(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, int fontSize = 16) {
    auto& text = UiChild(parent, name, anchor, position, size).AddComponent<Text>();
    text.fontSize = fontSize;
    return text;
}

Image& UiImage(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    auto& image = UiChild(parent, name, anchor, position, size).AddComponent<Image>();
    image.color = color;
    return image;
}

// The objects of the scene while they are assembled, before they join it.
class Assembly {
public:
    Assembly(const RecordSet& records, const Json& values) : records(records), values(values) {}

    CoreScene Build(Engine& engine) {
        BuildMain();
        BuildWindows();
        BuildTopBar();
        BuildPopUps();
        ReadValues();
        for (auto& object : topLevel) object->SetParent(&engine.root(), false);
        return scene;
    }

private:
    SceneObject& TopLevel(const char* name) {
        topLevel.push_back(SceneObject::Create(name));
        return *topLevel.back();
    }

    // A top-level object that is an interface of its own, drawn in a sorting order.
    SceneObject& Canvas(const char* name, int sortingOrder) {
        SceneObject& object = TopLevel(name);
        object.AddComponent<UiCanvas>().sortingOrder = sortingOrder;
        return object;
    }

    // A window over every screen that lays out its own canvas.
    template <class T>
    T& AddOverlayWindow(const char* name) {
        T& window = TopLevel(name).AddComponent<T>();
        scene.windows.push_back(&window);
        return window;
    }

    template <class T>
    T& AddWindow(const char* name, int sortingOrder = screenOrder) {
        T& window = Canvas(name, sortingOrder).AddComponent<T>();
        scene.windows.push_back(&window);
        return window;
    }

    void BuildMain() {
        SceneObject& main = TopLevel("Main");
        main.tag = "Main";
        scene.main = &main;
        scene.manager = &main.AddComponent<WindowManager>();
        scene.saveLoad = &main.AddComponent<SaveLoad>();
        scene.helpers = &main.AddComponent<Helpers>();
        online = &main.AddComponent<OnlineHelper>();
        web = &main.AddComponent<Web>();
    }

    void BuildWindows() {
        AddWindow<SplashWindow>("SplashWindow");
        start = &AddWindow<StartWindow>("StartWindow");
        language = &start->object().CreateChild("LanguageMenu").AddComponent<Language>();
        LayOutStartWindow(*start, *language);
        AddWindow<GameOverWindow>("GameOverWindow");
        AddWindow<KeyboardWindow>("KeyboardWindow");
        GameWindow& game = AddWindow<GameWindow>("GameWindow");
        dungeon = &game.object().AddComponent<RandomMapTest>();
        castle = &AddWindow<CastleWindow>("CastleWindow");
        display = &AddOverlayWindow<DisplayWindow>("DisplayWindow");
        battle = &AddWindow<BattleWindow>("BattleWindow", battleOrder);
        message = &AddOverlayWindow<MessageWindow>("MessageWindow");
        AddWindow<CampaignWindow>("CampaignWindow");
        output = &AddOverlayWindow<OutputWindow>("OutputWindow");
        StoryWindow& story = AddWindow<StoryWindow>("StoryWindow");
        storyMap = &story.object().AddComponent<StoryMap>();
        DefenceWindow& defence = AddWindow<DefenceWindow>("DefenceWindow");
        defenceMap = &defence.object().AddComponent<DefenceMap>();
        defenceMenu = &Menu(defence.object(), "DefenceMenu").AddComponent<DefenceMenu>();
        BuildCastleMenus();
        login = &Menu(start->object(), "LoginMenu").AddComponent<LoginMenu>();
        for (const char* panel : {"InfoText", "NoInternetMenu", "NewGameMenu", "CreateAccountMenu", "CreateOrSignInMenu"})
            Menu(login->object(), panel);
    }

    void BuildPopUps() {
        SceneObject& popUps = Canvas("PopUps", popUpOrder);
        SceneObject& gold = UiChild(popUps, "GoldGain", {0.5f, 0.5f}, {0.f, 0.f}, {32.f, 32.f});
        gold.SetShown(false);
        gold.AddComponent<Image>();
        goldGain = &gold.AddComponent<GoldGain>();
        goldGain->goldAddedText = &UiText(gold, "Amount", {0.5f, 0.f}, {0.f, -30.f}, {120.f, 24.f});
        SceneObject& item = UiChild(popUps, "ItemGain", {0.5f, 0.5f}, {0.f, 60.f}, {64.f, 64.f});
        item.SetShown(false);
        itemGain = &item.AddComponent<ItemGain>();
        itemGain->itemImage = &UiImage(item, "Picture", {0.5f, 0.5f}, {0.f, 0.f}, {48.f, 48.f}, Color::White());
        SceneObject& stats = UiChild(popUps, "UpStatMenu", {0.5f, 0.5f}, {0.f, 0.f}, {300.f, 480.f});
        stats.SetShown(false);
        upStats = &stats.AddComponent<UpStatMenu>();
        upStats->heroImage = &UiImage(stats, "Hero", {0.5f, 1.f}, {0.f, -20.f}, {64.f, 64.f}, Color::White());
        for (int k = 0; k < 10; ++k) {
            const std::string name = "Stat" + std::to_string(k);
            upStats->stats.push_back(&UiText(stats, name.c_str(), {0.5f, 1.f}, {0.f, -100.f - 30.f * k}, {200.f, 24.f}));
        }
    }

    void BuildCastleMenus() {
        SceneObject& hub = castle->object();
        castle->defEnergyText = &UiText(hub, "DefEnergyText", {1.f, 1.f}, {-10.f, -10.f}, {120.f, 24.f});
        castle->defEnergyTimeText = &UiText(hub, "DefEnergyTimeText", {1.f, 1.f}, {-10.f, -40.f}, {120.f, 24.f});
        castle->defEnergyTimeText->object().SetShown(false);
        castle->clickHelper = &Menu(hub, "ClickHelper");
        castle->dungeonMenu = &Menu(hub, "DungeonMenu");
        castle->settingsMenu = &Menu(hub, "SettingsMenu");
        castle->shipMenu = &Menu(hub, "ShipMenu");
        castle->shipMenu->AddComponent<ShipMenu>();
        SceneObject& tavernObject = Menu(hub, "TavernMenu");
        castle->tavernMenu = &tavernObject;
        tavern = &tavernObject.AddComponent<TavernMenu>();
        SceneObject& smith = Menu(hub, "BlackSmithMenu");
        castle->blackSmithMenu = &smith;
        blackSmith = &smith.AddComponent<BlackSmithMenu>();
        SceneObject& craft = Menu(smith, "CraftMenu");
        blackSmith->craftMenu = &craft.AddComponent<CraftMenu>();
        blackSmith->craftMenu->decoMenu = &Menu(craft, "DecoMenu").AddComponent<DecoMenu>();
        SceneObject& mageTower = Menu(hub, "MageTowerMenu");
        castle->mageTowerMenu = &mageTower;
        monsterView = &Menu(mageTower, "MonsterView").AddComponent<MonsterView>();
        dailyQuests = &Menu(hub, "DailyQuestMenu").AddComponent<DailyQuestMenu>();
        farm = &Menu(hub, "FarmMenu").AddComponent<FarmMenu>();
        throneRoom = &Menu(hub, "ThroneRoomMenu").AddComponent<ThroneRoomMenu>();
        mail = &Menu(hub, "MailMenu").AddComponent<MailMenu>();
    }

    void BuildTopBar() {
        SceneObject& bar = TopLevel("DungeonTopUI");
        bar.SetShown(false);
        topBar = &bar.AddComponent<DungeonTopUI>();
        topBar->questReadyImage = &bar.CreateChild("QuestReady");
    }

    void ReadValues() {
        RecordReader manager = Section(values, "windowManager");
        manager.Get("defaultWindowID", scene.manager->defaultWindowID);
        manager.CheckAllRead();
        ReadNavigation();
        RecordReader state = Section(values, "saveLoad");
        SaveLoad& sl = *scene.saveLoad;
        state.Get("currentRelease", sl.currentRelease);
        state.Get("castleEnteredYet", sl.castleEnteredYet);
        state.Get("lowestDungLevel", sl.lowestDungLevel);
        int miscQuestCount = 0;
        state.Get("miscQuestCount", miscQuestCount);
        state.CheckAllRead();
        sl.miscQuests.assign(static_cast<size_t>(std::max(0, miscQuestCount)), 0);
        RecordReader helperValues = Section(values, "helpers");
        helperValues.Get("musics", scene.helpers->musics);
        helperValues.GetPictures("npcFaces", scene.helpers->npcFaces);
        helperValues.CheckAllRead();
        RecordReader castleValues = Section(values, "castle");
        int buildingCount = 0, badgeCount = 0;
        castleValues.Get("buildingCount", buildingCount);
        castleValues.Get("badgeCount", badgeCount);
        castleValues.CheckAllRead();
        for (int k = 0; k < buildingCount; ++k) sl.buildings.push_back(std::make_shared<Buildings>());
        for (int b = 0; b < badgeCount; ++b)
            throneRoom->badges.push_back(&throneRoom->object().CreateChild("Badge" + std::to_string(b)).AddComponent<Badges>());
        Wire();
    }

    void ReadNavigation() {
        if (!values.contains("windows") || !values["windows"].is_object())
            throw RecordError(std::string(sceneFile) + ": needs the section \"windows\"");
        const Json& windows = values["windows"];
        for (GenericWindow* window : scene.windows) {
            const std::string& name = window->object().name;
            if (!windows.contains(name)) throw RecordError(std::string(sceneFile) + ", windows: needs \"" + name + "\"");
            RecordReader reader(windows[name], std::string(sceneFile) + ", windows, " + name);
            reader.GetNamed("nextWindow", window->nextWindow, windowNames, false);
            reader.GetNamed("previousWindow", window->previousWindow, windowNames, false);
            reader.GetNamed("anotherWindow", window->anotherWindow, windowNames, false);
            reader.GetNamed("fourthWindow", window->fourthWindow, windowNames, false);
            reader.GetNamed("fifthWindow", window->fifthWindow, windowNames, false);
            reader.CheckAllRead();
        }
    }

    void Wire() {
        SaveLoad& sl = *scene.saveLoad;
        Helpers& helper = *scene.helpers;
        for (GenericWindow* window : scene.windows) scene.manager->windows.push_back(window);
        sl.helper = &helper;
        sl.oh = online;
        sl.displayWindow = display;
        sl.inventory = records.items;
        sl.mainQuests = records.quests;
        sl.trmBadgeRef = throneRoom;
        sl.farmMenu = farm;
        sl.cw = castle;
        sl.sm = storyMap;
        sl.bm = blackSmith;
        sl.dti = topBar;
        sl.language = language;
        sl.dm = defenceMap;
        sl.upStatMenu = upStats;
        sl.goldGainObj = goldGain;
        sl.itemGainObj = itemGain;
        sl.dqm = dailyQuests;
        sl.outputWindow = &output->object();
        sl.main = scene.main;
        sl.heroActors = records.heroes;
        sl.storyMonsterList = records.storyMonsters;
        sl.dungeonMonsterList = records.dungeonMonsters;
        sl.specialMonsterList = records.specialMonsters;
        helper.sl = &sl;
        helper.tavernMenu = tavern;
        helper.monsterView = monsterView;
        helper.sw = start;
        helper.web = web;
        helper.loginMenu = login;
        helper.displayWindow = &display->object();
        helper.bw = battle;
        LayOutDisplayWindow(*display, *language);
        LayOutMessageWindow(*message);
        LayOutOutputWindow(*output, helper);
        online->sl = &sl;
        web->loginMenu = login;
        castle->sl = &sl;
        castle->rmt = dungeon;
        castle->storyMap = storyMap;
        castle->defenceMenu = defenceMenu;
        tavern->sl = &sl;
        topBar->sl = &sl;
        login->infoText = login->object().FindChild("InfoText");
        login->noInternetMenu = login->object().FindChild("NoInternetMenu");
        login->newGameMenu = login->object().FindChild("NewGameMenu");
        login->createAccountMenu = login->object().FindChild("CreateAccountMenu");
        login->createOrSignInMenu = login->object().FindChild("CreateOrSignInMenu");
    }

    const RecordSet& records;
    const Json& values;
    CoreScene scene;
    std::vector<std::shared_ptr<SceneObject>> topLevel;
    OnlineHelper* online = nullptr;
    Web* web = nullptr;
    Language* language = nullptr;
    StartWindow* start = nullptr;
    RandomMapTest* dungeon = nullptr;
    CastleWindow* castle = nullptr;
    DisplayWindow* display = nullptr;
    BattleWindow* battle = nullptr;
    MessageWindow* message = nullptr;
    OutputWindow* output = nullptr;
    StoryMap* storyMap = nullptr;
    DefenceMap* defenceMap = nullptr;
    DefenceMenu* defenceMenu = nullptr;
    TavernMenu* tavern = nullptr;
    BlackSmithMenu* blackSmith = nullptr;
    MonsterView* monsterView = nullptr;
    DailyQuestMenu* dailyQuests = nullptr;
    FarmMenu* farm = nullptr;
    ThroneRoomMenu* throneRoom = nullptr;
    MailMenu* mail = nullptr;
    LoginMenu* login = nullptr;
    DungeonTopUI* topBar = nullptr;
    GoldGain* goldGain = nullptr;
    ItemGain* itemGain = nullptr;
    UpStatMenu* upStats = nullptr;
};
}  // namespace

Json ReadSceneValues(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw RecordError(std::string(sceneFile) + ": cannot be read (looked for " + file.string() + ")");
    try {
        Json values;
        in >> values;
        if (!values.is_object()) throw RecordError(std::string(sceneFile) + ": the file must hold a JSON object");
        return values;
    } catch (const Json::parse_error& error) {
        throw RecordError(std::string(sceneFile) + ": not valid JSON: " + error.what());
    }
}

CoreScene BuildCoreScene(Engine& engine, const RecordSet& records, const Json& sceneValues) {
    return Assembly(records, sceneValues).Build(engine);
}
