/*
 * Turns a screen point into a pointer's offset from its parent's centre by scaling pixels to the
 * parent's units.
 */
#include "defence/TutorialPointer.h"

#include "platform/Color.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

Vec2 PointerSpot(const UiRect& pointer, Vec2 screenPoint) {
    const SceneObject* parent = pointer.object().parent();
    if (!parent) return {};
    const Rect frame = ScreenRectOf(*parent);
    const Rect units = pointer.ParentRect();
    if (frame.width <= 0.f || frame.height <= 0.f) return {};
    // With a frame 200 pixels wide starting at x 100 and a parent 400 units wide, screen x 250
    // gives (250 - 100 - 100) * 400 / 200 = 100 units.
    return {(screenPoint.x - frame.x - frame.width / 2.f) * units.width / frame.width,
            (screenPoint.y - frame.y - frame.height / 2.f) * units.height / frame.height};
}

Vec2 PointerSpotOver(const UiRect& pointer, const SceneObject& target) {
    const Rect over = ScreenRectOf(target);
    return PointerSpot(pointer, {over.x + over.width / 2.f, over.y + over.height / 2.f});
}
