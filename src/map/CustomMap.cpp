/*
 * Reads and changes a level's tile grid, whose rows are treated as one run of tiles from left to
 * right and top to bottom. The readers and writers follow whatever row sizes the grid has, so a
 * grid whose rows were never filled yields no kinds and takes no writes.
 */
#include "map/CustomMap.h"

#include <algorithm>

#include "core/Helpers.h"

std::vector<int> CustomMap::GetMapInt() const {
    std::vector<int> kinds;
    for (const auto& row : map.rows) kinds.insert(kinds.end(), row.row.begin(), row.row.end());
    return kinds;
}

void CustomMap::SetTile(int tileID, int autoTileId) {
    if (tileID < 0) return;
    // Tile 47 is row 4, column 7.
    const size_t row = static_cast<size_t>(tileID / columns), column = static_cast<size_t>(tileID % columns);
    if (row >= map.rows.size() || column >= map.rows[row].row.size()) return;
    map.rows[row].row[column] = autoTileId;
}

void CustomMap::SetCurrDecoLayout(std::string_view layoutString) {
    // The layout comes from a save or the backend: a short or long one must never write outside the grid.
    const std::vector<int> values = Helpers::TryParseSplit(std::string(layoutString));
    // The position runs on across rows: 30 values on a grid of 10 by 10 fill the first three rows,
    // and the other seven become 0.
    size_t next = 0;
    for (auto& row : map.rows)
        for (int& kind : row.row) kind = next < values.size() ? values[next++] : 0;
}

std::vector<int> CustomMap::GetBattleDecoTypes() const {
    std::vector<int> types;
    for (decoTypes type : battleDecoTypes) types.push_back(static_cast<int>(type));
    return types;
}

bool CustomMap::HasKind(int kind) const {
    return std::any_of(map.rows.begin(), map.rows.end(), [&](const InspectorArray::rowData& row) {
        return std::find(row.row.begin(), row.row.end(), kind) != row.row.end();
    });
}
