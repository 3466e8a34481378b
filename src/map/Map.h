#pragma once
#include <string_view>
#include <vector>

#include "map/Tile.h"

class CustomDefMap;

// The tile grid of one map level: tiles row-major (id = row * columns + column), each linked to its side
// neighbours. A plain model with no drawing of its own; the map modes draw one object per tile.
class Map {
public:
    std::vector<Tile> tiles;
    int columns = 0;
    int rows = 0;

    // A fogged grid of width by height tiles (the dungeon).
    void NewMap(int width, int height);
    // A grid whose tiles are all seen (the story map and the defence mode).
    void NewStoryMap(int width, int height);
    // One unseen tile per slot, id = slot, then linked.
    void CreateTiles();
    // One seen tile per slot, id = slot, then linked.
    void CreateStoryTiles();
    // Links every tile to its side neighbours; the links never cross a row edge.
    void FindNeighbors();
    // Copies an authored grid of kinds, row after row, over the tiles. A grid of the wrong size is reported
    // under the level's name; tiles it does not reach become removed tiles and extra values are left out.
    void CreateCustomMap(const std::vector<int>& kinds, std::string_view level);
    // The same for the grid of a defence kingdom.
    void CreateCustomDefMap(const CustomDefMap& kingdom);

    // The dungeon's island on a fresh fogged grid: lakes, then the shore eroded in passes, a castle and stairs on
    // land, then trees, hills, mountains, towns and lairs, each share of the land left plain at that moment.
    // The draws come in a fixed order, so one seed always gives the same floor.
    void CreateIsland(float erodePercent, int erodeIterations, float treePercent, float hillPercent,
                      float mountainPercent, float townPercent, float monsterPercent, float lakePercent);
    // A share of the tiles, drawn at random, take a kind; kind -1 removes each from the island first.
    void DecorateTiles(std::vector<int> tileIds, float percent, int kind);
    // Shuffles the ids in place, each order equally likely.
    static void RandomizeTileArray(std::vector<int>& tileIds);

    // Every tile whose kind is below 15 (removed tiles included), in id order.
    std::vector<int> coastTiles() const;
    // Every tile whose kind is exactly 15, in id order.
    std::vector<int> landTiles() const;
    // The lowest id of a castle tile (kind 42), -1 when there is none.
    int castleTile() const;
    // The lowest id of a vertical bridge (kind 44), -1 when there is none.
    int bridgeVertical() const;

    // The tile with an id, null outside the grid.
    Tile* TileAt(int id);
    const Tile* TileAt(int id) const;
    int TileCount() const { return static_cast<int>(tiles.size()); }

private:
    void SetSize(int width, int height);
    void CreateTiles(bool visited);
    int FirstOfKind(int kind) const;
};
