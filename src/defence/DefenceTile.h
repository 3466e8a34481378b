#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class DefenceMap;

// The tap button over one hero slot of the match grid.
class DefenceTile : public Component {
public:
    Ref<DefenceMap> dm;
    int tileID = 0;
    bool tileOccupied = false;
    bool skillStopOn = false;
    float skillStopPercent = 0.f;  // the screen height above which an aim is cancelled

    // Ties the button to the match and its tile, free, with the cancel line 12 % below the top of the screen.
    void SetUpTile(DefenceMap* map, int tile);
};
