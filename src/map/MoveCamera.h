#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

// On the main camera: follows the hero figure on every physics step, or is dragged about with the right mouse
// button.
class MoveCamera : public Component {
public:
    float speed = 4.f;          // drag speed factor
    Ref<SceneObject> target;    // the object to follow
    Vec3 startPos;              // pointer position where the drag began
    bool moving = false;        // a right-button drag is under way

    void OnPhysicsStep() override;
};
