#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class FrameAnimation;
class SceneObject;

// A small effect that plays when anything touches its object: a shot's spark as it reaches an enemy.
class BasicProjectile : public Component {
public:
    // Shots touch only enemies, and enemies stand on a layer of their own so that shots pass the heroes' ranges.
    static constexpr int enemyLayer = 1, shotLayer = 2;

    Ref<FrameAnimation> playAnim;

    void OnContactEnter(SceneObject& other) override;
};
