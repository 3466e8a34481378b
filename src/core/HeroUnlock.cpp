/*
 * Fills the new-hero pop-up from an actor record and starts its fireworks. The pop-up is shown
 * first, then pictures, walk and name are set, and the fireworks run on as a coroutine after the
 * call returns. Walking frames come from the Player component of the hero's figure template.
 */
#include "core/HeroUnlock.h"

#include "core/Ability.h"
#include "core/PlayAnim.h"
#include "core/RecordAssets.h"
#include "core/Weapon.h"
#include "map/Player.h"
#include "platform/SceneObject.h"

namespace {
// The walking frames of the hero's figure template; none while the hero has no figure.
std::vector<Sprite> WalkFrames(const Actor& hero) {
    const SceneObject* figure = hero.heroPrefab.object.get();
    const Player* player = figure ? figure->GetComponent<Player>() : nullptr;
    return player ? player->playerWalkAnims : std::vector<Sprite>{};
}
}  // namespace

void HeroUnlock::TurnOnSetHeroUnlockMenu(const Actor& hero) {
    object().SetShown(true);
    heroImage->sprite = SpriteOf(hero.heroImage);
    const bool hasWeaponPicture = hero.weapon && !hero.weapon->weapImages.empty();
    // An empty sprite replaces the picture of an earlier hero's weapon.
    weaponImage->sprite = hasWeaponPicture ? SpriteOf(hero.weapon->weapImages.front()) : Sprite{};
    if (std::vector<Sprite> walk = WalkFrames(hero); !walk.empty())
        anim->Initialize(std::move(walk));
    else
        anim->object().SetShown(false);
    // Stops at the end of the shorter list, so extra abilities get no icon.
    for (size_t k = 0; k < hero.abilities.size() && k < skillImages.size(); ++k)
        if (hero.abilities[k]) skillImages[k]->sprite = SpriteOf(hero.abilities[k]->GetMainSprite());
    heroNameText->text = hero.GetActorName();
    StartRoutine(SetOffFireworks());
}

Routine HeroUnlock::SetOffFireworks() {
    for (size_t k = 0; k < fireworks.size(); ++k) {
        if (fireworks[k]) fireworks[k]->Initialize();
        // A missing firework still takes its half second.
        co_await Wait::Seconds(0.5f);
    }
}
