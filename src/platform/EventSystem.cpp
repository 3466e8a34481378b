/*
 * Turns the frame's mouse, touch, wheel and key input into calls on the interface's listeners and
 * controls. BeginFrame fits the canvases, feeds presses, moves and releases through the pointer
 * methods, and lets Navigate act on the keys last. A hit test walks the canvases from the top one
 * down, and the listener is then looked for from the hit object upwards. What a press finds is
 * kept in `pointers` until the release, so later moves go to the same objects wherever the pointer
 * is. CollectUi walks the same tree forwards to list what is drawn.
 */
#include "platform/EventSystem.h"

#include <algorithm>
#include <limits>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/ScrollView.h"
#include "platform/Selectable.h"
#include "platform/SpriteRenderer.h"
#include "platform/TapArea.h"
#include "platform/UiCanvas.h"
#include "platform/UiGraphic.h"
#include "platform/UiRect.h"

namespace {
EventSystem* running = nullptr;

// Rectangles that don't meet give a size of zero, not a negative one: x spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// `clip` is passed by value, so a scroll view narrows it for its own children but not for its
// siblings. The view's own graphics are pushed before that and keep the outer clip.
void Visit(SceneObject& object, std::optional<Rect> clip, std::vector<UiItem>& out) {
    if (!object.shownInScene()) return;
    bool hasGraphic = false;
    for (const auto& c : object.Components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->IsActive()) {
            out.push_back({g, &object, ScreenRectOf(object), clip});
            hasGraphic = true;
        }
    // A tap area is listed only when the object has no active graphic, so an object never yields
    // both kinds of item.
    if (auto* tap = object.GetComponent<TapArea>(); tap && tap->IsActive() && !hasGraphic)
        out.push_back({nullptr, &object, ScreenRectOf(object), clip});
    if (auto* view = object.GetComponent<ScrollView>(); view && view->IsActive()) {
        const Rect area = ScreenRectOf(object);
        clip = clip ? Intersect(*clip, area) : area;
    }
    for (SceneObject* child : object.Children()) Visit(*child, clip, out);
}

// The object of the subtree that takes a point, of those CollectUi would list the last one (drawn on top): the
// children from the last, each before its parent, so that the walk ends at the first hit.
SceneObject* HitIn(SceneObject& object, const std::optional<Rect>& clip, Vec2 screen) {
    // A hidden object hides its whole subtree, so none of its children are tried.
    if (!object.shownInScene()) return nullptr;
    std::optional<Rect> inner = clip;
    // Children are tested against the narrowed area, the object itself against the clip it was
    // given. Nested views intersect, so a child scrolled out of any of them can't be hit.
    if (auto* view = object.GetComponent<ScrollView>(); view && view->IsActive()) {
        const Rect area = ScreenRectOf(object);
        inner = clip ? Intersect(*clip, area) : area;
    }
    // Children are tried before this object's own rectangle is looked at, so a child that sticks
    // out of its parent can still be hit.
    const std::vector<SceneObject*> children = object.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (SceneObject* hit = HitIn(**child, inner, screen)) return hit;
    bool hasGraphic = false, blocks = false;
    for (const auto& c : object.Components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->IsActive()) {
            hasGraphic = true;
            blocks = blocks || g->blocksPointer;
        }
    // Same rule as in Visit: an active graphic sets the tap area aside, and then only
    // blocksPointer decides. One blocking graphic among several is enough.
    const TapArea* tap = hasGraphic ? nullptr : object.GetComponent<TapArea>();
    if (!blocks && !(tap && tap->IsActive())) return nullptr;
    if (clip && !clip->Contains(screen.x, screen.y)) return nullptr;
    return ScreenRectOf(object).Contains(screen.x, screen.y) ? &object : nullptr;
}

// The canvases of the shown objects below a root, in scene order, enabled or not. Those of the running scene are
// known without a search.
std::vector<UiCanvas*> ShownCanvases(SceneObject& root) {
    // The list kept by UiCanvas serves only the root of a started scene; any other tree, or a
    // scene still being assembled, is searched.
    if (!Engine::Exists() || &root != &Engine::Get().root() || !Engine::Get().started())
        return root.GetComponentsInChildren<UiCanvas>();
    std::vector<UiCanvas*> canvases;
    for (UiCanvas* canvas : UiCanvas::InScene())
        if (canvas->object().shownInScene() && !canvas->IsDestroyed()) canvases.push_back(canvas);
    return canvases;
}

// The shown canvases in drawing order, fitted to the screen.
std::vector<UiCanvas*> FittedCanvases(SceneObject& root) {
    std::vector<UiCanvas*> canvases = ShownCanvases(root);
    // The sort must be stable so that canvases of equal order keep their scene order: orders 0, 5,
    // 0 become first, third, second.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](UiCanvas* a, UiCanvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::erase_if(canvases, [](UiCanvas* canvas) { return !canvas->IsActive(); });
    for (UiCanvas* canvas : canvases) canvas->Fit();
    return canvases;
}

// The result is a separate list, so callers don't walk the object's components while a listener
// runs.
std::vector<PointerListener*> ListenersOn(SceneObject& object) {
    std::vector<PointerListener*> found;
    for (const auto& c : object.Components())
        if (auto* l = dynamic_cast<PointerListener*>(c.get()); l && c->IsActive()) found.push_back(l);
    return found;
}

// Each listener gets its own Engine::Call, so an exception in one is logged and the next still
// hears the event. The cast to Component succeeds because ListenersOn found the listener by
// casting from one.
template <class Call>
void Send(SceneObject* object, Call call) {
    if (!object) return;
    for (PointerListener* l : ListenersOn(*object)) {
        auto* component = dynamic_cast<Component*>(l);
        Engine::Call(*component, "pointer event", [&] { call(*l); });
    }
}

// The control is returned even when inactive; callers that care check it themselves, as Navigate
// does.
Selectable* SelectableOn(SceneObject* object) { return object ? object->GetComponent<Selectable>() : nullptr; }
}  // namespace

