#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"

class Actor;
class DefenceMap;

// The tap button over one hero slot of the match grid.
class DefenceTile : public Component {
public:
    // Defined where the map's type is complete.
    DefenceTile();
    DefenceTile(const DefenceTile& other);
    ~DefenceTile() override;

    Ref<DefenceMap> dm;
    int tileID = 0;
    bool tileOccupied = false;
    std::shared_ptr<Actor> tileActor;  // the hero standing here
    bool skillStopOn = false;
    float skillStopPercent = 0.f;  // the screen height above which an aim is cancelled

    // Ties the button to the match and its tile, free, with the cancel line 12 % below the top of the screen.
    void SetUpTile(DefenceMap* map, int tile);
    // A tap: a free slot opens the hero choice, a slot with its hero standing opens the upgrade menu; a hero
    // still on its way (its figure not there yet) is left alone.
    void TileClicked();
};
