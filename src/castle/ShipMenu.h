#pragma once
#include <utility>
#include <vector>

#include "platform/Calendar.h"
#include "platform/Component.h"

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

    // Brings home every hero left at sea when no voyage runs.
    void InitializeAllVoyagesFirstTime();
    // Minutes as (hours, minutes) for the h:mm texts.
    static std::pair<float, float> GetTimeInHourFormat(int minutes);
};
