/*
 * Gives a plant's picture and age line for a number of days grown that the caller holds.
 */
#include "castle/Farm.h"

#include <algorithm>

#include "text/Language.h"

Picture Farm::GetCurrPlantSprite(int currDay) const {
    if (plantImages.empty()) return {};
    // With four pictures, day 6 gives index 3 and day -1 gives index 0.
    return plantImages[static_cast<size_t>(std::clamp(currDay, 0, static_cast<int>(plantImages.size()) - 1))];
}

std::string Farm::GetPlantAgeInfo(int currDay) const {
    if (currDay >= plantSproutDays) return CurrentText(Language::ready);
    return CurrentText(Language::age) + " : " + std::to_string(currDay) + " / " + std::to_string(plantSproutDays);
}
