#include "castle/BlackSmithMenu.h"

#include "platform/SceneObject.h"

void BlackSmithMenu::OnBlackSmithOpen() { object().SetShown(true); }
