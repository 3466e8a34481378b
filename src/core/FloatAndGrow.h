#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Vec.h"

// Bobs an icon up and down in steps while its shadow below shrinks as it rises and grows as it falls.
class FloatAndGrow : public Component {
public:
    Ref<SceneObject> icon;
    Ref<SceneObject> shadow;
    Vec3 origSpot;  // the icon's local position at rest
    float speed = 0.05f;  // seconds per step
    float moveTime = 1.f;  // a leg lasts until 0.1 a step has summed past it
    float moveDistance = 1.f;
    float growSize = 0.01f;
    Vec3 shadowOriginalScale{1.f, 1.f, 1.f};

    // Takes the shadow's authored scale before the first showing.
    void OnCreate() override;
    // Starts bobbing from the place at rest.
    void OnShow() override;
    void OnHide() override;

private:
    Routine Bob();
};
