/*
 * Keeps a tile's links to its neighbours and turns them into two picture numbers, one from the
 * links present and one from the neighbours not yet visited.
 */
#include "map/Tile.h"

#include "map/Map.h"

void Tile::AddNeighbor(Sides side, int tile) {
    neighbors[static_cast<int>(side)] = tile;
    CalculateAutotileID();
}

void Tile::RemoveNeighbor(int tile) {
    for (int& n : neighbors)
        if (n == tile) n = -1;
    CalculateAutotileID();
}

void Tile::ClearNeighbors(Map& map) {
    for (int& n : neighbors) {
        if (n < 0) continue;
        if (Tile* other = map.TileAt(n)) other->RemoveNeighbor(id);
        n = -1;
    }
    CalculateAutotileID();
}

void Tile::CalculateAutotileID() {
    int kind = 0;
    // Each neighbour adds a binary digit, the first the highest: present, missing, present,
    // present gives 1, 2, 5, 11.
    for (int n : neighbors) kind = kind * 2 + (n >= 0 ? 1 : 0);
    autotileID = kind;
}

void Tile::CalculateFoWAutotileID(const Map& map) {
    int fog = 0;
    for (int n : neighbors) {
        const Tile* other = n >= 0 ? map.TileAt(n) : nullptr;
        // A missing neighbour counts as fogged.
        fog = fog * 2 + (other && other->visited ? 0 : 1);
    }
    fowAutoTileID = fog;
}
