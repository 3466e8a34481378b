/*
 * Sends a tap on a row to the menu that owns it, chosen by isCraft.
 */
#include "castle/DecorMenuItem.h"

#include "castle/CraftMenu.h"
#include "castle/DecoMenu.h"

void DecorMenuItem::OnDecoChoice() {
    if (isCraft && craftMenu) craftMenu->UpdateDecorItem(decorID);
    else if (!isCraft && decoMenu) decoMenu->DecorItemChoice(decorID);
}
