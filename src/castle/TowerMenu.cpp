#include "castle/TowerMenu.h"

#include "castle/SkillTreeMenu.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "platform/SceneObject.h"

namespace {
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetShown(shown);
}
}  // namespace

void TowerMenu::SetUpLevel() {
    for (const auto& image : currHeroImage)
        if (image) image->object().SetShown(false);
    for (size_t id = 0; id < heroButtons.size(); ++id)
        if (heroButtons[id])
            heroButtons[id]->object().SetShown(id < sl->heroActors.size() && sl->heroActors[id]->level != 0);
    CheckIfAnyHeroesReady();
    currMenu = HeroChoice;
    Show(heroView, false);
    Show(heroSelectionMenu, true);
}

void TowerMenu::CheckIfAnyHeroesReady() {
    for (size_t id = 0; id < heroButtons.size() && id < sl->heroActors.size(); ++id) {
        TowerHeroChoice* button = heroButtons[id].get();
        const Actor& hero = *sl->heroActors[id];
        if (!button) continue;
        const bool skill = hero.points >= 1 && hero.level >= 1;
        const bool magic = AnyAbilityReady(hero) && hero.level >= 1;
        if (skill) button->isSkillReady = true;
        if (magic) button->isMagicReady = true;
        if (button->upImage) button->upImage->object().SetShown(skill || magic);
    }
}

void TowerMenu::OnHeroButtonClicked(int heroId) {
    if (heroId < 0 || heroId >= static_cast<int>(sl->heroActors.size())) return;
    currMenu = HeroView;
    currHeroId = heroId;
    Show(heroSelectionMenu, false);
    Show(heroView, true);
    if (currHeroImage[0]) {
        currHeroImage[0]->sprite = SpriteOf(sl->heroActors[static_cast<size_t>(heroId)]->GetHeroImage());
        currHeroImage[0]->object().SetShown(true);
    }
    if (currHeroImage[1]) currHeroImage[1]->object().SetShown(true);
    const TowerHeroChoice* button = heroId < static_cast<int>(heroButtons.size()) ? heroButtons[static_cast<size_t>(heroId)].get() : nullptr;
    Show(upImages[0], button && button->isSkillReady);
    Show(upImages[1], button && button->isMagicReady);
}

void TowerMenu::OpenSkillTree() {
    if (!skillTreeMenu) return;
    currMenu = SkillTree;
    skillTreeMenu->OpenTree(sl->heroActors[static_cast<size_t>(currHeroId)]);
}

void TowerMenu::BackButton() {
    switch (currMenu) {
        case SkillTree:
            if (skillTreeMenu) skillTreeMenu->object().SetShown(false);
            currMenu = HeroView;
            return;
        case HeroView:
            currMenu = HeroChoice;
            Show(heroView, false);
            Show(heroSelectionMenu, true);
            for (const auto& image : currHeroImage)
                if (image) image->object().SetShown(false);
            return;
        default:
            object().SetShown(false);
    }
}
