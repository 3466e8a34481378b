#include "castle/ShipMenu.h"

#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "platform/Log.h"

std::pair<float, float> ShipMenu::GetTimeInHourFormat(int minutes) {
    const int hours = minutes / 60;
    return {static_cast<float>(hours), static_cast<float>(minutes - hours * 60)};
}

void ShipMenu::InitializeAllVoyagesFirstTime() {
    if (isOnVoyage) return;
    bool leftAtSea = false;
    for (const auto& hero : Helpers::staticHelper->sl->heroActors) {
        if (hero && hero->currMode == HeroMode::Voyage) {
            hero->currMode = HeroMode::Castle;
            leftAtSea = true;
        }
    }
    if (leftAtSea) Log("some heroes were left at sea");
}
