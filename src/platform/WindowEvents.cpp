/*
 * Drains the SDL event queue and turns each event into a call on the engine, the window or Input.
 * Mouse and finger positions arrive in different units and are both brought to game-screen pixels
 * with y upward before Input gets them. Leaving the app or the window pauses the engine, and
 * coming back resumes it.
 */
#include <optional>

#include "platform/Device.h"
#include "platform/DisplayBackend.h"
#include "platform/Input.h"

namespace {
// Keys outside this list give no value and are not passed to Input.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        default: return std::nullopt;
    }
}

// Input's button numbers are left 0, right 1, middle 2; -1 marks a button to ignore.
int MouseButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

void WindowDisplay::PumpEvents(Engine& engine) {
    Display::Backend& b = *backend;
    // Mouse coordinates arrive in game-screen pixels (SDL undoes the window's scaling); y turns upward here.
    const auto screenPoint = [&](float x, float y) { return Vec2{x, static_cast<float>(b.height) - 1.f - y}; };
    // Fingers arrive as fractions of the window.
    const auto fingerPoint = [&](float fx, float fy) {
        int w = 0, h = 0;
        SDL_GetWindowSize(b.window, &w, &h);
        SDL_Rect view;
        float sx = 1.f, sy = 1.f;
        SDL_RenderGetViewport(b.renderer, &view);
        SDL_RenderGetScale(b.renderer, &sx, &sy);
        // Window units are divided by the render scale, then the viewport's offset is taken off.
        // At fraction 0.5 of a window 1200 wide, with scale 2 and offset 30, x is 600 / 2 - 30 =
        // 270.
        return screenPoint(fx * w / sx - view.x, fy * h / sy - view.y);
    };
    SDL_Event e;
    // Looping until the queue is empty keeps input from lagging behind by a frame or more.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Device::Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: engine.Pause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine.Pause(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.Pause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.Pause(false);
                // A desktop game that loses the focus is left for now, as a phone's game sent to the background.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.Pause(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.Pause(false);
                // This event also follows size changes made by the program, such as a switch to
                // fullscreen, not just those made by the user.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScaling();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key sends repeated key-downs; dropping them gives one press per hold and
                // keeps F11 from flickering between modes.
                if (e.key.repeat) break;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen());
                if (auto key = KeyOf(e.key.keysym.sym)) Input::InjectKey(*key, e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                // SDL can mimic a mouse from touches. Those events are skipped because the same
                // finger arrives as a finger event below and would count twice.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::InjectMouseMove(screenPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Checked before the call so that -1 never reaches Input as a button number.
                if (e.button.which == SDL_TOUCH_MOUSEID || MouseButtonOf(e.button.button) < 0) break;
                Input::InjectMouseButton(MouseButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                         screenPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEWHEEL: Input::InjectScroll(e.wheel.preciseY); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The three finger events share one path and differ only in the phase.
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
                Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), phase, fingerPoint(e.tfinger.x, e.tfinger.y));
                break;
            }
            // Typed text comes separately from key presses, because the keyboard layout or an
            // input method decides which characters result.
            case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
            // Text still being composed in an input method, not yet committed, so it is kept apart
            // from typed text.
            case SDL_TEXTEDITING: Input::InjectComposition(e.edit.text); break;
            default: break;
        }
    }
}
