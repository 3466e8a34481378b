// The core's shots: the demo window, the core's screens on stores of their own, and what the core shows over
// any of its scenes (a window, a language, dialogue lines, a pop-up, a screen no window number opens).
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "Shots.h"
#include "core/Actor.h"
#include "core/DifficultyWindow.h"
#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/HeroUnlock.h"
#include "core/IntroScene.h"
#include "core/Item.h"
#include "core/LoadingScreen.h"
#include "core/SaveLoad.h"
#include "core/ScreenFader.h"
#include "platform/PreferenceStore.h"

namespace {
// The castle and the defence match are built on the core too.
const std::vector<std::string> coreScenes = {"core", "castle", "defence"};
// Every scene that is built on the game's own, whose words follow a change of language.
const std::vector<std::string> gameScenes = {"core", "castle", "defence", "walk", "dungeon", "battle", "result", "gameover"};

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
    } else {
        FailASave(sl);
    }
}

// A screen of the core that no window number opens, started as the game starts it.
void StartScreen(const std::string& name) {
    SceneObject& root = Engine::Get().root();
    if (name == "intro") root.Find("IntroScene")->GetComponent<IntroScene>()->StartCutscene();
    else if (name == "loading") root.Find("LoadingScreen")->GetComponent<LoadingScreen>()->OpenLoadingScreen(false, true);
    else if (name == "difficulty") root.Find("DifficultyWindow")->GetComponent<DifficultyWindow>()->Open();
}

void OpenWindow(Shot& shot) {
    const auto& args = shot.args;
    if (const auto window = args.Number("--open"); window && !shot.core().Open(*window))
        throw std::runtime_error("no window " + std::to_string(*window));
    if (const auto language = args.Number("--language")) shot.core().ChooseLanguage(*language);
}

// The message, or a tutorial step's lines (a defence match's --tutorial is its lesson instead).
void Talk(Shot& shot) {
    const auto& args = shot.args;
    const auto step = args.scene == "defence" ? std::nullopt : args.Number("--tutorial");
    if (args.Has("--message")) shot.core().Message({args.Text("--message")});
    if (step && !shot.core().Tutorial(*step)) throw std::runtime_error("no tutorial step " + std::to_string(*step));
    if (args.Has("--message") || step) TypeOut(shot);
}

void ShowOver(Shot& shot) {
    if (shot.args.Has("--pop-up")) ShowPopUp(shot.core().scene(), shot.engine, shot.args.Text("--pop-up"));
    if (shot.args.Has("--start")) StartScreen(shot.args.Text("--start"));
}
}  // namespace

void TypeOut(const Shot& shot) {
    DisplayWindow& talk = *shot.core().scene().saveLoad->displayWindow;
    shot.Play(0.3);
    if (talk.object().shownSelf() && talk.charOrder < static_cast<int>(talk.charSet.size())) talk.DisplayClick();
    shot.Play(2.0 / 60.0);
}

void AddCoreShots(ShotBook& book) {
    book.AddScene("demo", SceneKind::Demo, "the demo window (the default)");
    book.AddScene("core", SceneKind::Core, "the game's screens, on stores in a temporary folder, never your save");
    book.AddOption({"--open", Takes::Number, "N", "opens the window of that number (6 the castle, 2 the title)",
                    coreScenes});
    book.AddOption({"--language", Takes::Word, "", "picks a language as its button does: English, Japanese, Korean, German",
                    gameScenes, {"0", "1", "2", "3"}});
    book.AddOption({"--message", Takes::Text, "TEXT", "shows TEXT in the dialogue window", coreScenes});
    book.AddOption({"--tutorial", Takes::Number, "STEP", "the lines of a tutorial step as their speakers say them",
                    {"core", "castle"}});
    book.AddOption({"--pop-up", Takes::Word, "", "a pop-up or effect over the screen", coreScenes,
                    {"gold", "gems", "items", "stats", "hero", "fade", "not-saved"}});
    book.AddOption({"--start", Takes::Word, "", "starts the new game's intro, the loading overlay or the difficulty choice",
                    coreScenes, {"intro", "loading", "difficulty"}});
    book.AddStep(ShotMoment::Window, OpenWindow);
    book.AddStep(ShotMoment::Talk, Talk);
    book.AddStep(ShotMoment::Over, ShowOver);
}
