#pragma once

// The town of a story level, as the map needs it: which town its town tiles open and where a party standing on
// the town is put when the level is built again.
class Town {
public:
    int townID = -1;                 // index of the town in the town screen's list; -1: the level has none
    int spawnPlayerNextTileDir = 0;  // tile offset of the tile beside the town
};
