#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Vec.h"

// Keys the game reads.
enum class Key { Left, Right, Up, Down, Return, Escape, Space, Backspace, Tab, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen; positions are pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The input of this frame: touches, mouse, keys, the axis "Horizontal" and the button "Submit". What went down
// or up holds for the whole frame (every physics step of it sees the same) and is cleared when the next frame
// begins. Events come from the window back-end or from tests through the Inject operations; either way they
// are applied at the start of the next frame.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    // Wheel movement this frame (up is positive).
    static float mouseScrollDelta();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // A named axis from -1 to 1 ("Horizontal": left and right arrows).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // A named button ("Submit": Return or Space).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Text typed this frame (UTF-8) and the text an input method is still composing.
    static const std::string& inputString();
    static const std::string& compositionString();
    // Asks the window for typed text (an input field is being edited) or stops it.
    static void SetTextInput(bool active);
    static bool textInputActive();
    // The window back-end listens here (one listener; an empty function removes it).
    static void SetTextInputListener(std::function<void(bool)> listener);

    // Events, applied when the next frame begins.
    static void InjectKey(Key key, bool down);
    static void InjectMouseButton(int button, bool down, Vec2 position);
    static void InjectMouseMove(Vec2 position);
    static void InjectScroll(float delta);
    static void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
    static void InjectText(std::string_view text);
    static void InjectComposition(std::string_view text);

    // Tap helpers for tests: press and release at a point over two frames' worth of events (call RunFrames
    // between them or use both at once: a press and release in one frame both count).
    static void InjectClick(Vec2 position);

    // Forgets all state and pending events (tests).
    static void Reset();

    // The frame step: clears last frame's edges, then applies pending events.
    static void BeginFrame();
};

// Runs Input::BeginFrame at the start of every frame, after the window's event pump (when there is a window).
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(std::function<void()> pump = {}) : pump(std::move(pump)) {}
    void BeginFrame() override;

private:
    std::function<void()> pump;
};
