#pragma once
#include <vector>

#include "core/RecordAssets.h"

// A plant of the farm: how many days it grows and what it looks like each day.
class Farm {
public:
    // Days until fully grown.
    int plantSproutDays = 0;
    // The plant's picture by days grown.
    std::vector<Picture> daySprites;
    int seedItemId = 0;
    int cropItemId = 0;
};
