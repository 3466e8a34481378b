#pragma once
#include <memory>
#include <vector>

#include "map/Map.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Vec.h"

class CustomMap;
class DefenceEnemy;
class DefenceMap;
class StoryMap;

// The walker of every figure on a map: keeps the figure's tile, decides whether it may enter a tile, steps it
// there in a tween, tells its owner when a step begins and ends, and finds paths over the grid. Moves need the
// walker on a figure; a walker made as a plain object only searches paths.
class MapMovementController : public Component {
public:
    // A step has ended or the figure was placed: the kind of the tile it stands on.
    using TileAction = Event<int>;
    // A step begins.
    using MoveAction = Event<>;

    std::shared_ptr<Map> map;        // the grid the figure stands on
    Vec2 tileSize{16.f, 16.f};       // world units per tile
    int currentTile = 0;             // the tile stood on or walked to
    float speed = 1.f;               // seconds per step
    bool moving = false;             // a step is under way
    std::vector<int> moveTileTypes;     // passable kinds
    std::vector<int> defMoveTileTypes;  // kinds a walking defence enemy may enter
    std::vector<int> noFlyTileTypes;    // kinds a flying defence enemy avoids
    std::vector<int> insideMoveTiles;   // kinds walkable inside a house
    TileAction tileActionCallBack;
    MoveAction moveActionCallBack;
    Ref<DefenceMap> dm;              // the defence match, whose pause halts the step
    Ref<DefenceEnemy> defEnemy;      // set on the walker of a defence enemy
    std::shared_ptr<const CustomMap> customMap;  // the story level of a hero inside a house
    Ref<StoryMap> sm;                // the story map of a hero inside a house
    std::vector<int> defTilePath;    // the last path found: the tiles after the start, up to the target
    int lastMoveIndex = 0;           // position in defTilePath of the next tile
    float moveTime = 0.f;            // seconds since the step began
    Vec2 startPos, endPos;           // the step's world start and end

    MapMovementController();
    // Copied with its figure; defined beside the walker's code so that users need not know the defence types.
    MapMovementController(const MapMovementController& other);

    // Whether the figure may enter a tile now. Adjacency is not tested beyond the row edges; placements use it too.
    bool CanMove(int index) const;
    // Steps to a tile in a tween (animate) or places the figure there at once; refused moves do nothing.
    void MoveTo(int index, bool animate);
    // One step by a direction whose components are truncated to whole tiles (y grows downward in rows).
    void MoveInDirection(Vec2 direction);
    // The world position of a tile, tile sizes truncated to whole units.
    Vec3 GetTilePos(int index) const;

    // Searches a path and returns its first tile (the start itself when there is no step to take).
    int GetNextTileInPath(int startTile, int endTile, bool canFly);
    // Searches a path once and returns it; the path found before stays when none exists.
    const std::vector<int>& GetDefPathOnce(int startTile, int endTile, bool canFly);
    // The tile at lastMoveIndex of the last path, -1 past its end.
    int GetNextTile() const;

    // The path search over a grid: tiles are expanded in the order they were found, neighbours looked at Bottom,
    // Right, Left, Top; `kinds` lists the kinds that may be crossed, or for a flying search those that may not.
    // Writes the route into `path` and returns its first tile; returns the start when the start is the target
    // (the route is then empty) and when the target cannot be reached (then `path` is left as it was).
    static int SearchPath(Map& map, int startTile, int endTile, const std::vector<int>& kinds, bool flying,
                          std::vector<int>& path);
    // The route from the parent links of the last search: the tiles after the start, up to the target.
    static std::vector<int> RetracePath(const Map& map, int startNode, int targetNode);
    // Side steps between two tiles of a grid 10 columns wide.
    static int GetScoreToTile(int currTile, int nextTileNum);

    void OnFrame() override;

private:
    // The kinds this figure may enter now; null when every kind is open to it (a flying defence enemy).
    const std::vector<int>* EnterableKinds() const;
    bool DefenceMatchPaused() const;
    // A hero inside a house level walks only on its floor kinds.
    bool InHouse() const;
    int KindAt(int index) const;
    float StepTime() const;
    void PlaceAt(Vec2 position);
};
