// scene-shot: writes a PNG of what the game window shows, without a display.
//
//   scene-shot [-o FILE] [--seconds S] [--tap PATH]... [--size WIDTHxHEIGHT]
//
// Builds the game's scene off screen on a fake clock, runs one frame, then taps each object PATH in turn
// ("Canvas/SoundButton"; 0.5 s of play after each tap), then plays S more seconds, and writes FILE
// (default scene.png). Exits with 1 and a message when the scene cannot start or a path names nothing.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace {
struct Arguments {
    std::string output = "scene.png";
    double seconds = 0.0;
    std::vector<std::string> taps;
    int width = 540, height = 960;
};

[[noreturn]] void Usage(const char* why) {
    std::fprintf(stderr, "scene-shot: %s\nusage: scene-shot [-o FILE] [--seconds S] [--tap PATH]... "
                         "[--size WIDTHxHEIGHT]\n", why);
    std::exit(2);
}

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(("missing value after " + arg).c_str());
            return argv[++i];
        };
        if (arg == "-o") a.output = value();
        else if (arg == "--seconds") a.seconds = std::atof(value().c_str());
        else if (arg == "--tap") a.taps.push_back(value());
        else if (arg == "--size") {
            if (std::sscanf(value().c_str(), "%dx%d", &a.width, &a.height) != 2 || a.width <= 0 || a.height <= 0)
                Usage("size must be like 540x960");
        } else Usage(("unknown argument " + arg).c_str());
    }
    return a;
}

void Play(FakeClock& clock, Engine& engine, double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
        clock.Advance(1.0 / 60.0);
        engine.Frame();
    }
}
}  // namespace

int main(int argc, char** argv) {
    const Arguments args = Parse(argc, argv);
    try {
        FakeClock clock;
        Engine engine(clock);
        PlatformOptions options;
        options.width = args.width;
        options.height = args.height;
        options.audio = false;  // a picture needs no sound
        Platform platform(engine, options);
        BuildScene(engine, platform);
        engine.StartScene();
        Play(clock, engine, 1.0 / 60.0);
        for (const auto& path : args.taps) {
            SceneObject* object = engine.Find(path);
            const auto point = object ? ScreenPointOf(*object) : std::nullopt;
            if (!point) throw std::runtime_error("nothing shown to tap at " + path);
            Input::InjectClick(*point);
            Play(clock, engine, 0.5);
        }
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
