#include "map/Dungeon_HeroChoice.h"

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
    level = hero.level;
    if (!heroLevel) return;
    heroLevel->text = std::to_string(hero.level);
    if (SceneObject* badge = heroLevel->object().parent())
        if (Image* look = badge->GetComponent<Image>()) look->color = hero.physOrMag ? Helpers::phyColor : Helpers::magColor;
}

void Dungeon_HeroChoice::SetFaderHeroChoosen(bool turnOn) {
    if (fader) fader->SetShown(turnOn);
}
