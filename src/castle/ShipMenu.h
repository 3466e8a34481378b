#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Calendar.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The ship: sends up to three heroes on a voyage that lasts real minutes.
class ShipMenu : public Component {
public:
    bool isOnVoyage = false;
    // Index of the voyage among the voyage objects.
    int currVoyageID = 0;
    DateTime voyageStartTime;
    // Hero ids at sea, at most 3.
    std::vector<int> currentActors;
    // Minutes left.
    int currVoyageTime = 0;
    // The countdown in the menu and the early-return panel.
    Ref<Text> returnTime;
    Ref<SceneObject> returnEarlyMenu;

    // Opens the voyage menu.
    void OpenShipMenu();

    // Brings home every hero left at sea when no voyage runs.
    void InitializeAllVoyagesFirstTime();
    // Minutes as (hours, minutes) for the h:mm texts.
    static std::pair<float, float> GetTimeInHourFormat(int minutes);
    // Minutes left as h:mm (65 reads 1:05); "00:00" once they have run out below 0.
    static std::string FormatTimeLeft(int minutes);
};
