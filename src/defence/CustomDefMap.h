#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "defence/Def_Levels.h"
#include "platform/Vec.h"

class Item;
class Map;
class Tile;

// One defence kingdom: its grid of tile kinds with the enemies' entry and the castle, the flyers' route, its
// present, its team size and its levels in play order. isUnlocked, isPresentTaken and the levels' stars are the
// live progress the game saves; everything else is authored.
class CustomDefMap {
public:
    static constexpr int rowLength = 10;

    // The authored grid of tile kinds, one row of rowLength per entry, top row first.
    std::vector<std::vector<int>> mapRows;
    std::vector<int> flyPath;  // tile ids of the flyers' route; the first is where they appear
    std::array<std::shared_ptr<Item>, 3> presentItems;
    std::array<int, 3> totalItemsAmt{};
    int totalPresentGold = 0;
    std::string texture;  // the sprite set of the kingdom's tiles; frame = tile kind
    int heroesAllowed = 0;
    int startTile = 0;
    int endTile = 0;
    bool isUnlocked = false;
    int isPresentTaken = 0;  // 0 or 1
    std::vector<Def_Levels> defLevels;

    // The grid of tile kinds flattened row after row.
    std::vector<int> GetMapInt() const;
    static std::vector<int> mapDataToList(const std::vector<int>& data) { return data; }
    // (stars earned over all levels, 3 × the number of levels).
    Vec2 GetTotalStarAmount() const;
    // Whether the kingdom's last level has at least one star; false for a kingdom without levels.
    bool IsLastLevelBeat() const;
    // The tiles of the fly route in the given map, in order; ids outside the map are left out.
    std::vector<Tile*> GetFlyPathInTiles(Map& map) const;
};
