#include "castle/ShipMenu.h"

std::pair<float, float> ShipMenu::GetTimeInHourFormat(int minutes) {
    const int hours = minutes / 60;
    return {static_cast<float>(hours), static_cast<float>(minutes - hours * 60)};
}
