#pragma once
#include "core/RecordAssets.h"
#include "platform/Vec.h"

// One authored destination of the ship: how long it takes, the power it needs and what it brings home.
struct VoyageRecord {
    LangTexts voyageNames;
    // Ranges (min, max) of the materials, the random items and the gold brought back.
    Vec2 materialAmt;
    Vec2 itemAmt;
    Vec2 goldAmt;
    // Experience for every sailor.
    int expAmt = 0;
    // Minutes at sea; always above 0.
    int voyageTimeAmt = 0;
    // The total player power needed to choose it.
    int powerNeeded = 0;
    Picture voyageImage;
};
