#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

// An animation-event hook: a frame of this object's animation restarts another object's frame animation
// (sparks that go off at the right moment of a swing, say).
class TurnOnPlayAnimEvent : public Component {
public:
    Ref<SceneObject> objToTurnOn;

    // Made in the source, which registers the handler: wherever the component is used, so is its handler.
    TurnOnPlayAnimEvent();

    // Restarts the PlayAnim of objToTurnOn from its first picture.
    void TurnOnSparksAnim();
};
