/*
 * Keeps the list of windows and switches between them. Opening looks the target up first, so a bad
 * index or an empty entry leaves the screen as it was.
 */
#include "core/WindowManager.h"

#include "core/GenericWindow.h"
#include "platform/SceneObject.h"

GenericWindow* WindowManager::Open(int value, bool closeAllOpen) {
    GenericWindow* target = GetWindow(value);
    if (!target) return nullptr;
    // Shown before the closing loop, so that the loop meets the target as well.
    if (!target->object().shownSelf()) target->object().SetShown(true);
    currentWindowID = value;
    if (closeAllOpen) {
        const size_t count = windows.size();
        for (size_t i = 0; i < count; ++i) {
            GenericWindow* window = windows[i].get();
            if (window && window->object().shownSelf()) window->Close();
        }
    }
    target->Open();
    return target;
}

GenericWindow* WindowManager::GetWindow(int value) const {
    if (value < 0 || value >= static_cast<int>(windows.size())) return nullptr;
    return windows[static_cast<size_t>(value)].get();
}

void WindowManager::OnStart() {
    // Registered first, so the manager is already set while the default window opens.
    GenericWindow::manager = Ref<WindowManager>(this);
    Open(defaultWindowID, true);
}
