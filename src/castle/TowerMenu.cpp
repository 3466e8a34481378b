/*
 * Drives the mage tower: choosing a hero, viewing that hero, opening the skill tree, and the book
 * of monsters. currMenu records which hero screen is open and decides what BackButton does, so
 * each change of screen must update it. A hero's id is the index into both heroButtons and
 * sl->heroActors. SetUpLevel puts everything back to the choice of heroes, while
 * SetUpMonstersOneTime builds the book's entries that OpenViewMonsterMenu later refreshes and
 * shows.
 */
#include "castle/TowerMenu.h"

#include "castle/CastleWindow.h"
#include "castle/MonViewObj.h"
#include "castle/SkillTreeMenu.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/SaveLoad.h"
#include "map/RandomMapTest.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// From invisible to full takes about 20 frames at this rate (1 / 0.05).
constexpr float heroFadeSpeed = 0.05f;  // alpha per frame
}  // namespace

void TowerMenu::SetUpLevel() {
    for (const auto& image : currHeroImage)
        if (image) image->object().SetShown(false);
    // A button without a matching hero, or whose hero is still at level 0, stays hidden.
    for (size_t id = 0; id < heroButtons.size(); ++id)
        if (heroButtons[id])
            heroButtons[id]->object().SetShown(id < sl->heroActors.size() && sl->heroActors[id]->level != 0);
    CheckIfAnyHeroesReady();
    currMenu = HeroChoice;
    Show(heroView, false);
    Show(heroSelectionMenu, true);
    TutorialOnLoad();
}

void TowerMenu::TutorialOnLoad() {
    if (sl->heroActors.empty()) return;
    const Actor& knight = *sl->heroActors.front();
    const auto& nodes = knight.skillTree.nodePoints;
    // Untouched means that the first two skill nodes both hold 0 points; a shorter list does not
    // count. The hint is given just at level 2.
    const bool untouched = nodes.size() > 1 && nodes[0].x == 0.f && nodes[1].x == 0.f;
    if (knight.level != 2 || !untouched) return;
    const Picture face = helper && !helper->npcFaces.empty() ? helper->npcFaces.front() : Picture{};
    sl->StoryMessage(Dialogue(face, CurrentText(Language::Lumino), Language::GetCheckTut(4)));
}

void TowerMenu::CheckIfAnyHeroesReady() {
    for (size_t id = 0; id < heroButtons.size() && id < sl->heroActors.size(); ++id) {
        TowerHeroChoice* button = heroButtons[id].get();
        const Actor& hero = *sl->heroActors[id];
        if (!button) continue;
        const bool skill = hero.points >= 1 && hero.level >= 1;
        const bool magic = AnyAbilityReady(hero) && hero.level >= 1;
        // The flags are raised here and not lowered, while the mark on the button is set both ways
        // from the hero's present state. A hero at level 0 gets neither, even with points to
        // spend.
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
    if (Image* picture = currHeroImage[0].get()) {
        picture->sprite = SpriteOf(sl->heroActors[static_cast<size_t>(heroId)]->GetHeroImage());
        picture->color = Color::White().WithAlpha(0.f);
        Fade(heroFade, Helpers::FadeInObject(picture, heroFadeSpeed));
    }
    if (currHeroImage[1]) currHeroImage[1]->object().SetShown(true);
    if (upperFader) Fade(faderFade, Helpers::FadeOutObject(upperFader, heroFadeSpeed, true));
    if (lowerFaderAnim) lowerFaderAnim->SetEnabled(true);
    const TowerHeroChoice* button = heroId < static_cast<int>(heroButtons.size()) ? heroButtons[static_cast<size_t>(heroId)].get() : nullptr;
    Show(upImages[0], button && button->isSkillReady);
    Show(upImages[1], button && button->isMagicReady);
}

// Stops the fade still running on this handle first. Otherwise a quick tap on a hero and then back
// would leave two fades pulling the same alpha in opposite directions.
void TowerMenu::Fade(RoutineHandle& running, Routine fade) {
    StopRoutine(running);
    running = StartRoutine(std::move(fade));
}

// Uses currHeroId without a range check, so OnHeroButtonClicked must have chosen a hero first.
void TowerMenu::OpenSkillTree() {
    if (!skillTreeMenu) return;
    currMenu = SkillTree;
    skillTreeMenu->OpenTree(sl->heroActors[static_cast<size_t>(currHeroId)]);
}

// Goes back one screen at a time: skill tree, hero view, hero choice, and from there it hides the
// tower itself.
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
            if (currHeroImage[0]) Fade(heroFade, Helpers::FadeOutObject(currHeroImage[0], heroFadeSpeed, true));
            if (upperFader) Fade(faderFade, Helpers::FadeInObject(upperFader, heroFadeSpeed));
            if (currHeroImage[1]) currHeroImage[1]->object().SetShown(false);
            if (lowerFaderAnim) lowerFaderAnim->SetEnabled(false);
            return;
        default:
            object().SetShown(false);
    }
}

void TowerMenu::SetUpMonstersOneTime() {
    if (!monParent || !monsterViewObj) return;
    // A run that loads twice (the local load, then an online one) must list every monster once.
    for (SceneObject* old : monParent->Children()) {
        old->SetShown(false);
        old->SetParent(nullptr, false);
        Destroy(old);
    }
    int place = 0;
    const auto add = [&](const std::shared_ptr<Actor>& record, int level) {
        if (!record) return;
        SceneObject* entry = Instantiate(*monsterViewObj, monParent.get(), std::nullopt);
        entry->SetShown(true);
        if (MonViewObj* mon = entry->GetComponent<MonViewObj>()) mon->SetUpMonObject(record->GetLeveledMonsterClone(true, level), record);
        if (UiRect* rect = entry->GetComponent<UiRect>())
            rect->SetAnchoredPosition({monStep * static_cast<float>(place % monstersPerLine),
                                       -monStep * static_cast<float>(place / monstersPerLine)});
        ++place;
    };
    for (const auto& monster : sl->storyMonsterList) add(monster, -1);
    // Dungeon monsters take their position in the list as level, so the order of that list
    // matters.
    for (size_t k = 0; k < sl->dungeonMonsterList.size(); ++k) add(sl->dungeonMonsterList[k], static_cast<int>(k));
    for (const auto& monster : sl->specialMonsterList) add(monster, -1);
    // The dungeon's checkpoint bosses close the book.
    if (const RandomMapTest* dungeon = sl->cw ? sl->cw->rmt.get() : nullptr)
        for (const auto& boss : dungeon->checkPointBosses) add(boss, -1);
    if (UiRect* content = monParent->GetComponent<UiRect>()) {
        // Rounds up, so a part-filled line gets its full height: with 4 to a line, 8 entries need
        // 2 lines and 9 need 3.
        const int lines = (place + monstersPerLine - 1) / monstersPerLine;
        content->SetSize({content->size().x, monStep * static_cast<float>(lines)});
    }
}

void TowerMenu::OpenViewMonsterMenu() {
    if (monParent)
        for (SceneObject* entry : monParent->Children())
            if (MonViewObj* mon = entry->GetComponent<MonViewObj>()) mon->SetFaderIfUnlocked();
    Show(viewMonsterMenu, true);
    // Each opening starts from the same scroll position instead of where the last visit ended.
    if (monScroll) monScroll->SetVerticalNormalizedPosition(1.f);
}
