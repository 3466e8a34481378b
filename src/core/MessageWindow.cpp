#include "core/MessageWindow.h"

#include "platform/SceneObject.h"

void MessageWindow::OnCreate() {
    textInstance = object().GetComponentInChildren<Text>(true);
    Close();
}

void MessageWindow::SetText(const std::string& value) {
    if (textInstance) textInstance->text = value;
}
