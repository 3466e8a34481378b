// The mage tower's magic altar: a hero's known abilities, their information, and raising them a level.
#include <string>

#include "castle/SkillTreeMenu.h"
#include "castle/TowerMenu.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/PlayAnim.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {
// Position of the cloth in the inventory list; Held reads it as a plain index.
constexpr int clothItem = 7;
constexpr int towerBuilding = 1;
constexpr int raisedPastClose = 3;  // from this level on a raise closes the upgrade panel

// An inventory shorter than the id counts as none held. Only the upper end is checked, so item
// must not be negative.
int Held(const SaveLoad& sl, int item) {
    return item < static_cast<int>(sl.inventory.size()) ? sl.inventory[static_cast<size_t>(item)]->itemQuantity : 0;
}

// An entry of an amount table (0 past its end).
float Entry(const Ability::AmountList& list, int level) {
    // A missing list also gives 0. The upgrade panel asks for the level after the current one, so
    // a list of four entries answers levels 0 to 3 and shows 0 for level 4.
    return list && level >= 0 && level < static_cast<int>(list->size()) ? (*list)[static_cast<size_t>(level)] : 0.f;
}
}  // namespace

// Nothing is checked here: currHeroId must be a valid index into heroActors, and that entry must
// be set.
Actor& TowerMenu::ChosenHero() const { return *sl->heroActors[static_cast<size_t>(currHeroId)]; }

bool TowerMenu::CanEverLevel(const Actor& hero, size_t ability) {
    // An index of 3 or more borrows node 0 just to keep this lookup inside the node table; the
    // first test of the return then refuses it.
    const size_t node = static_cast<size_t>(SkillTreeMenu::abilityNodes[ability < 3 ? ability : 0]);
    // The order matters: each size and null test stands before the access it guards. A node counts
    // as known at exactly 1.
    return ability < 3 && ability < hero.abilities.size() && hero.abilities[ability] &&
           node < hero.skillTree.nodePoints.size() && hero.skillTree.nodePoints[node].x == 1.f &&
           hero.abilities[ability]->level < Ability::maxLevel;
}

// CanEverLevel has to come first, because it also refuses empty ability entries before
// ReadyToLevel is called on one.
bool TowerMenu::AnyAbilityReady(const Actor& hero) const {
    // An ability that is not known, or at the top, is never raised: it marks nothing.
    for (size_t i = 0; i < hero.abilities.size(); ++i)
        if (CanEverLevel(hero, i) && hero.abilities[i]->ReadyToLevel()) return true;
    return false;
}

void TowerMenu::OpenMagicAlter() {
    const Actor& hero = ChosenHero();
    const size_t firstNode = static_cast<size_t>(SkillTreeMenu::abilityNodes[0]);
    // A skill tree too short to hold the node is treated like one with no point in it: the player
    // gets the message and the altar stays shut.
    if (firstNode >= hero.skillTree.nodePoints.size() || hero.skillTree.nodePoints[firstNode].x < 1.f) {
        sl->LocalMessage(CurrentText(Language::noSkills));
        return;
    }
    SetText(heroName, hero.GetActorName());
    SetAbilityButtons();
    // Both inner panels are closed before the altar shows, so one left open for another ability or
    // hero does not reappear.
    Show(abilityInfoMenu, false);
    Show(abilityUpMenu, false);
    Show(magicAltermenu, true);
}

void TowerMenu::SetAbilityButtons() {
    const Actor& hero = ChosenHero();
    for (size_t i = 0; i < abilityButtons.size(); ++i) {
        const size_t node = static_cast<size_t>(SkillTreeMenu::abilityNodes[i]);
        // The same test as CanEverLevel without the level cap, so an ability at the highest level
        // keeps its button. An unknown one is only hidden; its picture and level text stay as they
        // were.
        const bool known = i < hero.abilities.size() && hero.abilities[i] && node < hero.skillTree.nodePoints.size() &&
                           hero.skillTree.nodePoints[node].x == 1.f;
        Show(abilityButtons[i], known);
        if (!known) continue;
        if (abilitiesButtonsImages[i]) abilitiesButtonsImages[i]->sprite = SpriteOf(hero.abilities[i]->GetMainSprite());
        SetText(abilityLevels[i], CurrentText(Language::levelAbbr) + " " + std::to_string(hero.abilities[i]->level));
    }
}

