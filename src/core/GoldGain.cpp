#include "core/GoldGain.h"

#include <string>

#include "platform/SceneObject.h"

void GoldGain::SummonGoldGain(int amt, Color goldOrGemsColor) {
    object().SetShown(true);
    if (goldAddedText) goldAddedText->text = std::to_string(amt);
    if (Image* image = GetComponent<Image>()) image->color = goldOrGemsColor;
}
