#pragma once
#include "platform/Engine.h"
#include "platform/Ref.h"

class MapMovementController;
class MoveInput;

// The walk's objects, as built.
struct WalkScene {
    Ref<SceneObject> hero;                // the first hero's figure
    Ref<MapMovementController> walker;    // its walker on the grid
    Ref<MoveInput> moveInput;             // turns swipes into steps
    Ref<SceneObject> camera;              // the main camera, following the figure
};

// A story level of 10 by 10 tiles with a ridge of mountains, the first hero's figure standing on it with its
// walk animation: the arrow keys and swipes (mouse drags on a desktop) walk it tile by tile, and the camera
// follows.
WalkScene BuildWalkScene(Engine& engine);
