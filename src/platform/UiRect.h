#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vec.h"

class UiCanvas;

// The rectangle of an interface object, anchored in its parent's rectangle (the canvas for a top object).
// Anchors and pivot are fractions of the parent's and own size from the bottom left; the size is the anchored
// span plus `sizeDelta`. The anchored position (the pivot's offset from the anchor point) is what a layout
// keeps: when the parent's size changes, or a copy lands under another parent, the object's local position
// follows it. Moving the object itself (SetPosition, Translate) moves the anchored position with it.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.f, 100.f};

    // The pivot's offset from the anchor point in the parent, in reference units.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // The size in reference units (parent's anchored span plus sizeDelta).
    Vec2 size() const;
    // Sets sizeDelta so the size becomes this.
    void SetSize(Vec2 size);
    // Fixed anchors at a point of the parent (both anchors there).
    void SetAnchors(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Stretches over the whole parent, with no margins.
    void Stretch();

    // The rectangle in the object's own units, relative to its pivot.
    Rect LocalRect() const;
    // The rectangle on the screen in pixels (origin bottom left), scales of the object and its parents applied.
    Rect ScreenRect() const;
    // The canvas the rectangle belongs to (null when none is above it).
    UiCanvas* canvas() const;
    // The parent's rectangle in the parent's own units (the canvas size for a top object).
    Rect ParentRect() const;

    // Brings the object's local position and the anchored position in line (done by every read).
    void Sync() const;

private:
    Vec2 AnchorReference() const;
    // Syncs the rectangles above this one first, then this one: screen positions need the whole chain.
    void SyncChain() const;

    mutable Vec2 anchored{};
    mutable Vec2 writtenLocal{};  // the local position last written from `anchored`
    mutable bool placed = false;
};

// A new child of `parent` with a rectangle of `size` whose pivot sits at the point `anchor` of the parent,
// moved from there by `position`: the way scene code lays out most controls.
UiRect& PlaceChild(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);

// The rectangle of an object (its UiRect, or the screen for an object without one).
Rect ScreenRectOf(const SceneObject& object);
