#include "core/OutputWindow.h"

void OutputWindow::SetText(const std::string& value) {
    if (textInstance) textInstance->text = value;
}

void OutputWindow::SetTextColor(Color value) {
    if (textInstance) textInstance->color = value;
}
