/*
 * Computes views of a kingdom's data anew at each call, so star totals follow the levels' current
 * stars.
 */
#include "defence/CustomDefMap.h"

#include "map/Map.h"

// With full rows of ten, row 2, column 3 lands at index 23.
std::vector<int> CustomDefMap::GetMapInt() const {
    std::vector<int> flat;
    for (const auto& row : mapRows) flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

// Two levels with 3 and 1 stars give (4, 6).
Vec2 CustomDefMap::GetTotalStarAmount() const {
    int stars = 0;
    for (const Def_Levels& level : defLevels) stars += level.stars;
    return {static_cast<float>(stars), 3.f * static_cast<float>(defLevels.size())};
}

bool CustomDefMap::IsLastLevelBeat() const { return !defLevels.empty() && defLevels.back().stars >= 1; }

std::vector<Tile*> CustomDefMap::GetFlyPathInTiles(Map& map) const {
    std::vector<Tile*> tiles;
    for (int id : flyPath)
        if (Tile* tile = map.TileAt(id)) tiles.push_back(tile);
    return tiles;
}
