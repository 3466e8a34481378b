/*
 * Fills a voyage's panel from its own fields and covers it with the locked screen while the
 * player's total power is too low. Time formatting is left to ShipMenu, and widgets that are
 * checked here may be unset.
 */
#include "castle/Voyage.h"

#include <string>

#include "castle/ShipMenu.h"
#include "core/OptionalParts.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
std::string RangeText(Vec2 range) { return FloatText(range.x) + " - " + FloatText(range.y); }
}  // namespace

void Voyage::InitializeVoyageButtons() {
    SetText(itemGainText[0], RangeText(materialAmt));
    SetText(itemGainText[1], RangeText(goldAmt));
    SetText(itemGainText[2], std::to_string(expAmt));
    SetText(itemGainText[3], RangeText(itemAmt));
    SetText(timeText, ShipMenu::FormatTimeLeft(voyageTimeAmt));
    SetText(powerText, std::to_string(powerNeeded));
    if (currVoyageImage) currVoyageImage->sprite = SpriteOf(voyageImage);
}

void Voyage::CheckIfUnlocked() {
    // Power equal to the need is enough: with 100 needed, 99 stays locked and 100 opens.
    if (lockedScreen && sl) lockedScreen->SetShown(sl->GetTotalPlayerPower() < powerNeeded);
}

std::pair<float, float> Voyage::GetTimeInHourFormat() const { return ShipMenu::GetTimeInHourFormat(voyageTimeAmt); }
