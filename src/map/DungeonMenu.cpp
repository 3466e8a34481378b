#include "map/DungeonMenu.h"

#include "castle/CastleWindow.h"

#include <string>

#include "platform/EncryptedPreferenceStore.h"
#include "platform/SceneObject.h"

void DungeonMenu::OpenDungTeleportMenu() {
    if (dungTeleportMenu) dungTeleportMenu->SetShown(true);
    for (size_t i = 0; i < teleportFloorButtons.size(); ++i) {
        const std::string boss = "DungBoss" + std::to_string(i + 1);
        if (teleportFloorButtons[i])
            teleportFloorButtons[i]->SetShown(EncryptedPreferenceStore::Shared().GetInt(boss) == 1);
    }
}

void DungeonMenu::SetUpLoadLastDungeonMenu(bool) {
    if (loadLastDungeonMenu) loadLastDungeonMenu->SetShown(true);
}
