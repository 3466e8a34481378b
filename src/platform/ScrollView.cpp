/*
 * Scrolls a content rectangle inside a view by changing the content's local position. Drag and
 * wheel input go through ScrollBy, which moves and then clamps, while SetNormalizedPosition places
 * the content directly. Nothing about the scroll state is stored: it is read back from the two
 * rectangles each time.
 */
#include "platform/ScrollView.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace {
// The content's rectangle in the view's units.
Rect ContentRect(const UiRect& content) {
    content.Sync();
    const Rect local = content.LocalRect();
    const Vec3 p = content.object().localPosition();
    return {p.x + local.x, p.y + local.y, local.width, local.height};
}

// Without a UiRect the view counts as empty, so the range becomes the content's full size.
Rect ViewRect(const ScrollView& view) {
    if (auto* rect = view.object().GetComponent<UiRect>()) return rect->LocalRect();
    return {};
}
}  // namespace

Vec2 ScrollView::Range() const {
    const UiRect* c = content.get();
    if (!c) return {};
    const Rect v = ViewRect(*this), r = ContentRect(*c);
    // Content 300 high in a view 100 high can travel 200; content that fits gives 0.
    return {std::max(0.f, r.width - v.width), std::max(0.f, r.height - v.height)};
}

Vec2 ScrollView::normalizedPosition() const {
    const UiRect* c = content.get();
    if (!c) return {};
    const Rect v = ViewRect(*this), r = ContentRect(*c);
    const Vec2 range = Range();
    // Here y is 1 at the top and 0 at the bottom. With v.y 0, r.y -200 and range 200 the result is
    // 1. An axis that cannot scroll reports left or top.
    return {range.x > 0.f ? std::clamp((v.x - r.x) / range.x, 0.f, 1.f) : 0.f,
            range.y > 0.f ? std::clamp((v.y - r.y) / range.y, 0.f, 1.f) : 1.f};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    UiRect* c = content.get();
    if (!c) return;
    const Rect v = ViewRect(*this), r = ContentRect(*c);
    const Vec2 range = Range();
    const float x = v.x - std::clamp(position.x, 0.f, 1.f) * range.x;
    // Short content sticks to the top edge: height 60 in a view ending at 100 puts its bottom at
    // 40.
    const float y = range.y > 0.f ? v.y - std::clamp(position.y, 0.f, 1.f) * range.y : v.yMax() - r.height;
    Vec3 p = c->object().localPosition();
    // The local position need not be the rectangle's corner, so it is moved by the corner's
    // difference.
    p.x += x - r.x;
    p.y += y - r.y;
    c->object().SetLocalPosition(p);
    onValueChanged.Invoke();
}

void ScrollView::ScrollBy(Vec2 offset) {
    UiRect* c = content.get();
    if (!c) return;
    Vec3 p = c->object().localPosition();
    if (horizontal) p.x += offset.x;
    if (vertical) p.y += offset.y;
    c->object().SetLocalPosition(p);
    Clamp();
    // Listeners are told even when clamping undid the whole move.
    onValueChanged.Invoke();
}

void ScrollView::Clamp() {
    UiRect* c = content.get();
    if (!c) return;
    const Rect v = ViewRect(*this), r = ContentRect(*c);
    const Vec2 range = Range();
    // With v.x 0 and range 200 the left edge may lie from -200 to 0; with no range it is pinned to
    // the view's.
    const float x = std::clamp(r.x, v.x - range.x, v.x);
    const float y = range.y > 0.f ? std::clamp(r.y, v.y - range.y, v.y) : v.yMax() - r.height;
    Vec3 p = c->object().localPosition();
    p.x += x - r.x;
    p.y += y - r.y;
    c->object().SetLocalPosition(p);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    const Vec3 s = object().lossyScale();
    // Divides by the world scale so the content keeps up with the pointer: a delta of 30 at scale
    // 1.5 moves it 20.
    ScrollBy({s.x != 0.f ? e.delta.x / s.x : 0.f, s.y != 0.f ? e.delta.y / s.y : 0.f});
}

void ScrollView::OnScroll(const PointerEvent& e) {
    // The wheel moves the content sideways only when vertical scrolling is off.
    if (vertical) ScrollBy({0.f, -e.scrollDelta * scrollSensitivity});
    else ScrollBy({e.scrollDelta * scrollSensitivity, 0.f});
}
