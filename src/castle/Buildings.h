#pragma once

// One castle building. Building 0 is the main building, 3 the tavern, 5 the farm's fence.
class Buildings {
public:
    int buildingLevel = 0;
};
