#include "castle/Voyage.h"

#include <string>

#include "castle/ShipMenu.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
std::string RangeText(Vec2 range) { return FloatText(range.x) + " - " + FloatText(range.y); }

void Say(const Ref<Text>& text, const std::string& words) {
    if (text) text->text = words;
}
}  // namespace

void Voyage::InitializeVoyageButtons() {
    Say(itemGainText[0], RangeText(materialAmt));
    Say(itemGainText[1], RangeText(goldAmt));
    Say(itemGainText[2], std::to_string(expAmt));
    Say(itemGainText[3], RangeText(itemAmt));
    Say(timeText, ShipMenu::FormatTimeLeft(voyageTimeAmt));
    Say(powerText, std::to_string(powerNeeded));
    if (currVoyageImage) currVoyageImage->sprite = SpriteOf(voyageImage);
}

void Voyage::CheckIfUnlocked() {
    if (lockedScreen && sl) lockedScreen->SetShown(sl->GetTotalPlayerPower() < powerNeeded);
}

std::pair<float, float> Voyage::GetTimeInHourFormat() const { return ShipMenu::GetTimeInHourFormat(voyageTimeAmt); }
