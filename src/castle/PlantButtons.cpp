/*
 * Fills a seed button from its farm. SetUpPlantButton writes the picture and the days and ends
 * with UpdateQuantity, which can also be called alone when just the seed count has changed.
 */
#include "castle/PlantButtons.h"

#include "castle/Farm.h"
#include "core/Item.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "text/Language.h"

void PlantButtons::SetUpPlantButton() {
    if (!farm) return;
    if (plantImage && farm->plantSeedItem) plantImage->sprite = SpriteOf(farm->plantSeedItem->itemImage);
    if (plantMatureTimeText)
        plantMatureTimeText->text = CurrentText(Language::days) + " : " + std::to_string(farm->plantSproutDays);
    UpdateQuantity();
}

void PlantButtons::UpdateQuantity() {
    if (qtyText && farm && farm->plantSeedItem) qtyText->text = "x " + std::to_string(farm->plantSeedItem->itemQuantity);
}
