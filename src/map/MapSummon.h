#pragma once
#include <memory>

class SceneObject;

// One scripted object of a story level: the template it is copied from (its MapEnemy part holds the object's
// story progress) and the tile it stands on.
struct MapSummon {
    std::shared_ptr<SceneObject> summonPrefab;
    int summonTileLocation = 0;
};
