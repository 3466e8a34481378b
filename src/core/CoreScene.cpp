/*
 * Assembles the game core's part of the scene and fills it from scene.json and the authored
 * records. LayOutMain creates the core objects first, since later layouts reach them through
 * scene.core; the windows are then added in order. WireCore needs that list complete, because it
 * reads navigation for each window and looks several up by their Windows value. Join comes last
 * and hands the top-level objects to the engine's root.
 */
#include "core/CoreScene.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/CloudsScene.h"
#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/ShakeManager.h"
#include "core/OutputWindow.h"
#include "core/RecordLoader.h"
#include "core/SaveLoad.h"
#include "core/StartWindow.h"
#include "core/WindowManager.h"
#include "platform/Engine.h"
#include "platform/UiCanvas.h"

namespace {
using Json = nlohmann::json;

constexpr const char* sceneFile = "scene.json";
// The position of a name is its Windows value, with None at 0. The list names the window objects
// and also the navigation targets allowed in scene.json, so a new window needs its entry at the
// matching place.
constexpr std::initializer_list<const char*> windowNames = {
    "None",          "SplashWindow",  "StartWindow",    "GameOverWindow", "KeyboardWindow",
    "GameWindow",    "CastleWindow",  "DisplayWindow",  "BattleWindow",   "MessageWindow",
    "CampaignWindow", "OutputWindow", "StoryWindow",    "DefenceWindow"};

// The sections are looked up by object name, which AddWindow takes from windowNames. A window
// without a section stops the load, while a section that matches no window is not looked at.
void ReadNavigation(const CoreScene& scene, const Json& values) {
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

void ReadValues(const CoreScene& scene, const Json& values) {
    RecordReader manager = SceneSection(values, "windowManager");
    manager.Get("defaultWindowID", scene.manager->defaultWindowID);
    manager.CheckAllRead();
    ReadNavigation(scene, values);
    RecordReader state = SceneSection(values, "saveLoad");
    SaveLoad& sl = *scene.saveLoad;
    state.Get("currentRelease", sl.currentRelease);
    state.Get("castleEnteredYet", sl.castleEnteredYet);
    state.Get("lowestDungLevel", sl.lowestDungLevel);
    int miscQuestCount = 0;
    state.Get("miscQuestCount", miscQuestCount);
    state.CheckAllRead();
    // A negative count is raised to 0 before the cast, which would otherwise turn it into an
    // enormous size. The list starts with a 0 for each quest: a count of 3 gives 0, 0, 0.
    sl.miscQuests.assign(static_cast<size_t>(std::max(0, miscQuestCount)), 0);
    RecordReader helperValues = SceneSection(values, "helpers");
    helperValues.Get("musics", scene.helpers->musics);
    helperValues.Get("battleSounds", scene.helpers->battleSounds);
    helperValues.Get("magicSounds", scene.helpers->magicSounds);
    helperValues.GetPictures("npcFaces", scene.helpers->npcFaces);
    helperValues.CheckAllRead();
}
}  // namespace

// A missing file, broken JSON and a top level that is not an object all end in a RecordError, so a
// caller has one kind of failure to handle for the file. The parser's own text is kept in the
// message, as it tells where the fault is.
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

RecordReader SceneSection(const Json& values, const char* name) {
    if (!values.contains(name) || !values[name].is_object())
        throw RecordError(std::string(sceneFile) + ": needs the section \"" + name + "\"");
    return RecordReader(values[name], std::string(sceneFile) + ", " + name);
}

// The list holds pointers, so the returned reference stays good when later objects make the list
// grow.
SceneObject& SceneAssembly::TopLevel(const char* name) {
    topLevel.push_back(SceneObject::Create(name));
    return *topLevel.back();
}

SceneObject& SceneAssembly::Canvas(const char* name, int sortingOrder) {
    SceneObject& object = TopLevel(name);
    object.AddComponent<UiCanvas>().sortingOrder = sortingOrder;
    return object;
}

// The value is used as an index without a range test, so it must be one that windowNames covers.
const char* SceneAssembly::WindowName(Windows which) { return std::data(windowNames)[static_cast<size_t>(which)]; }

// Compares the window's index with the number already added. KeyboardWindow has the value 4 and so
// index 3: it is accepted when exactly three windows came before it. A skipped, repeated or early
// window throws here, at the layout call that caused it, instead of shifting later lookups.
void SceneAssembly::Add(Windows which, GenericWindow& window) {
    // The manager finds a window at its Windows value minus one.
    if (WindowIndex(which) != static_cast<int>(core.windows.size()))
        throw std::logic_error(std::string("scene assembly: ") + WindowName(which) + " made out of Windows order");
    core.windows.push_back(&window);
}

// Parents are set in creation order. Clearing the list drops the assembly's own hold on the
// objects, so a second Join would attach nothing more but still return the same core.
CoreScene SceneAssembly::Join(Engine& engine) {
    for (auto& object : topLevel) object->SetParent(&engine.root(), false);
    topLevel.clear();
    return core;
}

// Has to run before layouts that use scene.core: the difficulty and intro screens read saveLoad's
// language, and the loading screen registers itself with helpers.
void LayOutMain(SceneAssembly& scene) {
    SceneObject& main = scene.TopLevel("Main");
    main.tag = "Main";
    scene.core.main = &main;
    scene.core.manager = &main.AddComponent<WindowManager>();
    scene.core.saveLoad = &main.AddComponent<SaveLoad>();
    scene.core.helpers = &main.AddComponent<Helpers>();
    // The one shake every menu's refusal uses.
    scene.core.helpers->shakeManager = &main.AddComponent<ShakeManager>();
    // The currency pictures: 0 gold, 1 the castle's coin, 2 gems.
    scene.core.helpers->currencyImages = {"item_coin_old", "castle_coin", "castle_gem"};
    // Made after Main, so the clouds' canvas also joins the root after it.
    scene.core.helpers->exteriorClouds = &LayOutExteriorClouds(scene);
}

// The values are read first, so a fault in scene.json stops the start before any reference is
// wired. Call it once: the loop below appends to the manager's list, and a second run would enter
// each window twice.
void WireCore(SceneAssembly& scene, const RecordSet& records, const Json& values) {
    const CoreScene& core = scene.core;
    ReadValues(core, values);
    SaveLoad& sl = *core.saveLoad;
    Helpers& helper = *core.helpers;
    for (GenericWindow* window : core.windows) core.manager->windows.push_back(window);
    // Window throws when the slot is not filled or holds another type, so a wrong order of set-up
    // shows at once instead of leaving a null reference.
    DisplayWindow& display = scene.Window<DisplayWindow>(Windows::DisplayWindow);
    sl.helper = &helper;
    sl.displayWindow = &display;
    sl.inventory = records.items;
    sl.mainQuests = records.quests;
    sl.outputWindow = &scene.Window<OutputWindow>(Windows::OutputWindow).object();
    sl.main = core.main;
    sl.heroActors = records.heroes;
    sl.storyMonsterList = records.storyMonsters;
    sl.dungeonMonsterList = records.dungeonMonsters;
    sl.specialMonsterList = records.specialMonsters;
    helper.sl = &sl;
    helper.sw = &scene.Window<StartWindow>(Windows::StartWindow);
    helper.displayWindow = &display.object();
}
