/*
 * Decides what may stand or be built on the house's tile grid. The queries read two shared lists,
 * the tile kinds and the placed decorations, and change neither. BuildWall and ClearTile return
 * lists of changes, which take effect only when passed to Apply, so a caller can look at a result
 * first. In a decoration's tile list the entries from index 1 on are offsets from the anchor, and
 * the anchor itself is checked separately.
 */
#include "castle/DecoGrid.h"

#include <algorithm>

namespace {
bool Has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

int Column(int tile) { return tile % DecoGrid::width; }

// The offset counts in tile numbers: 1 is the next tile to the right, 10 the one below, -10 the
// one above.
int Offset(const Vec2& part) { return static_cast<int>(part.x); }

bool MayLieOverWall(const Vec2& part) { return part.y != 0.f; }
}  // namespace

bool DecoGrid::InInnerArea(int tile) {
    return tile >= width && tile < tileCount - width && Column(tile) >= 1 && Column(tile) <= 8;
}

int DecoGrid::KindAt(int tile) const {
    // Outside the grid counts as no floor.
    return tile >= 0 && tile < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(tile)] : -1;
}

// True means the spot is refused. Of the anchor itself only the door is checked here; its tile
// kind is left to CanPlace.
bool DecoGrid::CheckIfAnyOutOfBounds(const Decoration& candidate, int tile) {
    const auto& parts = candidate.tilesOccupied;
    for (size_t i = 1; i < parts.size(); ++i) {
        const int offset = Offset(parts[i]), at = tile + offset;
        // Covers the top wall row and anything above the grid, where only parts marked for it may
        // reach.
        if (at < width && !MayLieOverWall(parts[i])) return true;
        if (at >= tileCount - width) return true;
        // The column moves by the offset's remainder, taken toward zero.
        const int column = Column(tile) + offset % width;
        // Following the column from the anchor catches parts that run over the side into another
        // row: anchor 18 with offset 3 gives tile 21, itself in column 1, but 8 + 3 = 11 is
        // refused.
        if (column < 1 || column > 8) return true;
        if (at == doorTile && !candidate.isFloorDeco) return true;
    }
    return tile == doorTile;
}

// Two tests: the other's anchor against all the candidate's tiles, then the other's remaining
// tiles against tile alone. An entry without a template never touches, so callers may use deco
// after a match.
bool DecoGrid::Touches(const Placed& other, const std::vector<int>& candidateTiles, int tile) const {
    if (!other.deco) return false;
    if (Has(candidateTiles, other.anchor)) return true;
    const auto& parts = other.deco->tilesOccupied;
    for (size_t i = 1; i < parts.size(); ++i)
        if (other.anchor + Offset(parts[i]) == tile) return true;
    return false;
}

std::vector<int> DecoGrid::CheckGetIfDecoOnSpot(const Decoration& candidate, int tile, bool placing) const {
    std::vector<int> candidateTiles{tile};
    if (placing && candidate.tilesOccupied.size() >= 2)
        for (const Vec2& part : candidate.tilesOccupied) candidateTiles.push_back(tile + Offset(part));
    std::vector<int> spot;
    for (const Placed& other : placed) {
        if (!Touches(other, candidateTiles, tile)) continue;
        const int kind = other.deco->GetDecoTypeAsInt();
        if (Has(spot, kind)) continue;
        spot.push_back(kind);
        if (other.deco->canPlaceTopper && !Has(spot, topperBase)) spot.push_back(topperBase);
    }
    return spot;
}

bool DecoGrid::CheckDecoIfAnyOnWalls(const Decoration& candidate, int tile) const {
    const auto& parts = candidate.tilesOccupied;
    // Tiles outside the grid have kind -1, so they too count as not floor.
    for (size_t i = 1; i < parts.size(); ++i)
        if (KindAt(tile + Offset(parts[i])) != floorKind && !MayLieOverWall(parts[i])) return false;
    return true;
}

bool DecoGrid::CanPlace(const Decoration& candidate, int tile) const {
    if (CheckIfAnyOutOfBounds(candidate, tile)) return false;
    const int kind = KindAt(tile);
    const std::vector<int> spot = CheckGetIfDecoOnSpot(candidate, tile, true);
    const bool topperThere = Has(spot, Decoration::Topper);
    // The bounds check has already passed. A kind not listed here is refused.
    switch (candidate.GetDecoTypeAsInt()) {
        case Decoration::Wall:
            return kind == wallKind || (kind == hangingWallKind && !topperThere);
        case Decoration::Floor:
            return kind == floorKind && CheckDecoIfAnyOnWalls(candidate, tile);
        case Decoration::Topper:
            // A topper needs a bare tile, a floor decoration or something that takes toppers. On a
            // standing decoration that takes none, the spot holds neither topperBase nor, without
            // a rug-like floor piece, Floor, so it is refused.
            return kind == floorKind && !topperThere &&
                   (Has(spot, topperBase) || spot.empty() || Has(spot, Decoration::Floor));
        case Decoration::Standing:
            return kind == floorKind && CheckDecoIfAnyOnWalls(candidate, tile) && !topperThere &&
                   !Has(spot, Decoration::Standing);
    }
    return false;
}

