/*
 * Builds the tile grid and gives its tiles their kinds, either from an authored list or by random
 * generation. A grid must be made first, since the filling methods work on the tiles that exist.
 * Generation runs by repeated queries: a list of ids of one sort is collected, shuffled, and its
 * first part turned into another kind, so each step sees what the steps before it left. A tile's
 * id is its index in the vector, and the code relies on this throughout.
 */
#include "map/Map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "defence/CustomDefMap.h"
#include "map/TileType.h"
#include "platform/Log.h"
#include "platform/Random.h"

void Map::NewMap(int width, int height) {
    SetSize(width, height);
    CreateTiles();
}

void Map::NewStoryMap(int width, int height) {
    SetSize(width, height);
    CreateStoryTiles();
}

void Map::CreateTiles() { CreateTiles(false); }

void Map::CreateStoryTiles() { CreateTiles(true); }

// Negative sizes become 0, which gives an empty grid rather than a huge reserve.
void Map::SetSize(int width, int height) {
    columns = std::max(0, width);
    rows = std::max(0, height);
}

void Map::CreateTiles(bool visited) {
    // Rebuilding destroys the old tiles, so pointers taken from TileAt before this are no longer
    // valid.
    tiles.clear();
    tiles.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int id = 0; id < columns * rows; ++id) tiles.emplace_back(id, visited);
    FindNeighbors();
}

void Map::FindNeighbors() {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // In a grid 10 wide and 3 high, tile 10 (row 1, column 0) links to 20 below, 11 to the
            // right and 0 above; it gets no left link, as tile 9 ends the row before.
            const int id = row * columns + column;
            Tile& tile = tiles[id];
            if (row < rows - 1) tile.AddNeighbor(Sides::Bottom, id + columns);
            if (column < columns - 1) tile.AddNeighbor(Sides::Right, id + 1);
            if (column > 0) tile.AddNeighbor(Sides::Left, id - 1);
            if (row > 0) tile.AddNeighbor(Sides::Top, id - columns);
        }
}

// Only kinds are written here. The neighbour links stay as they were, even for tiles that become
// removed ones. With 90 kinds for 100 tiles, tiles 90 to 99 are set to Empty.
void Map::CreateCustomMap(const std::vector<int>& kinds, std::string_view level) {
    const size_t count = tiles.size();
    if (kinds.size() != count)
        Log(std::string(level) + ": " + std::to_string(kinds.size()) + " tile kinds for a map of " +
            std::to_string(count) + " tiles");
    for (size_t i = 0; i < count; ++i)
        tiles[i].autotileID = i < kinds.size() ? kinds[i] : static_cast<int>(TileType::Empty);
}

void Map::CreateCustomDefMap(const CustomDefMap& kingdom) { CreateCustomMap(kingdom.GetMapInt(), "a defence kingdom"); }

void Map::CreateIsland(float erodePercent, int erodeIterations, float treePercent, float hillPercent,
                       float mountainPercent, float townPercent, float monsterPercent, float lakePercent) {
    if (tiles.empty()) return;
    constexpr int removed = static_cast<int>(TileType::Empty), grass = static_cast<int>(TileType::Grass);
    Random& random = Random::Shared();
    DecorateTiles(landTiles(), lakePercent, removed);
    // The removed tiles stay among the coast, so part of every pass falls on water.
    for (int pass = 0; pass < erodeIterations; ++pass) DecorateTiles(coastTiles(), erodePercent, removed);
    std::vector<int> land = landTiles();
    // Lakes and erosion can use up all the land. One random tile is then turned back to grass, as
    // the castle below needs at least one entry in the list.
    if (land.empty()) tiles[static_cast<size_t>(random.Range(0, TileCount()))].autotileID = grass;
    land = landTiles();
    // The shuffle makes the front entry a random land tile, which is where the castle goes.
    RandomizeTileArray(land);
    tiles[static_cast<size_t>(land.front())].autotileID = static_cast<int>(TileType::Castle);
    const int plain = static_cast<int>(std::count_if(land.begin(), land.end(), [this](int id) {
        return tiles[static_cast<size_t>(id)].autotileID == grass;
    }));
    // Position 0 is the castle: now and then the stairs take its place and the floor's build puts it elsewhere.
    tiles[static_cast<size_t>(land[static_cast<size_t>(random.Range(0, plain))])].autotileID =
        static_cast<int>(TileType::Descend);
    // The land is collected anew for each kind, so the shares apply to what is left and never
    // overwrite the castle, the stairs or an earlier kind. With 80 plain tiles and shares of 0.25
    // for trees and hills, 20 become trees, then 15 of the remaining 60 become hills.
    for (auto [share, kind] : {std::pair{treePercent, TileType::Tree}, {hillPercent, TileType::Hills},
                               {mountainPercent, TileType::Mountans}, {townPercent, TileType::Towns},
                               {monsterPercent, TileType::Monster}})
        DecorateTiles(landTiles(), share, static_cast<int>(kind));
}

// The ids come by value, so the shuffle leaves the caller's list alone. The share is a fraction
// rounded down: 7 tiles at 0.5 change 3, and 3 tiles at 0.25 change none. A share above 1 stops at
// the end of the list, and a negative one changes nothing.
void Map::DecorateTiles(std::vector<int> tileIds, float percent, int kind) {
    const int count = static_cast<int>(std::floor(static_cast<float>(tileIds.size()) * percent));
    RandomizeTileArray(tileIds);
    for (int i = 0; i < count && i < static_cast<int>(tileIds.size()); ++i) {
        Tile& tile = tiles[static_cast<size_t>(tileIds[static_cast<size_t>(i)])];
        // Links are cut before the kind is written, so Empty is the value that remains on the
        // tile.
        if (kind == static_cast<int>(TileType::Empty)) tile.ClearNeighbors(*this);
        tile.autotileID = kind;
    }
}

void Map::RandomizeTileArray(std::vector<int>& tileIds) {
    const int n = static_cast<int>(tileIds.size());
    // The partner is drawn from position i onward, leaving the places already settled alone;
    // drawing from the whole list would make some orders likelier than others.
    for (int i = 0; i < n; ++i) std::swap(tileIds[static_cast<size_t>(i)], tileIds[static_cast<size_t>(Random::Shared().Range(i, n))]);
}

std::vector<int> Map::coastTiles() const {
    std::vector<int> found;
    for (const Tile& t : tiles)
        if (t.autotileID < static_cast<int>(TileType::Grass)) found.push_back(t.id);
    return found;
}

std::vector<int> Map::landTiles() const {
    std::vector<int> found;
    for (const Tile& t : tiles)
        if (t.autotileID == static_cast<int>(TileType::Grass)) found.push_back(t.id);
    return found;
}

int Map::castleTile() const { return FirstOfKind(static_cast<int>(TileType::Castle)); }

int Map::bridgeVertical() const { return FirstOfKind(static_cast<int>(TileType::BridgeV)); }

int Map::FirstOfKind(int kind) const {
    for (const Tile& t : tiles)
        if (t.autotileID == kind) return t.id;
    return -1;
}

// The pointer leads into the tiles vector and lasts only until the grid is rebuilt.
Tile* Map::TileAt(int id) { return id >= 0 && id < TileCount() ? &tiles[id] : nullptr; }

const Tile* Map::TileAt(int id) const { return id >= 0 && id < TileCount() ? &tiles[id] : nullptr; }
