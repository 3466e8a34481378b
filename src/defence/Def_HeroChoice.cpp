/*
 * Fills a hero's button and, in a match, turns a press into a placement. SetDefHeroButton alone
 * needs just the hero; the match methods look the hero up by heroId through dm, so
 * InitHeroChoiceButton must have set both.
 */
#include "defence/Def_HeroChoice.h"

#include <string>

#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "defence/DefenceMap.h"
#include "platform/UiRect.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

Def_HeroChoice::Def_HeroChoice() = default;
Def_HeroChoice::~Def_HeroChoice() = default;

void Def_HeroChoice::SetDefHeroButton(const Actor& hero) {
    level = hero.level;
    face->sprite = SpriteOf(hero.heroImage);
    levelText->text = "Lv " + std::to_string(hero.level);
}

void Def_HeroChoice::SetChosen(bool on) { chosen->SetShown(on); }

void Def_HeroChoice::InitHeroChoiceButton(DefenceMap* map, const Actor& hero) {
    dm = map;
    heroId = hero.id;
    SetDefHeroButton(hero);
    UpdateHeroButton();
}

void Def_HeroChoice::UpdateHeroButton() {
    const Actor& hero = *dm->sl->heroActors.at(static_cast<size_t>(heroId));
    object().SetShown(hero.def_level == 0);
    const int price = hero.GetHeroDefenceCost();
    costText->text = std::to_string(price);
    // Coins equal to the price are enough, here and in HeroChosen: 50 coins for a price of 50 stay
    // white.
    costText->color = dm->defCoins < price ? Color{1.f, 0.f, 0.f, 1.f} : Color::White();
}

void Def_HeroChoice::HeroChosen() {
    DefenceMap& map = *dm;
    const Actor& hero = *map.sl->heroActors.at(static_cast<size_t>(heroId));
    if (map.defCoins >= hero.GetHeroDefenceCost()) {
        // No coins are taken here; the map gets the hero's id and carries on.
        map.SpawnHeroButtons(heroId);
    } else if (map.helper && map.helper->shakeManager) {
        map.helper->shakeManager->Shake(GetComponent<UiRect>(), 0.5f, 2.f);
    }
}
