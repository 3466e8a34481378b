#pragma once
#include <vector>

#include "defence/Def_Levels.h"

// One defence kingdom: its levels, its grid of tile kinds and whether it is open.
class CustomDefMap {
public:
    static constexpr int rowLength = 10;

    bool isUnlocked = false;
    int isPresentTaken = 0;  // 0 or 1
    std::vector<Def_Levels> defLevels;
    // The authored grid of tile kinds, one row of rowLength per entry, top row first.
    std::vector<std::vector<int>> mapRows;

    // The grid of tile kinds flattened row after row.
    std::vector<int> GetMapInt() const;
    // Whether the kingdom's last level has at least one star.
    bool IsLastLevelBeat() const;
};
