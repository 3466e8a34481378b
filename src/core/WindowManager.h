#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class GenericWindow;

// Holds every screen in Windows order (without None) and opens them by index.
class WindowManager : public Component {
public:
    std::vector<Ref<GenericWindow>> windows;
    // Index of the window last opened through Open.
    int currentWindowID = 0;
    // Index of the window opened at start-up (the splash window).
    int defaultWindowID = 0;

    // Opens the window at an index, first closing every shown window when closeAllOpen (the target too, so its
    // close work runs before its open work). Null, and no change, when the index is outside the list.
    GenericWindow* Open(int value, bool closeAllOpen);
    // The window at an index; null outside the list.
    GenericWindow* GetWindow(int value) const;

    // Registers itself with every window and opens the default window.
    void OnStart() override;
};
