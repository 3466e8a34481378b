#include "defence/Def_HeroChoice.h"

#include <string>

#include "core/Actor.h"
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
