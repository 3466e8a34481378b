/*
 * Turns queued events into one snapshot of input per frame. The Inject operations append to
 * `pending`; Input::BeginFrame wipes what belonged to the last frame, ages the touches and then
 * applies the queue in arrival order to `state`, which the getters read. An injected event is
 * therefore invisible until the next BeginFrame. InputSystem runs the window pump just before
 * that, so events the pump injects count in the same frame. Nothing here locks, so injecting and
 * reading must stay on one thread.
 */
#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <variant>

namespace {
struct KeyEvent { Key key; bool down; };
struct MouseButtonEvent { int button; bool down; Vec2 position; };
struct MouseMoveEvent { Vec2 position; };
struct ScrollEvent { float delta; };
struct TouchEvent { int fingerId; TouchPhase phase; Vec2 position; };
struct TextEvent { std::string text; bool composing; };
using Event = std::variant<KeyEvent, MouseButtonEvent, MouseMoveEvent, ScrollEvent, TouchEvent, TextEvent>;

struct State {
    // `held` carries over from frame to frame, while the two edge arrays are refilled with false
    // at each BeginFrame. Key::Count is the array size, so it must stay the last enumerator.
    std::array<bool, static_cast<size_t>(Key::Count)> held{}, wentDown{}, wentUp{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vec2 mouse;
    float scroll = 0.f;
    // In the order the fingers went down. GetTouch takes a position in this list, not a finger id,
    // and that position shifts when an earlier touch leaves.
    std::vector<Touch> touches;
    std::string typed, composing;
    bool textInput = false;
};

State state;
std::vector<Event> pending;
std::function<void(bool)> textInputListener;

size_t Index(Key key) { return static_cast<size_t>(key); }

void ApplyKey(const KeyEvent& e) {
    const size_t i = Index(e.key);
    // An edge is set on a change of `held`, so a repeated down event for a key already held adds
    // none. Down and up within one frame leave both edges true and `held` false.
    if (e.down && !state.held[i]) state.wentDown[i] = true;
    if (!e.down && state.held[i]) state.wentUp[i] = true;
    state.held[i] = e.down;
}

void ApplyMouseButton(const MouseButtonEvent& e) {
    // Rejected before indexing, as the arrays have three entries; the event's position is dropped
    // with it.
    if (e.button < 0 || e.button > 2) return;
    state.mouse = e.position;
    if (e.down && !state.mouseHeld[e.button]) state.mouseDown[e.button] = true;
    if (!e.down && state.mouseHeld[e.button]) state.mouseUp[e.button] = true;
    state.mouseHeld[e.button] = e.down;
}

void ApplyTouch(const TouchEvent& e) {
    auto it = std::find_if(state.touches.begin(), state.touches.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    // A finger id that begins again while still listed starts afresh: the old entry goes and the
    // new one joins the end with no movement.
    if (e.phase == TouchPhase::Began || it == state.touches.end()) {
        if (it != state.touches.end()) state.touches.erase(it);
        state.touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
        return;
    }
    // A touch that began this frame stays "began" until the next frame sees it move.
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    // Overwritten after the delta was taken from it, so several moves in a frame add up: from x 10
    // to 14 to 20 gives 4 + 6 = 10.
    it->position = e.position;
    // Ended and Canceled do replace Began, so a tap that begins and ends within one frame reads as
    // Ended and leaves at the next roll.
    if (e.phase != TouchPhase::Moved || it->phase != TouchPhase::Began) it->phase = e.phase;
}

// Touches that ended last frame are gone; the others stand still until an event moves them.
void RollTouches() {
    // Must come before the phases are reset below, or an ended touch would turn Stationary and
    // stay in the list.
    std::erase_if(state.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : state.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

float Axis(Key negative, Key positive) {
    // Both keys held cancel out: 1 - 1 = 0.
    return (state.held[Index(positive)] ? 1.f : 0.f) - (state.held[Index(negative)] ? 1.f : 0.f);
}
}  // namespace

int Input::touchCount() { return static_cast<int>(state.touches.size()); }
// An index outside the list throws std::out_of_range; a negative one becomes a huge size_t and
// throws too.
Touch Input::GetTouch(int index) { return state.touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::touches() { return state.touches; }

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && state.mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && state.mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && state.mouseUp[b]; }
Vec2 Input::mousePosition() { return state.mouse; }
float Input::mouseScrollDelta() { return state.scroll; }

bool Input::GetKey(Key key) { return state.held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return state.wentDown[Index(key)]; }
bool Input::GetKeyUp(Key key) { return state.wentUp[Index(key)]; }

// Unsmoothed: the value jumps between -1, 0 and 1 just as the raw axis does.
float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(std::string_view name) {
    if (name == "Horizontal") return Axis(Key::Left, Key::Right);
    if (name == "Vertical") return Axis(Key::Down, Key::Up);
    return 0.f;
}

bool Input::GetButton(std::string_view name) {
    return name == "Submit" && (GetKey(Key::Return) || GetKey(Key::Space));
}
bool Input::GetButtonDown(std::string_view name) {
    return name == "Submit" && (GetKeyDown(Key::Return) || GetKeyDown(Key::Space));
}
bool Input::GetButtonUp(std::string_view name) {
    return name == "Submit" && (GetKeyUp(Key::Return) || GetKeyUp(Key::Space));
}

const std::string& Input::inputString() { return state.typed; }
const std::string& Input::compositionString() { return state.composing; }

void Input::SetTextInput(bool active) {
    // The listener hears changes, not repeated requests for the same state.
    if (state.textInput == active) return;
    state.textInput = active;
    // A half-composed text would otherwise show up in the next field to be edited.
    if (!active) state.composing.clear();
    if (textInputListener) textInputListener(active);
}

bool Input::textInputActive() { return state.textInput; }
void Input::SetTextInputListener(std::function<void(bool)> listener) { textInputListener = std::move(listener); }

void Input::InjectKey(Key key, bool down) { pending.emplace_back(KeyEvent{key, down}); }
void Input::InjectMouseButton(int button, bool down, Vec2 position) {
    pending.emplace_back(MouseButtonEvent{button, down, position});
}
void Input::InjectMouseMove(Vec2 position) { pending.emplace_back(MouseMoveEvent{position}); }
void Input::InjectScroll(float delta) { pending.emplace_back(ScrollEvent{delta}); }
void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
    pending.emplace_back(TouchEvent{fingerId, phase, position});
}
// The view is copied because the event is read at the next BeginFrame, when the caller's buffer
// may be gone.
void Input::InjectText(std::string_view text) { pending.emplace_back(TextEvent{std::string(text), false}); }
void Input::InjectComposition(std::string_view text) {
    pending.emplace_back(TextEvent{std::string(text), true});
}

void Input::InjectClick(Vec2 position) {
    InjectMouseMove(position);
    InjectMouseButton(0, true, position);
    InjectMouseButton(0, false, position);
}

void Input::Reset() {
    // The flag survives the reset because the listener is not called here; it still matches what
    // the listener was last told.
    const bool textInput = state.textInput;
    state = State{};
    state.textInput = textInput;
    pending.clear();
}

void Input::BeginFrame() {
    state.wentDown.fill(false);
    state.wentUp.fill(false);
    state.mouseDown.fill(false);
    state.mouseUp.fill(false);
    state.scroll = 0.f;
    state.typed.clear();
    RollTouches();
    // The queue is moved out and then cleared, since a moved-from vector has no guaranteed
    // content.
    auto events = std::move(pending);
    pending.clear();
    for (const auto& event : events) {
        std::visit([](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            // The last two branches take whatever is left to be a TextEvent, so a type added to
            // Event needs its own branch before them.
            if constexpr (std::is_same_v<E, KeyEvent>) ApplyKey(e);
            else if constexpr (std::is_same_v<E, MouseButtonEvent>) ApplyMouseButton(e);
            else if constexpr (std::is_same_v<E, MouseMoveEvent>) state.mouse = e.position;
            else if constexpr (std::is_same_v<E, ScrollEvent>) state.scroll += e.delta;
            else if constexpr (std::is_same_v<E, TouchEvent>) ApplyTouch(e);
            else if (e.composing) state.composing = e.text;
            else {
                // Committed text is appended, so several events in a frame join up, and it ends
                // the composition. A composing event instead replaces the whole composition, as
                // each carries its full current text.
                state.typed += e.text;
                state.composing.clear();
            }
        }, event);
    }
}

void InputSystem::BeginFrame() {
    if (pump) pump();
    Input::BeginFrame();
}
