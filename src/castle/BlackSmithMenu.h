#pragma once
#include "castle/CraftMenu.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The blacksmith: weapons fortified and evolved, items used and sold; it holds the crafting menu.
class BlackSmithMenu : public Component {
public:
    Ref<CraftMenu> craftMenu;

    // Opens the blacksmith's front page.
    void OnBlackSmithOpen();
};