bool DecoGrid::CanBuildWall(int tile) const {
    if (!InInnerArea(tile) || tile == doorTile) return false;
    // An empty candidate is enough, because with placing false only tile itself is looked at.
    // Floor decorations and toppers do not stop a wall.
    const Decoration none;
    return !Has(CheckGetIfDecoOnSpot(none, tile, false), Decoration::Standing);
}

std::vector<DecoGrid::Change> DecoGrid::BuildWall(int tile, int choice) const {
    if (!InInnerArea(tile) || tile == doorTile || choice < 0 || choice >= static_cast<int>(wallChoices.size()))
        return {};
    // The tile comes first, then its joins: choice 4 on tile 18 gives {18, 2} and {19, 12}.
    std::vector<Change> changes{{tile, wallChoices[static_cast<size_t>(choice)]}};
    for (const Change& join : CheckSetIfCornerWall(tile, choice)) changes.push_back(join);
    return changes;
}

// Relies on BuildWall having checked the inner area: only then does tile <= 18 mean row 1 and tile
// >= 80 mean row 8. The numbers compared are choices, not kinds.
std::vector<DecoGrid::Change> DecoGrid::CheckSetIfCornerWall(int tile, int choice) const {
    std::vector<Change> joins;
    if (tile <= 18 && (choice == 1 || choice == 5)) joins.push_back({tile - width, 16});
    if (tile >= 80 && (choice == 0 || choice == 5)) joins.push_back({tile + width, 10});
    if (Column(tile) == 8 && (choice == 2 || choice == 4)) joins.push_back({tile + 1, 12});
    if (Column(tile) == 1 && (choice == 3 || choice == 4)) joins.push_back({tile - 1, 13});
    return joins;
}

// Mirrors CheckSetIfCornerWall, but by kind: choices 1 and 5 there are kinds 17 and 15 here. A
// change to wallChoices must be carried over to these tests.
std::vector<DecoGrid::Change> DecoGrid::CheckRemoveIfCornerWall(int tile, int kindBefore) const {
    std::vector<Change> releases;
    const int k = kindBefore;
    if (tile <= 18 && (k == 17 || k == 15)) releases.push_back({tile - width, wallKind});
    if (tile >= 80 && (k == 18 || k == 15)) releases.push_back({tile + width, 8});
    if (Column(tile) >= 8 && (k == 11 || k == 2)) releases.push_back({tile + 1, 6});
    if (Column(tile) <= 1 && (k == 14 || k == 2)) releases.push_back({tile - 1, 4});
    return releases;
}

bool DecoGrid::CheckRemoveWallsAndDecos(int tile, const std::vector<int>& recordAnchors) const {
    // In the top row the house record decides; further in, the placed list and the tile kinds do.
    if (tile >= 1 && tile <= 8) return Has(recordAnchors, tile);
    if (tile == doorTile || !InInnerArea(tile)) return false;
    return FirstTouching(tile) >= 0 || KindAt(tile) != floorKind;
}

int DecoGrid::FirstTouching(int tile) const {
    for (size_t i = 0; i < placed.size(); ++i)
        if (Touches(placed[i], {tile}, tile)) return static_cast<int>(i);
    return -1;
}

std::vector<DecoGrid::Change> DecoGrid::ClearTile(int tile) const {
    int kind = -1;
    if (InInnerArea(tile) && tile != doorTile) kind = floorKind;
    else if (tile >= 1 && tile <= 7) kind = wallKind;
    if (kind < 0) return {};
    // The old kind has to be read before the tile changes, since it tells which edge to release.
    // Tile 81 of kind 14 gives {80, 4}, then {81, 0}.
    std::vector<Change> changes = CheckRemoveIfCornerWall(tile, KindAt(tile));
    changes.push_back({tile, kind});
    return changes;
}

void DecoGrid::Apply(const std::vector<Change>& changes) {
    // Changes run in order, so a later one for the same tile wins; tiles outside the grid are
    // ignored.
    for (auto [tile, kind] : changes)
        if (tile >= 0 && tile < static_cast<int>(kinds.size())) kinds[static_cast<size_t>(tile)] = kind;
}
