/*
 * Builds the engine layer around a borrowed engine and takes it down again. The constructor starts
 * fonts, then picks a window or an off-screen picture, and drawing and input are built on that
 * choice. The systems are owned here and only registered with the engine, so the destructor
 * unregisters them before destroying them. The accessors hand out references and pointers that
 * last as long as this object.
 */
#include "platform/Platform.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Display.h"
#include "platform/DisplayBackend.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Sprite.h"

struct Platform::Systems {
    Engine& engine;
    bool video = false;
    std::unique_ptr<WindowDisplay> window;
    std::unique_ptr<OffscreenDisplay> offscreen;
    std::unique_ptr<InputSystem> input;
    EventSystem events;
    Physics2D physics;
    // Declared after both displays, so it is destroyed before the one it draws to.
    std::unique_ptr<DrawSystem> draw;

    explicit Systems(Engine& engine) : engine(engine) {}
    // Valid only once the constructor has made one of the two; the window wins.
    Display& display() { return window ? static_cast<Display&>(*window) : *offscreen; }
};

Platform::Platform(Engine& engine, PlatformOptions options)
    : settings(std::move(options)), systems(std::make_unique<Systems>(engine)) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start fonts: ") + TTF_GetError());
    try {
        Fonts::Use(settings.fontPath.string());
    } catch (...) {
        // A constructor that throws never reaches its destructor, so the font library is closed
        // here.
        TTF_Quit();
        throw;
    }
    SpriteSets::SetFolder(settings.dataFolder / "sprites");
    Systems& s = *systems;
    if (settings.window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
        s.video = true;
        // SDL may begin with text input on; it stays off until the listener below is told
        // otherwise.
        SDL_StopTextInput();
        s.window = std::make_unique<WindowDisplay>(settings.title, settings.width, settings.height);
        WindowDisplay* window = s.window.get();
        s.input = std::make_unique<InputSystem>([window, &engine] { window->PumpEvents(engine); });
        Input::SetTextInputListener([](bool active) { active ? SDL_StartTextInput() : SDL_StopTextInput(); });
        Device::SetOrientationListener([window](Device::Orientation o) {
            const bool landscape = Device::IsLandscape(o);
            // Sorting the sides first makes a repeated call harmless: 540x960 turned to landscape
            // gives 960x540, and landscape again gives the same.
            const int longSide = std::max(window->width(), window->height());
            const int shortSide = std::min(window->width(), window->height());
            window->Resize(landscape ? longSide : shortSide, landscape ? shortSide : longSide);
        });
    } else {
        s.offscreen = std::make_unique<OffscreenDisplay>(settings.width, settings.height);
        s.input = std::make_unique<InputSystem>();
    }
    if (settings.audio) Audio::Start(settings.dataFolder / "sounds");
    s.draw = std::make_unique<DrawSystem>(engine, s.display());
    engine.AddSystem(*s.input);
    engine.AddSystem(s.events);
    engine.AddSystem(s.physics);
    if (settings.drawEachFrame) engine.AddSystem(*s.draw);
}

Platform::~Platform() {
    Systems& s = *systems;
    s.engine.RemoveSystem(*s.input);
    s.engine.RemoveSystem(s.events);
    s.engine.RemoveSystem(s.physics);
    s.engine.RemoveSystem(*s.draw);
    if (settings.audio) Audio::Stop();
    // Copied out because `s` dangles after the reset below.
    const bool video = s.video;
    if (video) {
        Input::SetTextInputListener({});
        // This listener holds a bare pointer to the window, so it goes before the window does.
        Device::SetOrientationListener({});
    }
    // The window has to be destroyed while SDL video is still running.
    systems.reset();
    Fonts::CloseAll();
    TTF_Quit();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Display& Platform::display() { return systems->display(); }
OffscreenDisplay* Platform::offscreen() { return systems->offscreen.get(); }
WindowDisplay* Platform::window() { return systems->window.get(); }
EventSystem& Platform::events() { return systems->events; }
Physics2D& Platform::physics() { return systems->physics; }
