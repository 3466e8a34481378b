#include "platform/App.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "platform/BackendClient.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Device.h"

PlatformOptions WindowOptions() {
    PlatformOptions options;
    options.window = true;
    return options;
}

void ProbeTheService(const std::string& url) {
    Device::SetReachabilityProbe([url] { return BackendClient::IsServiceReachable(url); });
}

int RunApp(const SceneBuilder& build, PlatformOptions options) {
    // A write to a peer that is gone (the service closing a refused request early, a log to a closed pipe) is
    // a failed write that its caller reports, never the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        SystemClock clock;
        Engine engine(clock);
        Platform platform(engine, std::move(options));
        ProbeTheService(BackendSettings::FromDataFolder(DataFolder::Path()).url);
        build(engine, platform);
        engine.StartScene();
        engine.Run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumino: cannot start: %s\n", e.what());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lumino cannot start", e.what(), nullptr);
        return 1;
    }
}
