/*
 * Moves an object back and forth along one axis, scaling each frame's step by the frame time and
 * turning round when the leg's time is up.
 */
#include "core/FloatObject.h"

#include "platform/SceneObject.h"
#include "platform/Time.h"

void FloatObject::OnCreate() { trans = &object(); }

void FloatObject::OnFrame() {
    delay += Time::deltaTime();
    MoveObject();
    // With moveSpeed 0.7 and moveTime 1 a leg covers about 0.7 units.
    if (delay > moveTime) {
        movingTo = !movingTo;
        delay = 0.f;
    }
}

void FloatObject::MoveObject() {
    if (direction == Direction::vertical)
        MoveVertical();
    else
        MoveHorizontal();
}

void FloatObject::MoveVertical() { Step({0.f, 1.f, 0.f}); }

void FloatObject::MoveHorizontal() { Step({1.f, 0.f, 0.f}); }

void FloatObject::Step(Vec3 axis) {
    const float distance = (movingTo ? -moveSpeed : moveSpeed) * Time::deltaTime();
    trans->Translate(axis * distance);
}
