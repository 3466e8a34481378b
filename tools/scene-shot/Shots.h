// What scene-shot's rooms share: each room adds its scenes and options to the book, with the steps that play
// them, in a file of its own (CoreShots.cpp, CastleShots.cpp, ...); main.cpp reads the command line against the
// book, builds the chosen scene and runs the steps.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "platform/Clock.h"
#include "platform/Engine.h"

// What an option takes after its name.
enum class Takes { Nothing, Number, Word, Text };

// One option of the command line, as a room adds it.
struct ShotOption {
    std::string name;                      // "--menu"
    Takes takes = Takes::Nothing;
    std::string argument{};                // its value in the usage ("N"); a word option lists its words instead
    std::string help{};                    // what it does, in one line
    std::vector<std::string> scenes{};     // the --scene values it works in; none: every scene
    std::vector<std::string> words{};      // the words a Takes::Word option takes
    bool repeats = false;             // each time it is given counts ("--key right --key up")
};

// The options given, by name, each with its values in the order given ("" for a switch).
struct ShotArguments {
    std::string scene = "demo";
    std::map<std::string, std::vector<std::string>> values;

    bool Has(const std::string& option) const { return values.contains(option); }
    // The option's last value, "" when it is not given.
    std::string Text(const std::string& option) const;
    // The option's last value as a whole number, none when it is not given.
    std::optional<int> Number(const std::string& option) const;
    // Every value of a repeated option.
    std::vector<std::string> All(const std::string& option) const;
};

// The shot being taken: what was asked, the scenes built and the engine they run on.
struct Shot {
    const ShotArguments& args;
    Scenes& scenes;
    Engine& engine;
    FakeClock& clock;

    // Plays frames of 1/60 s for `seconds` of game time.
    void Play(double seconds) const;
    // The core under the scene; every scene but the demo has one.
    CoreSession& core() const;
};

// The moments of a shot, in the order they come. At each, the steps run in the order the rooms added them.
enum class ShotMoment {
    Start,   // before the scene is built: where it begins
    Scene,   // after its first frame: the scene's own set-up (a save, a match, a walk, a floor)
    Window,  // a window opened over it, in the chosen language
    Menu,    // a menu of that window
    Talk,    // lines in the dialogue window
    Over,    // pop-ups and screens over everything
    Play,    // played on before the taps
};

// Every scene and option of the tool, and the steps that make them.
class ShotBook {
public:
    using Step = std::function<void(Shot&)>;

    // A --scene value: the scene it builds and what it shows.
    void AddScene(const std::string& name, SceneKind kind, const std::string& help);
    // An option; one that another room added already gains this room's scenes, words and help line.
    void AddOption(const ShotOption& option);
    void AddStep(ShotMoment moment, Step step);

    // The command line read against the options; a wrong one ends the program with the usage.
    ShotArguments Parse(int argc, char** argv) const;
    // One line of every option, then one of every scene and option with its help.
    std::string UsageText() const;
    [[noreturn]] void Usage(const std::string& why) const;

    SceneKind KindOf(const std::string& scene) const { return kinds.at(scene); }
    void Run(ShotMoment moment, Shot& shot) const;

private:
    struct Entry {
        ShotOption option;
        std::vector<std::string> helps;  // one per room that added it, with its scenes
    };
    Entry* Find(const std::string& name);
    const Entry* Find(const std::string& name) const;
    void Check(const ShotArguments& args) const;

    std::vector<Entry> options;
    std::map<std::string, SceneKind> kinds;
    std::vector<std::pair<ShotMoment, Step>> steps;
};

// Each room's scenes and options, added in the order their steps run within a moment.
void AddCoreShots(ShotBook& book);
void AddCastleShots(ShotBook& book);
void AddOnlineShots(ShotBook& book);
void AddDefenceShots(ShotBook& book);
void AddMapShots(ShotBook& book);
void AddBattleShots(ShotBook& book);

// The dialogue window's line typed out at once, so that a shot at any second shows it whole.
void TypeOut(const Shot& shot);
