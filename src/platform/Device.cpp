/*
 * Keeps the device's settings in one file-wide state that the getters read and the window, the
 * game or tests write. Network and link questions go first to a value or handler that was set,
 * then to the real means. The orientation listener is kept outside that state, so Reset leaves it
 * registered.
 */
#include "platform/Device.h"

#include <SDL.h>

#include <optional>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
struct DeviceState {
    int width = 540, height = 960;
    Device::Orientation orientation = Device::Orientation::Portrait;
    bool keptOn = false;
    Device::Kind kind = Device::Kind::Desktop;
    // Empty until a value is forced; only then is the probe passed over.
    std::optional<Device::Reachability> reachability;
    std::function<bool()> probe;
    std::function<void(const std::string&)> linkHandler;
};
DeviceState state;
std::function<void(Device::Orientation)> orientationListener;
}  // namespace

int Device::screenWidth() { return state.width; }
int Device::screenHeight() { return state.height; }

void Device::SetScreenSize(int width, int height) {
    state.width = width;
    state.height = height;
}

Device::Orientation Device::orientation() { return state.orientation; }

void Device::SetOrientation(Orientation orientation) {
    // The listener hears only real changes, and after the new value is stored, so it can read
    // orientation() itself.
    if (orientation == state.orientation) return;
    state.orientation = orientation;
    if (orientationListener) orientationListener(orientation);
}

void Device::SetOrientationListener(std::function<void(Orientation)> listener) {
    orientationListener = std::move(listener);
}

void Device::KeepScreenOn() {
    state.keptOn = true;
    // Without SDL's video running only the wish is recorded, and screenKeptOn still answers true.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

bool Device::screenKeptOn() { return state.keptOn; }

void Device::Vibrate() { Log("vibrate (no vibration on this device)"); }

Device::Kind Device::kind() { return state.kind; }
void Device::SetKind(Kind kind) { state.kind = kind; }

Device::Reachability Device::internetReachability() {
    if (state.reachability) return *state.reachability;
    // The probe is asked on each call; its answer is not kept.
    if (state.probe && state.probe()) return Reachability::ViaLocalAreaNetwork;
    return Reachability::NotReachable;
}

void Device::SetReachabilityProbe(std::function<bool()> probe) { state.probe = std::move(probe); }
void Device::SetReachability(Reachability reachability) { state.reachability = reachability; }
void Device::ClearReachability() { state.reachability.reset(); }

std::string Device::appVersion() { return LUMINO_VERSION; }

bool Device::OpenURL(std::string_view url) {
    const std::string link(url);
    // The prefix must match in lower case. Anything else, such as a file: address, is refused
    // before the handler or SDL gets it.
    if (!link.starts_with("https://") && !link.starts_with("http://")) {
        Log("not opening a link that is not a web address: " + link);
        return false;
    }
    if (state.linkHandler) {
        state.linkHandler(link);
        return true;
    }
    // SDL starts the desktop's opener directly with the address as one argument: no shell sees it.
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log("cannot open " + link + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Device::SetLinkHandler(std::function<void(const std::string&)> handler) {
    state.linkHandler = std::move(handler);
}

void Device::Quit() {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Get();
    // Once the engine is quitting, further calls return before the quit hooks are notified again.
    if (engine.quitting()) return;
    engine.NotifyQuit();
    engine.Quit();
}

void Device::Reset() {
    // Also drops the probe, the link handler and any forced reachability, and returns to a 540 by
    // 960 portrait screen.
    state = DeviceState{};
}
