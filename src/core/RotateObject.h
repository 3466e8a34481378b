#pragma once
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"

// Turns its object about the depth axis: once for a while (a seed spinning as it is planted, a prize turning),
// then shown or hidden, or for ever after every physics step while shown.
class RotateObject : public Component {
public:
    Ref<SceneObject> tran;
    Ref<Image> seedImage;
    float rotSpeed = 0.f;  // degrees per second
    bool leaveOnObjectAfter = false;
    // Puts the rotation back to none once the turning is over.
    bool snapImageBack = false;
    float currRot = 0.f;  // the rotation when the turning began
    // How far (as the difference of the quaternions' z parts) the turn goes at least.
    float rotAmt = 0.f;

    // Shows the object with a picture and turns it once.
    void InitObject(Sprite seedSprite);
    // Shows the object and turns it once.
    void InitObject();
    // Turns the object for as long as it is shown.
    void InitRotateAlways();
    // Turning stops with the rotation it began with.
    void OnHide() override;

private:
    Routine Rotate();
    Routine RotateAlways();
};
