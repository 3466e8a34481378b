/*
 * Runs the match screen: creation finds the map on the same object and hides the window, and each
 * opening resets that map and switches the camera's follow off.
 */
#include "defence/DefenceWindow.h"

#include "defence/DefenceMap.h"
#include "platform/SceneObject.h"

DefenceWindow::DefenceWindow() = default;
DefenceWindow::DefenceWindow(const DefenceWindow& other) = default;
DefenceWindow::~DefenceWindow() = default;

void DefenceWindow::OnCreate() {
    defMap = GetComponent<DefenceMap>();
    Close();
}

void DefenceWindow::Open() {
    GenericWindow::Open();
    if (defMap) defMap->Reset();
    if (cameraFollow) cameraFollow->SetEnabled(false);
}

void DefenceWindow::Close() { Display(false); }
