/*
 * Turns an object through a routine that an Init call starts. Each Init sets tran before its
 * routine runs, and the routine stores the starting rotation in currRot for OnHide to restore.
 */
#include "core/RotateObject.h"

#include <cmath>

#include "core/Helpers.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

void RotateObject::InitObject(Sprite seedSprite) {
    // Runs first because it finds seedImage, which the next line needs.
    InitObject();
    if (seedImage) seedImage->sprite = std::move(seedSprite);
}

void RotateObject::InitObject() {
    tran = &object();
    seedImage = GetComponent<Image>();
    object().SetShown(true);
    StartRoutine(Rotate());
}

void RotateObject::InitRotateAlways() {
    tran = &object();
    StartRoutine(RotateAlways());
}

void RotateObject::OnHide() {
    // Before an Init call tran is empty, and hiding then changes no rotation.
    if (tran) tran->SetLocalRotation(currRot);
}

Routine RotateObject::Rotate() {
    currRot = tran->localRotation();
    // Losing 0.1 a pass, the budget lasts about 25 passes; the loop goes on past that until the
    // turn also reaches rotAmt.
    float budget = 2.5f;
    float diff = 0.f;
    do {
        tran->SetLocalRotation(tran->localRotation() + rotSpeed * Time::deltaTime());
        budget -= 0.1f;
        diff = std::fabs(Helpers::QuaternionZ(currRot) - Helpers::QuaternionZ(tran->localRotation()));
        co_await Wait::Seconds(0.01f);
    } while (budget > 0.f || rotAmt > diff);
    if (snapImageBack) tran->SetLocalRotation(0.f);
    co_await Wait::Seconds(1.f);
    object().SetShown(leaveOnObjectAfter);
}

Routine RotateObject::RotateAlways() {
    currRot = tran->localRotation();
    while (object().shownInScene()) {
        co_await Wait::PhysicsStep();
        tran->SetLocalRotation(tran->localRotation() + rotSpeed * Time::fixedDeltaTime);
    }
}
