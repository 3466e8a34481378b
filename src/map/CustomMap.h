#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "map/MapSummon.h"
#include "map/Town.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

class Actor;
class Item;
class MapMode;

// One authored story level: a grid of tile kinds (each kind is the index of its picture in the level's tile
// sheet), its exits and where they lead, its encounter monsters, battle ground and backdrop, and its lighting.
class CustomMap {
public:
    enum class landTypes { Grass = 0, Gravel = 1, Desert = 2, Snow = 3, Boat = 4, CobbleStone = 5, Forest = 6,
                           DarkForest = 8 };
    enum class decoTypes { Clouds = 0, Trees = 1, Mountains = 2, Forest = 3, Cave = 4, House = 5, InBuilding = 6 };

    // The tile grid, row after row.
    class InspectorArray {
    public:
        class rowData {
        public:
            std::vector<int> row;
            // The kinds of this row.
            const std::vector<int>& getRow() const { return row; }
        };
        std::vector<rowData> rows = std::vector<rowData>(15);
    };

    static constexpr int columns = 10;

    std::string name;
    InspectorArray map;
    bool zoomMap = false;
    bool darken = false;
    bool pitchBlack = false;
    bool isHouse = false;
    std::vector<int> currExitPoints;   // tiles that leave the level
    std::vector<int> nextLevels;       // the level each exit leads to
    std::vector<int> nextEntryPoints;  // the arrival tile on that level; entry 0 is also this level's own fall-back
    std::vector<std::shared_ptr<Actor>> levelMonsters;  // random-encounter monsters
    landTypes battleLandType = landTypes::Grass;
    std::vector<decoTypes> battleDecoTypes;
    int chapter = 0;
    std::array<float, 4> chapterBlocks{};  // x the closed tile (0: none), y z w the release and quest
    std::vector<std::shared_ptr<Item>> fishingItems;
    Town townObject;  // the level's town, when its townID is 0 or more
    std::vector<Ref<MapMode>> campModes;  // the authored stage-series spots, placed in the scene
    std::string texture;    // the sprite set of the tile sheet
    std::vector<Vec3> decos;  // on a house level: x style, y index in the style's list, z tile
    std::vector<MapSummon> summonObjs;  // the level's scripted monsters, townsfolk and story objects

    // Every kind, row after row.
    std::vector<int> GetMapInt() const;
    // Writes a kind at row tileID / 10, column tileID % 10; a tile outside the grid is left alone.
    void SetTile(int tileID, int autoTileId);
    // Writes a stored layout of comma-separated kinds into the rows, ten a row. A part that is no whole number
    // reads as 0, tiles the text does not reach read as 0 and values past the grid are left out.
    void SetCurrDecoLayout(std::string_view layoutString);
    landTypes GetLandType() const { return battleLandType; }
    std::vector<int> GetBattleDecoTypes() const;
    // Whether any tile holds a kind.
    bool HasKind(int kind) const;

    static std::vector<int> mapDataToList(const std::vector<int>& data) { return data; }
};

// The spots are complete wherever a level is copied.
#include "map/MapMode.h"
