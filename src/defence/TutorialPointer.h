#pragma once
#include "platform/Vec.h"

class SceneObject;
class UiRect;

// Where a tutorial pointer stands to point at a screen point (pixels, origin bottom left): its anchored position
// from the centre of its parent, in the parent's own units; the centre when the parent has no size on screen.
Vec2 PointerSpot(const UiRect& pointer, Vec2 screenPoint);
// The same over the centre of an interface object.
Vec2 PointerSpotOver(const UiRect& pointer, const SceneObject& target);
