#pragma once
#include <array>
#include <vector>

#include "core/RecordAssets.h"
#include "platform/Vec.h"

// A house decoration as authored: its picture, what it is, the tiles it covers, its points and its recipe.
struct DecorationRecord {
    Picture picture;
    // Per occupied tile: x the offset from the anchor tile, y a flag (not 0: the part may lie over a wall and
    // does not block walking). Entry 0 is the anchor; once placed, its x is the anchor tile.
    std::vector<Vec2> tilesOccupied;
    bool isFloorDeco = false;
    bool isWallDeco = false;
    // Stands 7 units above its tile instead of 2: on a table or alone on the floor.
    bool isTopper = false;
    // A topper may be put on it.
    bool canPlaceTopper = false;
    // The base of its fancy points.
    int decoType = 0;
    // Its crafting: gold, and the amounts of the six ingredient items.
    int decoCraftCost = 0;
    std::array<int, 6> itemsNeeded{};
};
