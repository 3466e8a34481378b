/*
 * Plays the raft journey as one routine. StartTravel sets the opening state and does nothing if a
 * needed part is absent; the routine then waits for each fade or glide before the next, resets the
 * story map while the screen is black and finally returns movement to the player.
 */
#include "map/TravelCo.h"

#include "core/Helpers.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"

namespace {
constexpr float fadeStep = 0.007f, glide = 0.5f;
constexpr Vec3 below{0.f, -16.f, 0.f}, middle{0.f, 0.f, 0.f}, offRight{130.f, 0.f, 0.f}, offLeft{-130.f, 0.f, 0.f};
}  // namespace

void TravelCo::StartTravel() {
    if (!fader || !raft || !player || !travelParent) return;
    fader->color = Color{0.f, 0.f, 0.f, 0.f};
    raft->SetLocalPosition(below);
    raft->SetShown(true);
    player->object().SetParent(travelParent.get(), false);
    player->object().SetLocalPosition(middle);
    travelParent->SetShown(true);
    StartRoutine(StartTravelCo());
}

Routine TravelCo::StartTravelCo() {
    co_await Helpers::FadeInObject(fader.get(), fadeStep);
    co_await Helpers::MoveObjectLocalCo(raft, middle, glide);
    // As the raft's child, the hero moves with it.
    player->object().SetParent(raft.get(), false);
    co_await Helpers::MoveObjectLocalCo(raft, offRight, glide);
    // Jumps from x 130 to -130, so the raft re-enters from the opposite side.
    raft->SetLocalPosition(offLeft);
    co_await Helpers::MoveObjectLocalCo(raft, middle, glide);
    player->object().SetParent(travelParent.get(), false);
    co_await Helpers::MoveObjectLocalCo(raft, below, glide);
    raft->SetShown(false);
    if (sm) sm->Reset();
    co_await Helpers::FadeOutObject(fader.get(), fadeStep, false);
    travelParent->SetShown(false);
    if (sm) sm->TogglePlayerMovement(true);
}
