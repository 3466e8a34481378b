/*
 * Plays the game from outside: injects input, moves the fake clock and runs engine frames one by
 * one, so that the game reacts as it would to a person. Objects are looked up by path in the scene
 * tree at the moment of each call, because menus come and go between frames. Waits test their
 * condition before running a frame and count their limit in game time. A missing object, a hidden
 * target or a wait that runs out ends in Stop, which saves a picture and throws.
 */
#include "play/ScriptedPlayer.h"

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "app/Scene.h"
#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/Platform.h"
#include "platform/SceneObject.h"
#include "platform/TapArea.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace {
constexpr double frameSeconds = 1.0 / 60.0;

Vec2 Middle(const SceneObject& object) {
    const Rect r = ScreenRectOf(object);
    return {r.x + r.width / 2.f, r.y + r.height / 2.f};
}

// A file name of the step's words.
std::string FileName(std::string_view step) {
    std::string name;
    // "quest 3's" becomes "quest-3-s". The cast is needed because isalnum is undefined for
    // negative char values.
    for (char c : step) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return name.empty() ? "stop" : name;
}
}  // namespace

ScriptedPlayer::ScriptedPlayer(Engine& engine, FakeClock& clock, Platform& platform, const Scenes& scenes,
                               std::filesystem::path shotFolder)
    : engine(engine), clock(clock), platform(platform), scenes(scenes), shots(std::move(shotFolder)) {}

void ScriptedPlayer::Step(std::string name) { stepName = std::move(name); }

void ScriptedPlayer::Frame() {
    clock.Advance(frameSeconds);
    engine.Frame();
}

void ScriptedPlayer::Wait(double seconds) {
    // Rounds up to whole frames: 0.02 s is 1.2 frames and runs 2. The small subtraction keeps a
    // quotient that rounding left a hair above a whole number, such as 30 for half a second, from
    // costing an extra frame.
    for (int i = 0, n = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9)); i < n; ++i) Frame();
}

void ScriptedPlayer::WaitForTheNetwork(const std::function<bool()>& condition, double seconds,
                                       std::string_view what) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; !condition(); ++frame) {
        if (frame * frameSeconds >= seconds) {
            std::ostringstream reason;
            reason << "waited " << seconds << " s for " << what;
            Stop(reason.str());
        }
        Frame();
        // Each deadline is measured from the start, not from the last frame, so delays do not add
        // up: frame 0 sleeps until 1/60 s, frame 59 until 1 s. After a slow frame the next ones
        // catch up without sleeping.
        std::this_thread::sleep_until(start + std::chrono::duration<double>((frame + 1) * frameSeconds));
    }
}

void ScriptedPlayer::Sleep(double seconds) {
    clock.Advance(seconds);
    Frame();
}

void ScriptedPlayer::SwitchAway() { SwitchAwayFor(0.0); }

void ScriptedPlayer::SwitchAwayFor(double seconds) {
    engine.Pause(true);
    // This frame runs while the game is paused, before the clock jumps, and another follows its
    // return. Each moves the clock too, so the whole absence lasts `seconds` plus a thirtieth of a
    // second.
    Frame();
    clock.Advance(seconds);
    engine.Pause(false);
    Frame();
}

// Walks down one name at a time: "A/B" looks for A under the root, then for B under that A. The
// choice among same-named siblings is final at each level, so a hidden one is taken only when none
// is shown, and a later name is not sought under the others. An empty path gives the root, a name
// not found null.
SceneObject* ScriptedPlayer::Find(std::string_view path) const {
    SceneObject* object = &engine.root();
    while (object && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        SceneObject* first = nullptr;
        SceneObject* shown = nullptr;
        for (SceneObject* child : object->Children()) {
            if (child->name != name) continue;
            if (!first) first = child;
            if (child->shownInScene()) {
                shown = child;
                break;
            }
        }
        object = shown ? shown : first;
    }
    return object;
}

SceneObject& ScriptedPlayer::At(std::string_view path) const {
    SceneObject* object = Find(path);
    if (!object) Stop("there is no object " + std::string(path));
    return *object;
}

bool ScriptedPlayer::IsShown(std::string_view path) const {
    const SceneObject* object = Find(path);
    return object && object->shownInScene();
}

bool ScriptedPlayer::CanTap(std::string_view path) const {
    if (!IsShown(path)) return false;
    // An object without a Button, such as a tap area, counts as tappable once it is shown.
    const Button* button = At(path).GetComponent<Button>();
    return !button || button->interactable;
}

void ScriptedPlayer::Tap(std::string_view path) { Tap(At(path)); }

