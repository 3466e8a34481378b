// The team picker of the defence menu: the heroes who may defend, the team slots and the power line.
#include <algorithm>
#include <string>

#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "defence/CustomDefMap.h"
#include "defence/Def_HeroChoice.h"
#include "defence/DefenceMenu.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace {
// Space between neighbouring buttons; half of it goes before the first one.
constexpr float heroButtonGap = 8.f;
}  // namespace

// Each opening starts with an empty team. The list is cleared before the calls below so that the
// highlights and avatars are drawn to match it.
void DefenceMenu::ToHeroesButton() {
    if (sl->defenceEnergy <= 0) return;
    heroChoiceMenu->SetShown(true);
    currHeroes.clear();
    ActivateHeroScroll();
    SortHeroes();
    UpdateAvatars();
    // A picker opened again starts its script again.
    StopRoutine(tutPickerCo);
    // Started last because the script hides and reorders the buttons that the calls above have
    // just shown and sorted. Outside tutorial step 2 it ends at once.
    tutPickerCo = StartRoutine(TutorialHeroPicker());
}

// A button and its hero share the same index, and a button with no hero behind it is hidden.
// Highlights are cleared here, but currHeroes is not.
void DefenceMenu::ActivateHeroScroll() {
    for (size_t id = 0; id < heroButtons.size(); ++id) {
        Def_HeroChoice& button = *heroButtons[id];
        button.SetChosen(false);
        const Actor* hero = id < sl->heroActors.size() ? sl->heroActors[id].get() : nullptr;
        // Heroes out on a map may defend; heroes at sea may not.
        const bool canDefend = hero && hero->level != 0 && hero->health > 0 && hero->currMode != HeroMode::Voyage;
        button.object().SetShown(canDefend);
        if (!canDefend) continue;
        button.SetDefHeroButton(*hero);
        const bool magic = hero->classType == Actor::ClassType::Magical || hero->classType == Actor::ClassType::Healer;
        // Attack type is tested first, so a healer with attackType 0 still gets the melee picture;
        // class matters only for the others.
        button.defTypeImage->sprite = defTypeSprites[hero->attackType == 0 ? 0 : magic ? 2 : 1];
    }
}

// Puts the highest level first. The stable sort keeps equal levels in their present order, so they
// do not swap places between openings. Hidden buttons are sorted too, and LayOutHeroRow skips
// them.
void DefenceMenu::SortHeroes() {
    std::vector<SceneObject*> row = heroButtonList->Children();
    const auto levelOf = [](const SceneObject* child) { return child->GetComponent<Def_HeroChoice>()->level; };
    std::stable_sort(row.begin(), row.end(), [&](auto* a, auto* b) { return levelOf(a) > levelOf(b); });
    for (size_t i = 0; i < row.size(); ++i) row[i]->SetSiblingIndex(static_cast<int>(i));
    LayOutHeroRow();
}

// Two shown buttons 100 wide get their centres at 54 and 162, and the list becomes 220 wide.
// Hidden ones take no space, so this must run again after buttons are shown, hidden or moved.
void DefenceMenu::LayOutHeroRow() {
    float x = heroButtonGap / 2.f;
    for (SceneObject* child : heroButtonList->Children()) {
        if (!child->shownSelf()) continue;
        auto* rect = child->GetComponent<UiRect>();
        rect->SetAnchoredPosition({x + rect->size().x / 2.f, 0.f});
        x += rect->size().x + heroButtonGap;
    }
    heroButtonList->GetComponent<UiRect>()->SetSize({x, heroButtonList->GetComponent<UiRect>()->size().y});
}

// Takes a position in the row, not a hero id, and throws when there is no such child.
int DefenceMenu::DMLevel(int childIndex) const {
    return heroButtonList->Children().at(static_cast<size_t>(childIndex))->GetComponent<Def_HeroChoice>()->level;
}

// With 5 slots, 3 allowed and 1 hero picked, slot 0 shows the hero, slots 1 and 2 are transparent
// and slots 3 and 4 show the lock. The colour is set back to white because an emptied slot keeps
// alpha 0.
void DefenceMenu::UpdateAvatars() {
    const int allowed = currMap->heroesAllowed;
    for (size_t i = 0; i < avatarImages.size(); ++i) {
        Image& slot = *avatarImages[i];
        const int place = static_cast<int>(i);
        if (place >= allowed) {
            slot.sprite = lockImg;
            slot.color = Color::White();
        } else if (place < static_cast<int>(currHeroes.size())) {
            slot.sprite = SpriteOf(sl->heroActors[static_cast<size_t>(currHeroes[i])]->heroImage);
            slot.color = Color::White();
        } else {
            slot.color.a = 0.f;
        }
    }
    CheckStartButton();
}

// Works as a toggle: a second press takes the hero out again. With 3 allowed and team 0, 4, 2,
// pressing hero 5 gives 0, 4, 5. The full-team case needs heroesAllowed to be at least 1.
void DefenceMenu::HeroButtons(int heroId) {
    SetChosen(heroId, true);
    const int allowed = currMap->heroesAllowed;
    if (CheckHeroInTeam(heroId)) {
        SetChosen(heroId, false);
        currHeroes.erase(std::find(currHeroes.begin(), currHeroes.end(), heroId));
    } else if (static_cast<int>(currHeroes.size()) < allowed) {
        currHeroes.push_back(heroId);
    } else {
        // A full team: the newcomer takes the last slot.
        int& last = currHeroes[static_cast<size_t>(allowed - 1)];
        // Comes before the assignment, since last refers to the list entry itself and would then
        // name the newcomer.
        SetChosen(last, false);
        last = heroId;
    }
    UpdateAvatars();
    SetHeroChoicePowerText();
}

bool DefenceMenu::CheckHeroInTeam(int heroId) const {
    return std::find(currHeroes.begin(), currHeroes.end(), heroId) != currHeroes.end();
}

void DefenceMenu::SetHeroChoicePowerText() {
    int power = 0;
    for (int id : currHeroes) power += sl->heroActors[static_cast<size_t>(id)]->GetPower();
    hi_powerText->text = std::to_string(power) + " / " + std::to_string(currMapMonPower);
    hi_powerText->color = Helpers::GetPowerColor(power, currMapMonPower);
}

void DefenceMenu::CheckStartButton() { startDefButton->SetShown(sl->defenceEnergy > 0 && !currHeroes.empty()); }

// The slot is a place in the team, not a hero id, so presses on empty or locked slots do nothing.
// Later heroes move up: removing slot 1 from 0, 4, 2 leaves 0, 2.
void DefenceMenu::RemoveHeroAvatar(int slot) {
    if (slot < 0 || slot >= static_cast<int>(currHeroes.size())) return;
    SetChosen(currHeroes[static_cast<size_t>(slot)], false);
    currHeroes.erase(currHeroes.begin() + slot);
    UpdateAvatars();
    SetHeroChoicePowerText();
}

// Returns null for an id without a button, which callers have to check.
Def_HeroChoice* DefenceMenu::ButtonOf(int heroId) const {
    return heroId >= 0 && heroId < static_cast<int>(heroButtons.size()) ? heroButtons[static_cast<size_t>(heroId)].get() : nullptr;
}

void DefenceMenu::SetChosen(int heroId, bool on) {
    if (Def_HeroChoice* button = ButtonOf(heroId)) button->SetChosen(on);
}
