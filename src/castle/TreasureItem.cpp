/*
 * Fills one reward slot with a picture and a caption, turning an amount into text first; unset
 * widgets are skipped.
 */
#include "castle/TreasureItem.h"

#include "platform/Image.h"
#include "platform/Text.h"

void TreasureItem::SetTreasureGained(const Picture& sprite, const std::string& tName) {
    if (treasureImage) treasureImage->sprite = SpriteOf(sprite);
    if (treasureName) treasureName->text = tName;
}

void TreasureItem::SetTreasureGained(const Picture& sprite, int amount) { SetTreasureGained(sprite, std::to_string(amount)); }