void ScriptedPlayer::Tap(const SceneObject& object) {
    const std::string path = object.Path();
    if (!object.shownInScene()) Stop("cannot tap " + path + ": it is not shown");
    const Display& screen = platform.display();
    const auto onScreen = [&] {
        const Vec2 middle = Middle(object);
        return middle.x >= 0.f && middle.y >= 0.f && middle.x < screen.width() && middle.y < screen.height();
    };
    constexpr double slideIn = 2.0;  // a menu sliding in from beyond the edge
    // The middle is measured again after every frame, since the object may be moving, and once
    // more for the click. The object therefore has to outlive the frames run here.
    for (double waited = 0.0; !onScreen(); waited += frameSeconds) {
        if (waited >= slideIn) Stop("cannot tap " + path + ": it lies off the screen");
        Frame();
    }
    Input::InjectClick(Middle(object));
    Frame();
}

SceneObject& ScriptedPlayer::WaitUntilShown(std::string_view path, double seconds) {
    WaitUntil([&] { return IsShown(path); }, seconds, std::string(path) + " to show");
    return At(path);
}

void ScriptedPlayer::WaitUntil(const std::function<bool()>& condition, double seconds, std::string_view what) {
    for (double waited = 0.0; !condition(); waited += frameSeconds) {
        // A condition that already holds costs no frame, even with a limit of 0; one that does not
        // hold then stops at once.
        if (waited >= seconds) {
            std::ostringstream reason;
            reason << "waited " << seconds << " s for " << what;
            Stop(reason.str());
        }
        Frame();
    }
}

void ScriptedPlayer::Press(Key key) {
    Input::InjectKey(key, true);
    // The key stays down for a frame of its own before the release, so the game can see it held.
    Frame();
    Input::InjectKey(key, false);
    Frame();
}

void ScriptedPlayer::Type(std::string_view text) {
    Input::InjectText(text);
    Frame();
}

void ScriptedPlayer::Swipe(Vec2 from, Vec2 to) {
    constexpr int steps = 15;
    Input::InjectMouseMove(from);
    Input::InjectMouseButton(0, true, from);
    Frame();
    // Moves in equal parts, one a frame: from x 100 to 400 the first step lands on 120 and the
    // fifteenth exactly on 400, so the release adds no jump.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        Input::InjectMouseMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Frame();
    }
    Input::InjectMouseButton(0, false, to);
    Frame();
}

void ScriptedPlayer::Drag(std::string_view path, Vec2 to) {
    const SceneObject& object = At(path);
    if (!object.shownInScene()) Stop("cannot drag " + std::string(path) + ": it is not shown");
    Swipe(Middle(object), to);
}

Vec2 ScriptedPlayer::ScreenMiddle(std::string_view path) const { return Middle(At(path)); }

std::string ScriptedPlayer::ReadText(std::string_view path) {
    const Text* text = At(path).GetComponent<Text>();
    if (!text) Stop(std::string(path) + " shows no text");
    return text->text;
}

std::string ScriptedPlayer::ShownWindows() const {
    std::string names;
    const auto add = [&names](const SceneObject& window) {
        if (window.shownInScene()) names += (names.empty() ? "" : ", ") + window.name;
    };
    // Without a running game there is no window list, so the root's direct children are named
    // instead.
    if (const CoreSession* game = scenes.core())
        for (const GenericWindow* window : game->scene().windows) add(window->object());
    else
        for (const SceneObject* top : engine.root().Children()) add(*top);
    return names.empty() ? "no window" : names;
}

std::string ScriptedPlayer::ShownButtons() const {
    std::string paths;
    for (const Button* button : engine.root().GetComponentsInChildren<Button>())
        if (button->interactable) paths += "  " + button->object().Path() + "\n";
    for (const TapArea* area : engine.root().GetComponentsInChildren<TapArea>())
        paths += "  " + area->object().Path() + " (tap area)\n";
    return paths;
}

void ScriptedPlayer::Stop(std::string_view reason) const {
    std::filesystem::create_directories(shots);
    const std::filesystem::path picture = shots / (FileName(stepName) + ".png");
    // The platform may run without drawing its frames, as PlayTest sets it up, so the current
    // scene has to be drawn before the picture is saved.
    platform.display().Draw(engine.root());
    platform.offscreen()->SavePng(picture);
    std::ostringstream message;
    const CoreSession* game = scenes.core();
    message << "the scripted player stopped at main quest "
            << (game ? std::to_string(game->scene().saveLoad->currentQuest) : std::string("(no game)"))
            << ", step \"" << stepName << "\", with " << ShownWindows() << " shown: " << reason
            << "; the screen is in " << picture.string() << "; the buttons shown:\n"
            << ShownButtons();
    throw PlayStopped(message.str());
}
