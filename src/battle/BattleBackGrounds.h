#pragma once
#include <vector>

#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;

// The backdrop of a battle: the sky by the time of day, the ground of the map and its scenery.
class BattleBackGrounds : public Component {
public:
    // Ground types of the maps (7 has no name but is painted).
    enum landTypes { Grass = 0, Gravel = 1, Desert = 2, Snow = 3, Boat = 4, CobbleStone = 5, Forest = 6,
                     DarkForest = 8 };
    // Scenery types of the maps.
    enum decoTypes { Clouds = 0, Trees = 1, Mountains = 2, ForestDeco = 3, Cave = 4, House = 5, InBuilding = 6 };

    Ref<Image> bSky, bSkyDeco, bTopDeco, bLand, bMidMountains, bMidTrees;
    std::vector<Picture> skySprites;          // 0 to 2 by time of day; 3 cave, 4 house, 5 inside a building
    std::vector<Picture> skyDecoSprites;      // 0 clouds, 1 forest canopy, 2 cave ceiling
    std::vector<Picture> landSprites;         // 0 open ground, 1 deck, 2 cobblestones, 3 dark forest floor
    std::vector<Picture> midMountainSprites;  // any number
    std::vector<Picture> midTreeSprites;      // any number

    // Paints the backdrop for a ground type and a list of scenery types.
    void SetUpBattleDeco(int landTypes, const std::vector<int>& decoTypes);
    // The ground's picture and tint; any other value leaves it.
    void SetLandType(int type);
    // Hides the scenery bands.
    void ResetDeco();
    // Adds one scenery type; a later one may change the sky again.
    void SetDecoType(int type);
    // A whole number in [0, ints].
    int RandomInt(int ints);

private:
    // Shows one of a list's pictures, or, with a draw past the list, none (optional bands).
    void ShowDrawn(Image& band, const std::vector<Picture>& sprites, bool mayShowNone);
};
