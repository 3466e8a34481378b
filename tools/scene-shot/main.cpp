// scene-shot: writes a PNG of what the game window shows, without a display.
//
//   scene-shot [-o FILE] [--scene NAME] [options of that scene]... [--tap PATH]... [--seconds S] [--size WxH]
//
// Builds a scene off screen on a fake clock and runs one frame, lets each room's steps set up what its options
// ask for (each room adds its scenes and options in its own *Shots.cpp; the usage lists them all), then taps each
// object PATH in turn ("Canvas/SoundButton"; 0.5 s of play after each tap), plays S more seconds and writes FILE
// (default scene.png). Exits with 1 and a message when the scene cannot start or a path or window names nothing.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "Shots.h"
#include "platform/Display.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace {
// The tool's own options, which every scene takes.
void AddToolOptions(ShotBook& book) {
    book.AddOption({"-o", Takes::Text, "FILE", "where the picture goes (scene.png)"});
    book.AddOption({"--seconds", Takes::Text, "S", "plays S seconds after the taps"});
    book.AddOption({"--tap", Takes::Text, "PATH", "taps the object at PATH and plays 0.5 s", {}, {}, true});
    book.AddOption({"--size", Takes::Text, "WIDTHxHEIGHT", "the window's size (540x960)"});
}

ShotBook EveryRoomsShots() {
    ShotBook book;
    AddToolOptions(book);
    AddCoreShots(book);
    AddCastleShots(book);
    AddOnlineShots(book);
    AddDefenceShots(book);
    AddMapShots(book);
    AddBattleShots(book);
    return book;
}

PlatformOptions WindowOf(const ShotBook& book, const ShotArguments& args) {
    PlatformOptions options;
    options.width = 540;
    options.height = 960;
    if (args.Has("--size") &&
        (std::sscanf(args.Text("--size").c_str(), "%dx%d", &options.width, &options.height) != 2 ||
         options.width <= 0 || options.height <= 0))
        book.Usage("size must be like 540x960");
    options.audio = false;  // a picture needs no sound
    return options;
}

void Tap(const Shot& shot) {
    for (const auto& path : shot.args.All("--tap")) {
        SceneObject* object = shot.engine.Find(path);
        const auto point = object ? ScreenPointOf(*object) : std::nullopt;
        if (!point) throw std::runtime_error("nothing shown to tap at " + path);
        Input::InjectClick(*point);
        shot.Play(0.5);
    }
}
}  // namespace

int main(int argc, char** argv) {
    const ShotBook book = EveryRoomsShots();
    const ShotArguments args = book.Parse(argc, argv);
    const PlatformOptions options = WindowOf(book, args);
    const std::string output = args.Has("-o") ? args.Text("-o") : "scene.png";
    try {
        Scenes scenes;  // outlives the engine
        FakeClock clock;
        Engine engine(clock);
        Platform platform(engine, options);
        Shot shot{args, scenes, engine, clock};
        book.Run(ShotMoment::Start, shot);
        scenes.Build(engine, platform, book.KindOf(args.scene));
        engine.StartScene();
        shot.Play(1.0 / 60.0);
        for (ShotMoment moment : {ShotMoment::Scene, ShotMoment::Window, ShotMoment::Menu, ShotMoment::Talk,
                                  ShotMoment::Over, ShotMoment::Play})
            book.Run(moment, shot);
        Tap(shot);
        shot.Play(std::atof(args.Text("--seconds").c_str()));
        shot.Play(1.0 / 60.0);  // the picture of the last frame
        platform.offscreen()->SavePng(output);
        std::printf("%s\n", output.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scene-shot: %s\n", e.what());
        return 1;
    }
}
