#include "map/DungeonMenu.h"

#include "castle/CastleWindow.h"

#include <algorithm>
#include <string>

#include "core/Actor.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "map/Dungeon_HeroChoice.h"
#include "platform/Image.h"
#include "platform/Text.h"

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

namespace {
constexpr size_t partySize = 3;
}  // namespace

void DungeonMenu::SetUpLevel() {
    currentActors.clear();
    UpdateAvatars();
    for (size_t id = 0; id < heroButtons.size(); ++id) {
        Dungeon_HeroChoice* button = heroButtons[id].get();
        if (!button) continue;
        button->SetFaderHeroChoosen(false);
        const Actor* hero = sl && id < sl->heroActors.size() ? sl->heroActors[id].get() : nullptr;
        const bool home = hero && hero->level > 0 && hero->health > 0 && hero->currMode == HeroMode::Castle;
        button->object().SetShown(home);
        if (home) button->SetDungHeroButtons();
    }
    SortHeroes();
}

bool DungeonMenu::CheckHeroInTeam(int heroId) const {
    return std::find(currentActors.begin(), currentActors.end(), heroId) != currentActors.end();
}

void DungeonMenu::HeroButtons(int heroId) {
    Dungeon_HeroChoice::ToggleInParty(currentActors, heroButtons, heroId);
    UpdateAvatars();
}

void DungeonMenu::RemoveHeroAvatar(int heroSlot) {
    if (Dungeon_HeroChoice::RemoveFromParty(currentActors, heroButtons, heroSlot)) UpdateAvatars();
}

void DungeonMenu::UpdateAvatars() {
    for (size_t slot = 0; slot < partySize; ++slot) {
        const int id = slot < currentActors.size() ? currentActors[slot] : -1;
        const Actor* hero = sl && id >= 0 && id < static_cast<int>(sl->heroActors.size())
                                ? sl->heroActors[static_cast<size_t>(id)].get()
                                : nullptr;
        if (Image* picture = slot < heroAvatars.size() ? heroAvatars[slot].get() : nullptr) {
            picture->object().SetShown(hero != nullptr);
            if (hero) picture->sprite = SpriteOf(hero->GetHeroImage());
        }
        if (Text* level = slot < levelAmounts.size() ? levelAmounts[slot].get() : nullptr) {
            level->object().SetShown(hero != nullptr);
            if (hero) level->text = std::to_string(hero->level);
        }
    }
}

void DungeonMenu::SortHeroes() {
    if (heroButtonList) Dungeon_HeroChoice::SortByLevel(*heroButtonList);
}
