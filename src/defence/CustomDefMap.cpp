#include "defence/CustomDefMap.h"

std::vector<int> CustomDefMap::GetMapInt() const {
    std::vector<int> flat;
    for (const auto& row : mapRows) flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

bool CustomDefMap::IsLastLevelBeat() const { return !defLevels.empty() && defLevels.back().stars >= 1; }
