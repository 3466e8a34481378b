/*
 * Turns a decoration's flags into one kind and scores it by that kind.
 */
#include "castle/Decoration.h"

Decoration::Kind Decoration::GetDecoTypeAsInt() const {
    if (isWallDeco) return Wall;
    if (isTopper) return Topper;
    if (isFloorDeco) return Floor;
    return Standing;
}

// With base 10 and 3 tiles, a standing piece scores 25 and a floor piece 16.
int Decoration::CalculateFancyPoints() const {
    const int tiles = static_cast<int>(tilesOccupied.size());
    switch (GetDecoTypeAsInt()) {
        case Floor: return decoType + 2 * tiles;
        case Standing: return decoType + 5 * tiles;
        default: return decoType + 5;
    }
}
