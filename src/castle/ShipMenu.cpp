#include "castle/ShipMenu.h"

#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

std::pair<float, float> ShipMenu::GetTimeInHourFormat(int minutes) {
    const int hours = minutes / 60;
    return {static_cast<float>(hours), static_cast<float>(minutes - hours * 60)};
}

std::string ShipMenu::FormatTimeLeft(int minutes) {
    if (minutes < 0) return "00:00";
    const int rest = minutes % 60;
    return std::to_string(minutes / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void ShipMenu::OpenShipMenu() { object().SetShown(true); }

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
