#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Engine.h"

// A size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size at which the game screen is shown in an area of the display: the largest whole multiple of it that
// fits, or, where not even one fits (a display shorter than the game screen), the largest size of the same
// shape. An area of no size leaves the game screen as it is.
PixelSize FitGameScreen(PixelSize game, PixelSize area);

// How the game screen is shown in a window: at its fitted size for the window (FitGameScreen), sharp where that
// is a whole multiple of it, smoothed where the window is smaller than the game screen (dropping the pixels that
// do not fit would drop strokes of letters and digits).
struct GameScreenScaling {
    PixelSize size;
    bool smooth = false;
    bool operator==(const GameScreenScaling&) const = default;
};
GameScreenScaling ScaleGameScreen(PixelSize game, PixelSize window);

// Where the scene is drawn: the world through the main camera, then every canvas of the interface on top.
// Two back-ends: a window for play (WindowDisplay) and an off-screen picture for tests and screenshots
// (OffscreenDisplay). Both draw the game screen at its own size in pixels.
class Display {
public:
    virtual ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    int width() const;
    int height() const;
    // Draws the scene as it stands now.
    void Draw(SceneObject& root);
    // Shows what was drawn (the window) or keeps it (off screen).
    virtual void Present() {}

    // The drawing back-end's own state (opaque outside the engine layer).
    struct Backend;

protected:
    explicit Display(std::unique_ptr<Backend> backend);
    std::unique_ptr<Backend> backend;
};

// Draws into a picture in memory with SDL's software renderer: needs no display.
class OffscreenDisplay : public Display {
public:
    OffscreenDisplay(int width, int height);
    ~OffscreenDisplay() override;

    // The pixel at a screen point (origin bottom left) as 0xRRGGBBAA.
    uint32_t Pixel(int x, int y) const;
    Color PixelColor(int x, int y) const;
    // Writes what was drawn last as a PNG file; throws std::runtime_error naming the file when it cannot.
    void SavePng(const std::filesystem::path& file) const;
};

// A resizable window that opens at the game screen's fitted size (FitGameScreen) in the display's usable area.
// The game screen is drawn at its own size, then into the window as ScaleGameScreen says, with black bars
// around it, also after the player resizes it; F11 switches full screen (the whole display) and back.
class WindowDisplay : public Display {
public:
    WindowDisplay(const std::string& title, int width, int height);
    ~WindowDisplay() override;

    void Present() override;
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    // Gives the game screen a new size (orientation changes) and the window its fitted size.
    void Resize(int width, int height);
    // Reads the window's events into Input, the pause and quit hooks; call at the start of every frame.
    void PumpEvents(Engine& engine);
    // The window's size, and the size at which the game screen is drawn in it.
    PixelSize windowSize() const;
    PixelSize shownSize() const;

private:
    // The window's size for the game screen: fitted to the display's usable area, less the window's frame.
    PixelSize FittedWindowSize() const;
    // Gives the window its fitted size, centred on its display.
    void FitWindowToDisplay();
    // Whole-factor scaling where the window holds the game screen at least once, smoothed same-shape scaling below.
    void UpdateScaling();
    // The game screen's picture at the game screen's size, drawn before it is scaled into the window.
    void MakeScreenPicture();
};

// Draws the scene into a display at the end of every frame.
class DrawSystem : public EngineSystem {
public:
    DrawSystem(Engine& engine, Display& display) : engine(engine), display(display) {}
    void EndFrame() override;

private:
    Engine& engine;
    Display& display;
};
