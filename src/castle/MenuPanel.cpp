/*
 * Hides the panel through its scene object and keeps no state of its own.
 */
#include "castle/MenuPanel.h"

#include "platform/SceneObject.h"

void MenuPanel::Close() { object().SetShown(false); }
