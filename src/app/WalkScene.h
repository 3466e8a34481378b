#pragma once
#include "platform/Ref.h"

class CoreSession;
class MapMovementController;
class MoveInput;
class SceneObject;
class StoryMap;

// Where the walk begins: a story level and a tile on it (-1: the level's own arrival tile, in the house the
// tile a new game starts on).
struct WalkStart {
    int level = 3;
    int tile = 27;
    int quest = 3;  // the main quest the walk is at; from the raft's quest on the party carries one raft
};

// The walk's objects, as built. The hero's figure is placed on the frame after the build.
struct WalkScene {
    Ref<StoryMap> story;
    Ref<SceneObject> camera;  // the main camera, following the figure

    SceneObject* hero() const;                 // the leader's figure
    MapMovementController* walker() const;     // its walker on the grid
    MoveInput* moveInput() const;              // turns held arrows and swipes into steps
};

// The story window of the game's scene on an authored level, the first hero's figure on it: the arrow keys,
// the on-screen arrows and swipes (mouse drags on a desktop) walk it tile by tile across the level's exits,
// and the camera follows. The tutorial counts as done, so the house and the farm can be left. Stops
// (std::runtime_error) on a level that does not exist.
WalkScene BuildWalkScene(CoreSession& core, WalkStart start);
