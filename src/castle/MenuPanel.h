#pragma once
#include "platform/Component.h"

// A menu panel that its own close or back button hides.
class MenuPanel : public Component {
public:
    // Hides the panel.
    void Close();
};
