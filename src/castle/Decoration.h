#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

// One decoration of the house: what it occupies and where it may stand.
class Decoration : public Component {
public:
    // Per occupied tile: x the offset from the anchor tile, y the layer (0 blocks walking). Once placed, entry
    // 0's x is the tile.
    std::vector<Vec2> tilesOccupied;
    // The template this one was made from.
    Ref<Decoration> original;
    bool isFloorDeco = false;
    bool isWallDeco = false;
    // Stands 7 units above its tile instead of 2.
    bool isTopper = false;
    // How many the player owns.
    int quantity = 0;
};
