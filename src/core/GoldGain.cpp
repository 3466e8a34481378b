/*
 * Fills in the amount and tint of the gain pop-up, then restarts its animation; a missing part is
 * skipped.
 */
#include "core/GoldGain.h"

#include <string>

#include "core/PlayAnim.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"

void GoldGain::SummonGoldGain(int amt, Color goldOrGemsColor) {
    if (goldAddedText) goldAddedText->text = std::to_string(amt);
    if (Image* image = GetComponent<Image>()) image->color = goldOrGemsColor;
    if (animImage) animImage->Initialize();
}
