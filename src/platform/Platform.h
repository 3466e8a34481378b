#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.h"

class Display;
class EventSystem;
class Physics2D;
class InputSystem;
class OffscreenDisplay;
class WindowDisplay;

// How the engine layer starts.
struct PlatformOptions {
    bool window = false;          // a window for play; off: an off-screen picture
    int width = 540, height = 960;  // the game screen in pixels (portrait)
    bool audio = true;            // make the sounds and open the audio device (silent without one)
    bool drawEachFrame = true;    // off: frames draw nothing, a picture is drawn only when asked (Display::Draw)
    std::filesystem::path dataFolder = LUMINO_DATA_DIR;
    std::filesystem::path fontPath = LUMINO_FONT_PATH;
    std::string title = "Lumino";
};

// The engine layer's systems around one engine: input, the interface's event system, physics contacts, drawing,
// audio and the window. Starting it checks the font and opens what the options ask for; a missing font throws
// std::runtime_error naming it.
class Platform {
public:
    Platform(Engine& engine, PlatformOptions options = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const PlatformOptions& options() const { return settings; }
    Display& display();
    // The off-screen picture (null with a window) and the window (null without one).
    OffscreenDisplay* offscreen();
    WindowDisplay* window();
    EventSystem& events();
    Physics2D& physics();

private:
    struct Systems;
    PlatformOptions settings;
    std::unique_ptr<Systems> systems;
};
