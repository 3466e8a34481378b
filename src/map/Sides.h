#pragma once

// The four neighbour slots of a tile, in the order they are linked and read.
enum class Sides : int {
    Bottom = 0,  // the tile in the next row
    Right = 1,
    Left = 2,
    Top = 3,     // the tile in the row above
};
