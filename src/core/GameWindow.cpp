/*
 * Ties the dungeon run and the camera follow to the screen's opening and closing.
 */
#include "core/GameWindow.h"

#include "core/CameraFollow.h"
#include "platform/SceneObject.h"

void GameWindow::OnCreate() {
    // Must precede Close, which shuts the tester down.
    tester = GetComponent<RandomMapTest>();
    Close();
}

void GameWindow::Open() {
    Display(true);
    OnFocus();
    if (tester) tester->Reset();
    SetCameraFollow(true);
}

void GameWindow::Close() {
    Display(false);
    if (tester) tester->Shutdown();
    SetCameraFollow(false);
}
