#pragma once
#include "platform/Vec.h"

class CloudScroll;
class SceneAssembly;
class SceneObject;

// A layer of clouds drifting right across the screen's width under `parent`, from the three cloud sets.
CloudScroll& LayOutCloudLayer(SceneObject& parent, Vec2 anchor, Vec2 position, int clouds);

// The clouds over the maps, drawn under every window: hidden until a map's lighting shows them.
SceneObject& LayOutExteriorClouds(SceneAssembly& scene);
