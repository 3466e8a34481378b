/*
 * Adds up frame time while the window is open and closes it once closeDelay is reached.
 */
#include "core/MessageWindow.h"

#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

void MessageWindow::SetText(const std::string& value) { textInstance->text = value; }

void MessageWindow::Open() {
    GenericWindow::Open();
    closing = true;
    // Opening again during the count gives the new message its full time.
    delay = 0.f;
}

void MessageWindow::OnCreate() {
    textInstance = object().GetComponentInChildren<Text>(true);
    GenericWindow::OnCreate();
}

void MessageWindow::OnFrame() {
    if (!closing) return;
    delay += Time::deltaTime();
    if (delay >= closeDelay) {
        Close();
        closing = false;
    }
}