// Makes an ability the open one: currAbi and currAbilityIndex set here are what the upgrade panel
// and the raise work on. An index out of range keeps the earlier choice, while an empty entry
// clears currAbi and leaves the panel as it was.
void TowerMenu::OnOpenAbilityInfo(int abilityIndex) {
    const Actor& hero = ChosenHero();
    if (abilityIndex < 0 || abilityIndex >= static_cast<int>(hero.abilities.size())) return;
    currAbilityIndex = abilityIndex;
    currAbi = hero.abilities[static_cast<size_t>(abilityIndex)];
    if (!currAbi) return;
    if (infoImage) infoImage->sprite = SpriteOf(currAbi->GetMainSprite());
    SetText(infoTexts[0], currAbi->GetAbilityName());
    SetText(infoTexts[1], CurrentText(Language::levelAbbr) + " : " + std::to_string(currAbi->level));
    SetText(infoTexts[2], currAbi->GetAbiInfo());
    SetAbilityInfoTexts(currAbi->level, {infoTexts[3], infoTexts[4], infoTexts[5], infoTexts[6]});
    if (abilityExpBar)
        Helpers::UpdateAnyBarHorizontal(*abilityExpBar, static_cast<float>(currAbi->exp),
                                        static_cast<float>(currAbi->GetNextLevelExp()));
    Show(abilityInfoMenu, true);
}

// Needs currAbi to be set, which both callers check first. Only the amount follows the level
// passed in; mana, cooldown and turns are read from the ability as it stands.
void TowerMenu::SetAbilityInfoTexts(int level, const std::array<Ref<Text>, 4>& texts) {
    const Ability& ability = *currAbi;
    SetText(texts[0], std::to_string(ability.manaCost));
    SetText(texts[1], CurrentText(Language::cooldown) + " : " + GeneralText(ability.CoolDown.y));
    SetText(texts[2], ability.turns > 0 ? CurrentText(Language::turns) + " : " + std::to_string(ability.turns) : "");
    const bool amounts = ability.aAlterAmount && !ability.aAlterAmount->empty();
    const bool percents = ability.aAlterPercent && !ability.aAlterPercent->empty();
    // Flat amounts win over percents when both tables are filled, and with neither the line is
    // blank.
    SetText(texts[3], amounts    ? CurrentText(Language::amount) + " : " + GeneralText(Entry(ability.aAlterAmount, level))
                      : percents ? CurrentText(Language::amount) + " : %" + GeneralText(Entry(ability.aAlterPercent, level))
                                 : "");
    // This tests the ability's own level, not the level passed in. Filling the next-level column
    // for an ability one below the top therefore leaves the button in place.
    Show(upButtons[0], ability.level != Ability::maxLevel);
}

bool TowerMenu::UpgradeNeedsMet() const {
    if (!currAbi) return false;
    const Actor& hero = ChosenHero();
    const int level = currAbi->level;
    // The tower has to stand above the ability's present level: raising from 2 to 3 needs a tower
    // of level 3, the same level + 1 that the upgrade panel lists.
    return level < Ability::maxLevel && level < sl->BuildingLevel(towerBuilding) && currAbi->ReadyToLevel() &&
           sl->goldStorage >= Ability::goldNeededForLevel(level) &&
           Held(*sl, clothItem) >= Ability::clothNeededForLevel(level) && hero.level >= currAbi->LevelNeededForLevelUp();
}

// An unmet need hides the upgrade button and shows the notice, but a met one never brings the
// button back. One failure among several needs therefore stands, whatever order they are tested
// in.
void TowerMenu::SetTextColor(int need, int have, Text& text) {
    const bool met = have >= need;
    text.color = met ? Color::White() : (helper ? helper->redColor : Helpers::red);
    if (met) return;
    Show(upButtons[1], false);
    if (requireNotMetText) requireNotMetText->object().SetShown(true);
}

