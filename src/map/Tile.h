#pragma once
#include <array>

#include "map/Sides.h"
#include "platform/Vec.h"

class Map;

// One cell of a map: its side neighbours (ids in the map's tile list, -1 for none), its kind, its fog of war and
// the bookkeeping of the last path search.
class Tile {
public:
    int id = 0;
    std::array<int, 4> neighbors{-1, -1, -1, -1};  // in Sides order
    int autotileID = 0;                            // the kind, also the picture index in the tile sheet
    bool visited = false;                          // seen by the party
    int fowAutoTileID = 0;                         // the fog picture index
    int parentNode = -1;                           // predecessor on the last path found
    Vec3 pathCosts{};                              // distance from start, cost so far, distance to target

    Tile() = default;
    explicit Tile(int id, bool visited = false) : id(id), visited(visited) {}

    // The neighbour id on a side, -1 for none.
    int Neighbor(Sides side) const { return neighbors[static_cast<int>(side)]; }
    // Links a neighbour on a side and takes the shape that follows.
    void AddNeighbor(Sides side, int tile);
    // Drops every link to the tile and takes the shape that follows.
    void RemoveNeighbor(int tile);
    // Unlinks this tile from all its neighbours, which become shore shapes; this tile ends with kind 0.
    void ClearNeighbors(Map& map);
    // The kind from which sides have a neighbour: 8 Bottom + 4 Right + 2 Left + 1 Top.
    void CalculateAutotileID();
    // The fog index: the same bits, set where the neighbour is missing or not yet seen.
    void CalculateFoWAutotileID(const Map& map);
};
