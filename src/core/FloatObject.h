#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vec.h"

// Floats its object between its starting place and a point moveSpeed × moveTime above it (or to its right),
// starting upward (or rightward).
class FloatObject : public Component {
public:
    enum class Direction { vertical = 0, horizontal = 1 };

    Ref<SceneObject> trans;
    bool movingTo = false;  // false: up (right), true: down (left)
    float moveSpeed = 0.7f;  // units per second
    float moveTime = 1.f;    // seconds per leg
    float delay = 0.f;
    Direction direction = Direction::vertical;

    // This frame's move in the chosen direction.
    void MoveObject();
    void MoveVertical();
    void MoveHorizontal();

    void OnCreate() override;
    void OnFrame() override;

private:
    // Moves along one axis by this frame's share of the leg; the sign is the leg's.
    void Step(Vec3 axis);
};
