/*
 * Draws a hero record into one roster row without changing the record. The row keeps only the
 * level for itself, and the tavern sorts by that copy, so a row has to be refreshed before the
 * list is sorted.
 */
#include "castle/TavernHero.h"

#include <string>

#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "platform/SceneObject.h"

void TavernHero::UpdateInfo(const Actor& hero, bool readyToUnlock) {
    const bool owned = hero.level > 0;
    if (level) level->text = owned ? std::to_string(hero.level) : "";
    if (readyLevelImage) readyLevelImage->object().SetShown(!owned && readyToUnlock);
    heroLevel = hero.level;
    if (levelBack) levelBack->color = hero.physOrMag ? Helpers::phyColor : Helpers::magColor;
    if (face) face->sprite = SpriteOf(hero.GetHeroFace());
    UpdateStarsAndTokens(hero);
    if (healthBar) Helpers::UpdateHPBar(*healthBar, hero);
    if (magicBar) Helpers::UpdateMPBar(*magicBar, hero);
    if (expBar) Helpers::UpdateExpBar(*expBar, hero);
    const int mode = static_cast<int>(hero.currMode);
    if (!currModeImage) return;
    // Mode 0 and modes past the end of the icon list hide the icon; with four entries, modes 1 to
    // 3 show one.
    const bool away = mode > 0 && mode < static_cast<int>(modes.size());
    currModeImage->object().SetShown(away);
    if (away) currModeImage->sprite = modes[static_cast<size_t>(mode)];
}

void TavernHero::UpdateStarsAndTokens(const Actor& hero) {
    for (size_t k = 0; k < stars.size(); ++k)
        if (stars[k]) stars[k]->object().SetShown(static_cast<int>(k) < hero.heroStars);
    if (!tokens) return;
    // An unowned hero without a token price shows no count, while a shown one without a token item
    // reads 0.
    const bool shown = hero.level > 0 || hero.tokensNeededToUnlock > 0;
    tokens->object().SetShown(shown);
    if (shown) tokens->text = std::to_string(hero.heroToken ? hero.heroToken->itemQuantity : 0);
}

void TavernHero::UpdateMode() {
    if (currModeImage) currModeImage->object().SetShown(false);
}

int TavernHero::GetTransformIndex() const { return object().siblingIndex(); }
