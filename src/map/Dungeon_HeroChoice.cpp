/*
 * Fills hero buttons from the save and edits a party, a vector of hero ids that the caller passes
 * in. The static methods change the party and the covers on the buttons in the same call, so the
 * two stay in step as long as callers go through them. Filling a button also stores the level that
 * the sort reads, so buttons have to be filled before they are sorted.
 */
#include "map/Dungeon_HeroChoice.h"

#include <algorithm>
#include <string>

#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

void Dungeon_HeroChoice::SetDungHeroButtons() {
    if (!sl || heroId < 0 || heroId >= static_cast<int>(sl->heroActors.size())) return;
    const Actor& hero = *sl->heroActors[static_cast<size_t>(heroId)];
    if (heroFace) heroFace->sprite = SpriteOf(hero.GetHeroFace());
    // Stored before the label check, so a button without a level text still sorts by its hero's
    // level.
    level = hero.level;
    if (!heroLevel) return;
    heroLevel->text = std::to_string(hero.level);
    if (SceneObject* badge = heroLevel->object().parent())
        if (Image* look = badge->GetComponent<Image>()) look->color = hero.physOrMag ? Helpers::phyColor : Helpers::magColor;
}

void Dungeon_HeroChoice::SetFaderHeroChoosen(bool turnOn) {
    if (fader) fader->SetShown(turnOn);
}

namespace {
constexpr size_t partySize = 3;

Dungeon_HeroChoice* ButtonOf(const Dungeon_HeroChoice::Buttons& buttons, int heroId) {
    return heroId >= 0 && heroId < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(heroId)].get()
                                                                     : nullptr;
}
}  // namespace

// A hero already in the party is taken out and uncovered again. With a party of {4, 7, 2}, a tap
// on 5 uncovers 2 and gives {4, 7, 5}; a tap on 7 gives {4, 2}. An id without a button still
// changes the party.
void Dungeon_HeroChoice::ToggleInParty(std::vector<int>& party, const Buttons& buttons, int heroId) {
    Dungeon_HeroChoice* button = ButtonOf(buttons, heroId);
    if (button) button->SetFaderHeroChoosen(true);
    if (std::find(party.begin(), party.end(), heroId) != party.end()) {
        std::erase(party, heroId);
        if (button) button->SetFaderHeroChoosen(false);
    } else if (party.size() >= partySize) {
        if (Dungeon_HeroChoice* third = ButtonOf(buttons, party.back())) third->SetFaderHeroChoosen(false);
        party.back() = heroId;
    } else {
        party.push_back(heroId);
    }
}

bool Dungeon_HeroChoice::RemoveFromParty(std::vector<int>& party, const Buttons& buttons, int slot) {
    if (slot < 0 || slot >= static_cast<int>(party.size())) return false;
    if (Dungeon_HeroChoice* button = ButtonOf(buttons, party[static_cast<size_t>(slot)]))
        button->SetFaderHeroChoosen(false);
    // Later heroes move up one slot: {4, 7, 2} without slot 0 becomes {7, 2}, so slot numbers held
    // from before no longer match.
    party.erase(party.begin() + slot);
    return true;
}

void Dungeon_HeroChoice::SortByLevel(SceneObject& list) {
    std::vector<SceneObject*> order = list.Children();
    const auto levelOf = [](const SceneObject* o) {
        const Dungeon_HeroChoice* button = o->GetComponent<Dungeon_HeroChoice>();
        // A child that is no hero button counts as level 0.
        return button ? button->level : 0;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const SceneObject* a, const SceneObject* b) { return levelOf(a) > levelOf(b); });
    for (size_t i = 0; i < order.size(); ++i) order[i]->SetSiblingIndex(static_cast<int>(i));
}