void TowerMenu::OnOpenUpgradeAbilityMenu() {
    if (!currAbi) return;
    const Actor& hero = ChosenHero();
    const int level = currAbi->level;
    // The button and the notice are reset before the needs are tested, since SetTextColor only
    // ever turns them the other way.
    Show(upButtons[1], true);
    if (requireNotMetText) requireNotMetText->object().SetShown(false);
    if (upImage) upImage->sprite = SpriteOf(currAbi->GetMainSprite());
    SetAbilityInfoTexts(level, upCurrStats);
    SetAbilityInfoTexts(level + 1, upNextStats);
    // Both arrays follow the slot order of upItemsNeeded, so a need added or moved in one must
    // change in the other and in the slots.
    const int needs[] = {Ability::goldNeededForLevel(level), Ability::clothNeededForLevel(level),
                         currAbi->LevelNeededForLevelUp(), level + 1};
    const int held[] = {sl->goldStorage, Held(*sl, clothItem), hero.level, sl->BuildingLevel(towerBuilding)};
    for (size_t i = 0; i < upItemsNeeded.size(); ++i) {
        if (!upItemsNeeded[i]) continue;
        upItemsNeeded[i]->text = std::to_string(needs[i]);
        SetTextColor(needs[i], held[i], *upItemsNeeded[i]);
    }
    if (abilityExpBar2)
        Helpers::UpdateAnyBarHorizontal(*abilityExpBar2, static_cast<float>(currAbi->exp),
                                        static_cast<float>(currAbi->GetNextLevelExp()));
    // Readiness has no text slot of its own and is tested here. The tower level is tested again so
    // that it counts even when its text is not set.
    if (level >= sl->BuildingLevel(towerBuilding) || !currAbi->ReadyToLevel()) {
        Show(upButtons[1], false);
        if (requireNotMetText) requireNotMetText->object().SetShown(true);
    }
    Show(abilityUpMenu, true);
}

void TowerMenu::OnUpgradeAbilityButton() {
    // The button shows only while every need is met; a second tap before the panel refreshes must not raise
    // the ability again on what is no longer held.
    if (!UpgradeNeedsMet()) return;
    // The level is read before the raise, so gold and cloth are both charged at the rate of the
    // level being left.
    const int level = currAbi->level;
    sl->UseGold(Ability::goldNeededForLevel(level));
    sl->inventory[clothItem]->UseItem(Ability::clothNeededForLevel(level));
    currAbi->level += 1;
    // Experience beyond what the raise needed is dropped, not carried into the next level.
    currAbi->exp = 0;
    if (levelUpAnim) {
        levelUpAnim->SetShown(true);
        if (PlayAnim* anim = levelUpAnim->GetComponent<PlayAnim>()) anim->Initialize();
    }
    // The information panel and the ability buttons still show the old level and experience, so
    // both are drawn again after the raise.
    OnOpenAbilityInfo(currAbilityIndex);
    SetAbilityButtons();
    // This looks at the level just reached: a raise from 2 to 3 redraws the panel for the next
    // one, a raise from 3 to 4 closes it.
    if (currAbi->level > raisedPastClose) Show(abilityUpMenu, false);
    else OnOpenUpgradeAbilityMenu();
}

void TowerMenu::ExitMagicMenu() {
    // With no button for this hero id, only the altar's mark and its panel are hidden below.
    TowerHeroChoice* button =
        currHeroId < static_cast<int>(heroButtons.size()) ? heroButtons[static_cast<size_t>(currHeroId)].get() : nullptr;
    if (button && AnyAbilityReady(ChosenHero())) button->isMagicReady = true;
    if (button && button->upImage) button->upImage->object().SetShown(false);
    Show(upImages[1], false);
    Show(magicAltermenu, false);
}
