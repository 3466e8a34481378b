#include "map/DungeonMenu.h"

#include "castle/CastleWindow.h"
#include "castle/TavernMenu.h"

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

void DungeonMenu::OpenLoadLastDungeonConfirmMenu() {
    if (confirmLoadLastMenu) {
        confirmLoadLastMenu->SetAsLastSibling();  // over the hero buttons
        confirmLoadLastMenu->SetShown(true);
    }
    if (!confirmGoldText || !sl) return;
    if (isRecallingHeroFromTavern) {
        confirmGoldText->text = std::to_string(sl->GoldKeptFromRun(recallingStoryRun));
        return;
    }
    const bool story = cw && cw->isStoryMap;
    const int gold = story ? sl->lastStoryGold : sl->lastDungeonGold;
    const float share = tavern ? tavern->RecallPercOff() : 0.5f;
    confirmGoldText->text = std::to_string(static_cast<int>(share * static_cast<float>(gold)));
}

void DungeonMenu::StartNewMapOpenHeroSelection() {
    if (confirmLoadLastMenu) confirmLoadLastMenu->SetShown(false);
    if (loadLastDungeonMenu) loadLastDungeonMenu->SetShown(false);
    if (isRecallingHeroFromTavern) {
        isRecallingHeroFromTavern = false;
        object().SetShown(false);
        if (tavern) tavern->RecallFromDungeonLastHero();
        return;
    }
    if (cw) cw->RecallAllHeroes();
    SetUpLevel();
}

void DungeonMenu::CloseConfirmLoadLastMenu() {
    if (confirmLoadLastMenu) confirmLoadLastMenu->SetShown(false);
    if (!isRecallingHeroFromTavern) return;
    isRecallingHeroFromTavern = false;
    if (loadLastDungeonMenu) loadLastDungeonMenu->SetShown(false);
    object().SetShown(false);
}

namespace {
constexpr size_t partySize = 3;

Dungeon_HeroChoice* ButtonOf(const std::vector<Ref<Dungeon_HeroChoice>>& buttons, int heroId) {
    return heroId >= 0 && heroId < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(heroId)].get()
                                                                     : nullptr;
}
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
    Dungeon_HeroChoice* button = ButtonOf(heroButtons, heroId);
    if (button) button->SetFaderHeroChoosen(true);
    if (CheckHeroInTeam(heroId)) {
        std::erase(currentActors, heroId);
        if (button) button->SetFaderHeroChoosen(false);
    } else if (currentActors.size() >= partySize) {
        if (Dungeon_HeroChoice* third = ButtonOf(heroButtons, currentActors.back())) third->SetFaderHeroChoosen(false);
        currentActors.back() = heroId;
    } else {
        currentActors.push_back(heroId);
    }
    UpdateAvatars();
}

void DungeonMenu::RemoveHeroAvatar(int heroSlot) {
    if (heroSlot < 0 || heroSlot >= static_cast<int>(currentActors.size())) return;
    const int heroId = currentActors[static_cast<size_t>(heroSlot)];
    if (Dungeon_HeroChoice* button = ButtonOf(heroButtons, heroId)) button->SetFaderHeroChoosen(false);
    currentActors.erase(currentActors.begin() + heroSlot);
    UpdateAvatars();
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
    if (!heroButtonList) return;
    std::vector<SceneObject*> order = heroButtonList->Children();
    const auto levelOf = [](const SceneObject* o) {
        const Dungeon_HeroChoice* button = o->GetComponent<Dungeon_HeroChoice>();
        return button ? button->level : 0;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const SceneObject* a, const SceneObject* b) { return levelOf(a) > levelOf(b); });
    for (size_t i = 0; i < order.size(); ++i) order[i]->SetSiblingIndex(static_cast<int>(i));
}