std::vector<UiItem> CollectUi(SceneObject& root) {
    std::vector<UiItem> items;
    for (UiCanvas* canvas : FittedCanvases(root)) Visit(canvas->object(), std::nullopt, items);
    return items;
}

// With both flags false any active listener will do. `found` is set to null when the walk passes
// the root without a match, so callers may test it alone.
PointerListener* ListenerAbove(SceneObject* object, SceneObject** found, bool forDrag, bool forScroll) {
    for (SceneObject* o = object; o; o = o->parent())
        for (PointerListener* l : ListenersOn(*o)) {
            if (forDrag && !l->TakesDrag()) continue;
            if (forScroll && !l->TakesScroll()) continue;
            if (found) *found = o;
            return l;
        }
    if (found) *found = nullptr;
    return nullptr;
}

std::optional<Vec2> ScreenPointOf(const SceneObject& object) {
    if (!object.shownInScene()) return std::nullopt;
    if (object.GetComponent<UiRect>()) {
        const Rect r = ScreenRectOf(object);
        return Vec2{r.x + r.width / 2.f, r.y + r.height / 2.f};
    }
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    Vec3 world = object.position();
    // The middle of the sprite's bounds replaces the object's position, which need not be at its
    // centre: bounds from x = 2 with width 4 give 4. The depth stays the object's own.
    if (auto* renderer = object.GetComponent<SpriteRenderer>(); renderer && renderer->sprite) {
        const Rect b = renderer->WorldBounds();
        world = {b.x + b.width / 2.f, b.y + b.height / 2.f, world.z};
    }
    return camera->WorldToScreenPoint(world).xy();
}

EventSystem::EventSystem() { running = this; }
// An older event system destroyed after a newer one was made must not clear the newer one's entry.
EventSystem::~EventSystem() {
    if (running == this) running = nullptr;
}

EventSystem* EventSystem::current() { return running; }

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* old = selectedObject.get();
    if (old == object) return;
    // Stored before the hooks run, so a hook that asks for the selection already sees the new one.
    // Selecting the same object again returns above and calls no hook.
    selectedObject = object;
    if (Selectable* s = SelectableOn(old)) Engine::Call(*s, "OnDeselect", [&] { s->OnDeselect(); });
    if (Selectable* s = SelectableOn(object)) Engine::Call(*s, "OnSelect", [&] { s->OnSelect(); });
}

SceneObject* EventSystem::HitTest(Vec2 screen) const {
    if (!Engine::Exists()) return nullptr;
    const std::vector<UiCanvas*> canvases = FittedCanvases(Engine::Get().root());
    // Drawing order reversed: the first hit is on the topmost canvas that has one, and canvases
    // below it aren't searched.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
        if (SceneObject* hit = HitIn((*canvas)->object(), std::nullopt, screen)) return hit;
    return nullptr;
}

