#include "castle/DecorMenuItem.h"

#include "castle/CraftMenu.h"

void DecorMenuItem::OnDecoChoice() {
    if (isCraft && craftMenu) craftMenu->UpdateDecorItem(decorID);
}
