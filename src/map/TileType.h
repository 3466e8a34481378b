#pragma once

// Tile kinds that code refers to by name. Kinds 0 to 15 are the sixteen land shapes by neighbours; the rest are
// written by the dungeon generator or come from authored levels and kingdoms.
enum class TileType : int {
    Empty = -1,  // a removed tile
    Grass = 15,  // a full land tile
    Tree = 16,
    Hills = 17,
    Mountans = 18,
    Towns = 19,
    Skull = 20,
    Monster = 21,
    Descend = 23,
    CastleGate = 32,
    Castle = 42,
    BridgeV = 44,
    BridgeH = 45,
};
