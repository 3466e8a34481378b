#pragma once
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Input.h"
#include "platform/Vec.h"

class Engine;
class FakeClock;
class Platform;
class Scenes;
class SceneObject;

// Where the scripted player could not go on: the quest, the step and the windows shown, and the picture of
// the screen it left.
struct PlayStopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A player at the game as the player's build assembles it: taps objects named by their path from the scene's
// root, presses keys, swipes and drags, and waits for what the screen shows, on the game's fake clock. It reads
// what a player sees and never sets anything in the game. Where it cannot go on it stops with PlayStopped and
// writes a picture of the screen into `shotFolder`.
class ScriptedPlayer {
public:
    ScriptedPlayer(Engine& engine, FakeClock& clock, Platform& platform, const Scenes& scenes,
                   std::filesystem::path shotFolder);

    // Names the step of the run, for the message of a stop.
    void Step(std::string name);
    const std::string& step() const { return stepName; }

    // Taps the middle of the shown object at a path; stops when there is none, it is hidden or off the screen.
    void Tap(std::string_view path);
    // The same for an object found on the screen.
    void Tap(const SceneObject& object);
    // Runs the game until the object at the path is shown; stops after `seconds` of game time.
    SceneObject& WaitUntilShown(std::string_view path, double seconds = 10.0);
    // Runs the game until a condition holds; stops after `seconds`, naming what it waited for.
    void WaitUntil(const std::function<bool()>& condition, double seconds, std::string_view what);
    // Whether the object at the path is there and shown.
    bool IsShown(std::string_view path) const;
    // Whether the object at the path is shown and, where it is a button, takes taps.
    bool CanTap(std::string_view path) const;
    // Presses and lets go of a key.
    void Press(Key key);
    // Types text into the field being edited, as a keyboard does.
    void Type(std::string_view text);
    // Slides across the screen from one point to another (origin bottom left) in a quarter second, held down.
    void Swipe(Vec2 from, Vec2 to);
    // Drags an object's middle to a screen point.
    void Drag(std::string_view path, Vec2 to);
    // The middle of the object at a path on the screen (origin bottom left).
    Vec2 ScreenMiddle(std::string_view path) const;
    // The words of the Text on the object at a path; stops when there is none.
    std::string ReadText(std::string_view path);
    // Runs frames of a sixtieth of a second for that much time.
    void Wait(double seconds);
    // Runs the game no faster than real time until a condition holds, so that the network answers as it would
    // while a player waits; stops after `seconds`, naming what it waited for.
    void WaitForTheNetwork(const std::function<bool()>& condition, double seconds, std::string_view what);
    // Moves the clock and the calendar on without a frame between (the phone lay in a pocket), then runs a frame.
    void Sleep(double seconds);
    // Puts the game into the background and brings it back, as switching apps does (the game saves).
    void SwitchAway();
    // Puts the game into the background for that long, as a phone locked and put away does: the clock and the
    // calendar move on while it is paused, then it comes back.
    void SwitchAwayFor(double seconds);

    // The object at a path from the root, of same-named siblings the first one shown (what the player sees);
    // stops when there is none.
    SceneObject& At(std::string_view path) const;
    // The names of the shown windows, for messages.
    std::string ShownWindows() const;
    // The paths of the buttons a tap could reach now, one a line (what the player could do next).
    std::string ShownButtons() const;
    // Stops the run: writes the picture of the screen and throws PlayStopped naming the quest, the step, the
    // windows shown, the reason and the picture.
    [[noreturn]] void Stop(std::string_view reason) const;

private:
    void Frame();
    SceneObject* Find(std::string_view path) const;

    Engine& engine;
    FakeClock& clock;
    Platform& platform;
    const Scenes& scenes;
    std::filesystem::path shots;
    std::string stepName = "start";
};
