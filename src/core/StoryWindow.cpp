/*
 * Ties the story map to its screen: each opening resets the map, each closing clears it, and the
 * camera follow switches along.
 */
#include "core/StoryWindow.h"

#include "core/CameraFollow.h"
#include "platform/SceneObject.h"


void StoryWindow::OnCreate() {
    story = GetComponent<StoryMap>();
    GenericWindow::OnCreate();
}

void StoryWindow::Open() {
    GenericWindow::Open();
    if (story) story->Reset();
    SetCameraFollow(true);
}

void StoryWindow::Close() {
    GenericWindow::Close();
    if (story) story->ClearMapContainer();
    SetCameraFollow(false);
}
