#pragma once
#include <optional>
#include <vector>

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/PointerListener.h"
#include "platform/Ref.h"

class UiGraphic;
class Selectable;

// A graphic of the interface in drawing order, with its screen rectangle and the scroll view area that
// clips it. A tap area without a graphic of its own is an item without a graphic: it is hit, not drawn.
struct UiItem {
    UiGraphic* graphic;
    SceneObject* object;
    Rect screenRect;
    std::optional<Rect> clip;
};

// Every shown graphic (and bare tap area) of every canvas, bottom first: canvases by sorting order, then scene
// order.
std::vector<UiItem> CollectUi(SceneObject& root);

// Sends pointer input to the interface and keeps the selected control. Each frame, after input: taps, drags and
// the wheel go to the topmost graphic under the pointer that blocks it, and to the controls on it or above it;
// arrow keys move the selection to the nearest control in that direction and "Submit" uses it.
class EventSystem : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;

    // The running event system (null when there is none).
    static EventSystem* current();

    SceneObject* selected() const { return selectedObject.get(); }
    // Selects a control's object (null: nothing), telling the old and the new one.
    void SetSelected(SceneObject* object);

    // The topmost graphic's object under a screen point that blocks the pointer (null: none, the world is hit).
    SceneObject* HitTest(Vec2 screen) const;
    bool IsPointerOverUi(Vec2 screen) const { return HitTest(screen) != nullptr; }

    // Distance in pixels a pointer must move before a press becomes a drag.
    float dragThreshold = 10.f;

    void BeginFrame() override;

private:
    struct Pointer {
        int id = -1;
        Ref<SceneObject> pressed;  // the object whose listeners got the press
        Ref<SceneObject> dragging; // the object whose listener takes the drag
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragged = false;
    };

    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    void Scroll(Vec2 position, float delta);
    void Navigate();
    Pointer* Find(int id);

    std::vector<Pointer> pointers;
    Ref<SceneObject> selectedObject;
};

// Where a tap on an object lands: the middle of its interface rectangle, or of its sprite as the main camera
// shows it, or its position through the main camera; none for an object that is not shown.
std::optional<Vec2> ScreenPointOf(const SceneObject& object);

// The nearest object at or above `object` with a listener, and that listener (for drags: one that takes them).
PointerListener* ListenerAbove(SceneObject* object, SceneObject** found, bool forDrag = false,
                               bool forScroll = false);