// The pointer returned goes into the vector, so it is valid only until an entry is added or
// erased.
EventSystem::Pointer* EventSystem::Find(int id) {
    for (auto& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

void EventSystem::PointerDown(int id, Vec2 position) {
    // A second press with the same id replaces the first, which keeps ids unique for Find.
    std::erase_if(pointers, [id](const Pointer& p) { return p.id == id; });
    SceneObject* hit = HitTest(position);
    SceneObject* target = nullptr;
    ListenerAbove(hit, &target);
    // Press and drag targets are found separately: a listener that takes no drags gets the press,
    // while one further up that does gets the drag.
    SceneObject* dragTarget = nullptr;
    ListenerAbove(hit, &dragTarget, true);
    pointers.push_back({id, target, dragTarget, position, position, false});
    // A press on anything but a control, or on nothing, clears the selection.
    SetSelected(SelectableOn(target) ? target : nullptr);
    const PointerEvent e{id, position, position, {}, 0.f};
    Send(target, [&](PointerListener& l) { l.OnPointerDown(e); });
}

void EventSystem::PointerMove(int id, Vec2 position) {
    Pointer* p = Find(id);
    if (!p || position == p->lastPosition) return;
    PointerEvent e{id, position, p->pressPosition, position - p->lastPosition, 0.f};
    p->lastPosition = position;
    if (!p->dragged) {
        // Short of the threshold, or with nobody to take the drag, the press stays a press and can
        // still end as a click.
        if ((position - p->pressPosition).Length() < dragThreshold || !p->dragging) return;
        p->dragged = true;
        // The first drag event covers the whole way from the press. With a threshold of 10, two
        // moves of 6 in one direction start the drag at 12, and the delta is 12, not 6.
        e.delta = position - p->pressPosition;
        Send(p->dragging.get(), [&](PointerListener& l) { if (l.TakesDrag()) l.OnBeginDrag(e); });
    }
    Send(p->dragging.get(), [&](PointerListener& l) { if (l.TakesDrag()) l.OnDrag(e); });
}

void EventSystem::PointerUp(int id, Vec2 position) {
    // The last stretch is handled as a move first, so a press released 15 pixels away in one step
    // becomes a drag and not a click.
    PointerMove(id, position);
    Pointer* found = Find(id);
    if (!found) return;
    // Copied because the entry is erased before the listeners are called.
    const Pointer p = *found;
    std::erase_if(pointers, [id](const Pointer& q) { return q.id == id; });
    const PointerEvent e{id, position, p.pressPosition, {}, 0.f};
    SceneObject* pressed = p.pressed.get();
    Send(pressed, [&](PointerListener& l) { l.OnPointerUp(e); });
    if (p.dragged) {
        Send(p.dragging.get(), [&](PointerListener& l) { if (l.TakesDrag()) l.OnEndDrag(e); });
        return;
    }
    // Tested after OnPointerUp, so the click depends on the interface as those listeners left it.
    // A release over a child of the pressed object counts too.
    SceneObject* hit = HitTest(position);
    if (pressed && hit && (hit == pressed || hit->IsChildOf(*pressed)))
        Send(pressed, [&](PointerListener& l) { l.OnPointerClick(e); });
}

void EventSystem::Scroll(Vec2 position, float delta) {
    SceneObject* target = nullptr;
    ListenerAbove(HitTest(position), &target, false, true);
    const PointerEvent e{-1, position, position, {}, delta};
    Send(target, [&](PointerListener& l) { if (l.TakesScroll()) l.OnScroll(e); });
}

void EventSystem::Navigate() {
    Selectable* current = SelectableOn(selectedObject.get());
    if (!current || !current->IsActive()) return;
    // Submit wins over the arrows in the same frame, and only one arrow is used, in the order
    // tested below.
    if (Input::GetButtonDown("Submit")) {
        Engine::Call(*current, "OnSubmit", [&] { current->OnSubmit(); });
        return;
    }
    Vec2 direction;
    if (Input::GetKeyDown(Key::Left)) direction = {-1.f, 0.f};
    else if (Input::GetKeyDown(Key::Right)) direction = {1.f, 0.f};
    else if (Input::GetKeyDown(Key::Up)) direction = {0.f, 1.f};
    else if (Input::GetKeyDown(Key::Down)) direction = {0.f, -1.f};
    else return;
    // The control may use the move itself; the selection then stays where it is.
    if (current->OnMove(direction)) return;
    // The nearest other control whose centre lies that way; straight ahead counts more than to the side.
    const Rect from = ScreenRectOf(current->object());
    const Vec2 origin{from.x + from.width / 2.f, from.y + from.height / 2.f};
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : Engine::Get().root().GetComponentsInChildren<Selectable>()) {
        if (s == current || !s->IsInteractable()) continue;
        const Rect r = ScreenRectOf(s->object());
        const Vec2 d = Vec2{r.x + r.width / 2.f, r.y + r.height / 2.f} - origin;
        // `along` is the distance in the direction pressed, `side` the distance across it. Going
        // right, a control at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 = 120, so
        // the first wins though it is farther away. Controls behind or exactly beside are dropped,
        // and the first found wins a tie.
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 0.f) continue;
        const float side = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = along + 2.f * side;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) SetSelected(&best->object());
}

void EventSystem::BeginFrame() {
    for (UiCanvas* canvas : ShownCanvases(Engine::Get().root())) canvas->Fit();
    const Vec2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) PointerDown(-1, mouse);
    else if (Input::GetMouseButton(0)) PointerMove(-1, mouse);
    // Not an else branch: a button pressed and released within one frame gets both calls.
    if (Input::GetMouseButtonUp(0)) PointerUp(-1, mouse);
    if (Input::mouseScrollDelta() != 0.f) Scroll(mouse, Input::mouseScrollDelta());
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A touch that ends without a known press is pressed first, so a tap shorter than
                // a frame still reaches its target.
                if (!Find(t.fingerId)) PointerDown(t.fingerId, t.position);
                PointerUp(t.fingerId, t.position);
                break;
        }
    }
    Navigate();
}
