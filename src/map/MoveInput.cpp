/*
 * Turns held buttons and swipes into pending step flags on the figure, which the figure takes up
 * in its own frame update. Swipes are heard only between show and hide.
 */
#include "map/MoveInput.h"

#include "core/TouchManager.h"
#include "map/Player.h"
#include "platform/InstancesOf.h"

const std::vector<MoveInput*>& MoveInput::InScene() { return InstancesOf<MoveInput>::All(); }

MoveInput::~MoveInput() { InstancesOf<MoveInput>::Leave(this); }

void MoveInput::OnCreate() { InstancesOf<MoveInput>::Join(this); }

void MoveInput::MoveHero(int dir) {
    // A second button pressed during a hold is ignored; the first direction stays until release.
    if (isHeldDown) return;
    isHeldDown = true;
    currDir = dir;
    MoveSelection(dir);
}

void MoveInput::MoveReleased() { isHeldDown = false; }

void MoveInput::MoveSelection(int dir) {
    Player* player = currPlayer.get();
    if (!player) return;
    switch (dir) {
        case 0: player->left = true; break;
        case 1: player->right = true; break;
        case 2: player->down = true; break;
        default: player->up = true; break;
    }
}

void MoveInput::OnFrame() {
    if (isHeldDown) MoveSelection(currDir);
}

void MoveInput::OnShow() {
    // Removing first keeps a repeated show from registering the handler twice, which would handle
    // each swipe twice.
    TouchManager::onSwipe.Remove(this, &MoveInput::MoveSelection);
    TouchManager::onSwipe.Add(this, &MoveInput::MoveSelection);
}

void MoveInput::OnHide() { TouchManager::onSwipe.Remove(this, &MoveInput::MoveSelection); }

void MoveInput::OnDestroy() {
    OnHide();
    InstancesOf<MoveInput>::Leave(this);
}
