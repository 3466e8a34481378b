#pragma once
#include "platform/Vec.h"

class SceneObject;

// Where a tutorial pointer stands under `parent` to point at a screen point (pixels, origin bottom left): the
// offset from the parent's centre in the parent's own units; the centre when the parent has no size on screen.
Vec2 PointerSpot(const SceneObject& parent, Vec2 screenPoint);
// The same over the centre of an interface object.
Vec2 PointerSpotOver(const SceneObject& parent, const SceneObject& target);
