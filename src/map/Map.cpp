#include "map/Map.h"

#include <algorithm>
#include <string>

#include "defence/CustomDefMap.h"
#include "map/TileType.h"
#include "platform/Log.h"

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

void Map::SetSize(int width, int height) {
    columns = std::max(0, width);
    rows = std::max(0, height);
}

void Map::CreateTiles(bool visited) {
    tiles.clear();
    tiles.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int id = 0; id < columns * rows; ++id) tiles.emplace_back(id, visited);
    FindNeighbors();
}

void Map::FindNeighbors() {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int id = row * columns + column;
            Tile& tile = tiles[id];
            if (row < rows - 1) tile.AddNeighbor(Sides::Bottom, id + columns);
            if (column < columns - 1) tile.AddNeighbor(Sides::Right, id + 1);
            if (column > 0) tile.AddNeighbor(Sides::Left, id - 1);
            if (row > 0) tile.AddNeighbor(Sides::Top, id - columns);
        }
}

void Map::CreateCustomMap(const std::vector<int>& kinds, std::string_view level) {
    const size_t count = tiles.size();
    if (kinds.size() != count)
        Log(std::string(level) + ": " + std::to_string(kinds.size()) + " tile kinds for a map of " +
            std::to_string(count) + " tiles");
    for (size_t i = 0; i < count; ++i)
        tiles[i].autotileID = i < kinds.size() ? kinds[i] : static_cast<int>(TileType::Empty);
}

void Map::CreateCustomDefMap(const CustomDefMap& kingdom) { CreateCustomMap(kingdom.GetMapInt(), "a defence kingdom"); }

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

Tile* Map::TileAt(int id) { return id >= 0 && id < TileCount() ? &tiles[id] : nullptr; }

const Tile* Map::TileAt(int id) const { return id >= 0 && id < TileCount() ? &tiles[id] : nullptr; }
