/*
 * Lays out interface rectangles lazily: nothing tells a rectangle that its parent changed, so
 * reads of its position call Sync, which compares the object's local position with the one last
 * written. Sizes and anchor points are computed afresh from the parent's frame, found by walking
 * up to the nearest rectangle, canvas or screen. Screen positions need the whole chain synced from
 * the top down.
 */
#include "platform/UiRect.h"

#include <algorithm>
#include <vector>

#include "platform/Device.h"
#include "platform/SceneObject.h"
#include "platform/UiCanvas.h"

namespace {
// The rectangle children of an object are laid out in, in the object's own units around its origin.
Rect ChildFrame(const SceneObject* object) {
    if (!object) return {0.f, 0.f, static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
    if (auto* rect = object->GetComponent<UiRect>()) return rect->LocalRect();
    if (auto* canvas = object->GetComponent<UiCanvas>()) {
        const Vec2 size = canvas->size();
        // The canvas object sits at its centre, so its frame starts half a size to the left and
        // below.
        return {-size.x / 2.f, -size.y / 2.f, size.x, size.y};
    }
    // A plain holder object passes its parent's frame on, seen from its own origin.
    Rect frame = ChildFrame(object->parent());
    // With the holder at x 30, a parent frame starting at -270 starts at -300 as seen from the
    // holder.
    const Vec3 p = object->localPosition();
    frame.x -= p.x;
    frame.y -= p.y;
    return frame;
}
}  // namespace

Rect UiRect::ParentRect() const { return ChildFrame(object().parent()); }

// The point from which the anchored position is measured: the pivot's place within the anchored
// span. For a parent frame from -270 to 270 with anchors 0 and 1, a pivot of 0.5 gives 0 and a
// pivot of 0 gives -270.
Vec2 UiRect::AnchorReference() const {
    const Rect p = ParentRect();
    const float minX = p.x + p.width * anchorMin.x, maxX = p.x + p.width * anchorMax.x;
    const float minY = p.y + p.height * anchorMin.y, maxY = p.y + p.height * anchorMax.y;
    return {minX + (maxX - minX) * pivot.x, minY + (maxY - minY) * pivot.y};
}

void UiRect::Sync() const {
    SceneObject& o = object();
    const Vec3 local = o.localPosition();
    // Moved by something else since the last write (or never placed): the move is the new anchored position.
    if (!placed || local.xy() != writtenLocal) anchored = local.xy() - AnchorReference();
    placed = true;
    const Vec2 wanted = anchored + AnchorReference();
    if (wanted != local.xy()) o.SetLocalPosition({wanted.x, wanted.y, local.z});
    writtenLocal = wanted;
}

void UiRect::SyncChain() const {
    std::vector<const UiRect*> chain;
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (auto* r = o->GetComponent<UiRect>()) chain.push_back(r);
    // The chain was gathered upward, so it is walked backward to place parents before children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Vec2 UiRect::anchoredPosition() const {
    Sync();
    return anchored;
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    // Records the current local position first; otherwise the second Sync could take an earlier
    // move for a new one and overwrite the position set here.
    Sync();
    anchored = position;
    Sync();
}

Vec2 UiRect::size() const {
    const Rect p = ParentRect();
    return {p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void UiRect::SetSize(Vec2 wanted) {
    const Vec2 now = size();
    // Only the difference is added, so the anchored span stays counted: with a span of 540 and a
    // delta of -40, asking for 520 makes the delta -20.
    sizeDelta = sizeDelta + (wanted - now);
}

void UiRect::Stretch() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = {0.f, 0.f};
    SetAnchoredPosition({0.f, 0.f});
}

Rect UiRect::LocalRect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect UiRect::ScreenRect() const {
    SyncChain();
    const Rect local = LocalRect();
    const Vec3 origin = object().position();
    const Vec3 scale = object().lossyScale();
    const float x0 = origin.x + local.x * scale.x, x1 = origin.x + local.xMax() * scale.x;
    const float y0 = origin.y + local.y * scale.y, y1 = origin.y + local.yMax() * scale.y;
    // A negative scale swaps the two edges; the minimum and absolute difference restore a positive
    // rectangle.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

UiCanvas* UiRect::canvas() const {
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<UiCanvas>()) return c;
    return nullptr;
}

Rect ScreenRectOf(const SceneObject& object) {
    if (auto* rect = object.GetComponent<UiRect>()) return rect->ScreenRect();
    return {0.f, 0.f, static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
}

UiRect& PlaceChild(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = parent.CreateChild(std::move(name)).AddComponent<UiRect>();
    rect.SetAnchors(anchor);
    // Pivot and anchor match, so anchor (0, 1) puts the child's top left corner at the parent's.
    rect.pivot = anchor;
    rect.sizeDelta = size;
    // Comes last because it writes the local position from the anchors and pivot set above.
    rect.SetAnchoredPosition(position);
    return rect;
}
