#include "map/DungeonTopUI.h"

#include "core/SaveLoad.h"
#include "platform/SceneObject.h"

void DungeonTopUI::CheckSetQuestReadyDot() {
    if (!questReadyImage) return;
    const Quest* quest = sl ? sl->GetCurrentQuest() : nullptr;
    questReadyImage->SetShown(quest && quest->goal.x >= quest->goal.y);
}
