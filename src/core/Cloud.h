#pragma once
#include "platform/Component.h"
#include "platform/Sprite.h"

// One cloud of a drifting layer (CloudScroll): how fast it drifts, its size, and the clock seconds it waits
// hidden before it drifts in again.
class Cloud : public Component {
public:
    float speed = 0.f;  // units per frame
    int cloudType = 0;  // 0 large, 1 medium, 2 small
    int spawnTime = 0;

    // Takes its drift, size and wait, and shows the picture (sized by type on a cloud with a child).
    void CreateCloud(float speed, int cloudType, Sprite randSprite, int spawnTime);
    // One second of waiting less; the cloud shows when the wait is over.
    void ReduceSpawnTime();
    float GetSpeed() const { return speed; }
};
