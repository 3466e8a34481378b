#pragma once
#include <array>
#include <utility>
#include <vector>

#include "castle/Decoration.h"

// The house's grid rules without the scene: where a decoration may stand, walls built and pulled down with the
// edge pieces they join, and what a removal finds. Tiles are numbered row by row, 10 to a row; row 0 is the top
// wall, rows and columns 1 to 8 the inner area, row 9 and columns 0 and 9 the outer edge.
class DecoGrid {
public:
    // A placed decoration: its template and its anchor tile.
    struct Placed {
        const Decoration* deco = nullptr;
        int anchor = 0;
    };
    // A tile whose kind changes.
    using Change = std::pair<int, int>;

    static constexpr int width = 10, tileCount = 100;
    // Never a wall, never an anchor; only a floor decoration may cover it with another of its tiles.
    static constexpr int doorTile = 83;
    static constexpr int floorKind = 0, wallKind = 2, hangingWallKind = 19;
    // The kind each of the six wall choices builds.
    static constexpr std::array<int, 6> wallChoices{18, 17, 11, 14, 2, 15};
    // What the spot holds besides the kinds of decoration: a decoration a topper may stand on.
    static constexpr int topperBase = 4;

    std::vector<int> kinds = std::vector<int>(tileCount, floorKind);  // the house's tile kinds
    std::vector<Placed> placed;                                        // in placing order

    static bool InInnerArea(int tile);
    // Whether the candidate's other tiles leave the grid where they may not, from an anchor on tile.
    static bool CheckIfAnyOutOfBounds(const Decoration& candidate, int tile);
    // The kinds of the placed decorations that touch the candidate's tiles (only tile itself unless placing a
    // decoration of two tiles or more), each once, and topperBase after the first that takes a topper.
    std::vector<int> CheckGetIfDecoOnSpot(const Decoration& candidate, int tile, bool placing) const;
    // Whether every other tile of the candidate that is not floor may lie over a wall.
    bool CheckDecoIfAnyOnWalls(const Decoration& candidate, int tile) const;
    // The placement verdict for a decoration anchored on tile.
    bool CanPlace(const Decoration& candidate, int tile) const;
    // Whether a wall may be built on tile: the inner area, not the door, no standing decoration on it.
    bool CanBuildWall(int tile) const;
    // The changes a wall choice makes on tile: the tile itself, then the edge pieces it joins.
    std::vector<Change> BuildWall(int tile, int choice) const;
    std::vector<Change> CheckSetIfCornerWall(int tile, int choice) const;
    // The edge pieces a wall of kind kindBefore on tile leaves when pulled down.
    std::vector<Change> CheckRemoveIfCornerWall(int tile, int kindBefore) const;
    // Whether there is something to remove on tile; recordAnchors are the anchors of the house record.
    bool CheckRemoveWallsAndDecos(int tile, const std::vector<int>& recordAnchors) const;
    // The first placed decoration in placing order with its anchor or another of its tiles on tile; -1 none.
    int FirstTouching(int tile) const;
    // What clearing a tile with no decoration on it changes: an inner wall back to floor, a top-row tile back to
    // plain wall, each with the edges it releases; nothing elsewhere.
    std::vector<Change> ClearTile(int tile) const;

    // Applies changes to the kinds.
    void Apply(const std::vector<Change>& changes);

private:
    int KindAt(int tile) const;
    bool Touches(const Placed& other, const std::vector<int>& candidateTiles, int tile) const;
};
