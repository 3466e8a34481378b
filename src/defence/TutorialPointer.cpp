#include "defence/TutorialPointer.h"

#include "platform/Color.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

Vec2 PointerSpot(const SceneObject& parent, Vec2 screenPoint) {
    const Rect frame = ScreenRectOf(parent);
    const UiRect* rect = parent.GetComponent<UiRect>();
    if (!rect || frame.width <= 0.f || frame.height <= 0.f) return {};
    return {(screenPoint.x - frame.x - frame.width / 2.f) * rect->size().x / frame.width,
            (screenPoint.y - frame.y - frame.height / 2.f) * rect->size().y / frame.height};
}

Vec2 PointerSpotOver(const SceneObject& parent, const SceneObject& target) {
    const Rect over = ScreenRectOf(target);
    return PointerSpot(parent, {over.x + over.width / 2.f, over.y + over.height / 2.f});
}
