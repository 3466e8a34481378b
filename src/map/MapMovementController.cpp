/*
 * Moves a figure over a tile grid one step at a time and finds routes between tiles. MoveTo asks
 * CanMove, makes the target the current tile at once, and either places the figure there or leaves
 * the glide to OnFrame; the tile callback runs on arrival. Which tiles may be entered depends on
 * the game mode, the house flag and whether a defence enemy flies. The route search moves nothing:
 * it fills defTilePath, from which GetNextTile reads the entry at lastMoveIndex.
 */
#include "map/MapMovementController.h"

#include <algorithm>
#include <cstdlib>

#include "castle/Decoration.h"
#include "core/SaveLoad.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "map/CustomMap.h"
#include "map/StoryMap.h"
#include "map/TileType.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace {

bool InDefence() { return SaveLoad::currGameMode == GameMode::Defence; }

// Whether a placed house decoration stands on a tile with a part that blocks walking (layer 0).
bool BlockedByDecoration(const StoryMap& story, int index) {
    for (const Ref<SceneObject>& placed : story.summonedDecos) {
        const Decoration* deco = placed ? placed->GetComponent<Decoration>() : nullptr;
        if (!deco || deco->tilesOccupied.empty()) continue;
        // The first part holds the tile itself, the others an offset from it: with an anchor of
        // 42, a part with x = 10 covers tile 52.
        const int anchor = static_cast<int>(deco->tilesOccupied.front().x);
        for (size_t i = 0; i < deco->tilesOccupied.size(); ++i) {
            const Vec2 part = deco->tilesOccupied[i];
            const int tile = i == 0 ? anchor : anchor + static_cast<int>(part.x);
            if (tile == index && part.y == 0.f) return true;
        }
    }
    return false;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Lists what may be entered, so a kind left out, such as 18 or 24, blocks walking.
std::vector<int> PassableKinds() {
    std::vector<int> kinds;
    for (int k = 0; k <= 17; ++k) kinds.push_back(k);
    for (int k = 19; k <= 23; ++k) kinds.push_back(k);
    for (int k : {25, 32, 38, 42, 44, 45, 46, 48, 65, 66, 67, 71, 73, 74, 76, 78}) kinds.push_back(k);
    for (int k = 86; k <= 91; ++k) kinds.push_back(k);
    for (int k : {93, 95, 104, 113, 122, 123}) kinds.push_back(k);
    return kinds;
}

}  // namespace

// Three of these lists name the kinds that may be entered. noFlyTileTypes is the reverse: it names
// the kinds that stop a flyer.
MapMovementController::MapMovementController()
    : moveTileTypes(PassableKinds()),
      defMoveTileTypes{23, 45, 46, 87, 89, 95, 112, 113},
      noFlyTileTypes{88, 90},
      insideMoveTiles{0, 5, 20} {}

MapMovementController::MapMovementController(const MapMovementController& other) = default;

bool MapMovementController::CanMove(int index) const {
    if (!map || index < 0 || index >= map->TileCount() || !enabled()) return false;
    const int columns = map->columns;
    // Neighbouring numbers can lie on different rows. With 10 columns, the step from 19 to 20 is
    // refused here, and the step from 20 to 19 by the next line.
    if ((currentTile + 1) % columns == 0 && index == currentTile + 1) return false;
    if ((currentTile + 1) % columns == 1 && index == currentTile - 1) return false;
    const int kind = KindAt(index);
    // Townsfolk keep off trees, stairs and the castle.
    if (object().tag == "NPC" && (kind == static_cast<int>(TileType::Tree) ||
                                  kind == static_cast<int>(TileType::Descend) ||
                                  kind == static_cast<int>(TileType::Castle)))
        return false;
    // A null list means no limit by tile kind, which is the case for a flying defence enemy.
    if (const std::vector<int>* kinds = EnterableKinds(); kinds && !Contains(*kinds, kind)) return false;
    if (InHouse() && sm && BlockedByDecoration(*sm, index)) return false;
    // A figure in mid-glide takes no new step, so startPos and endPos are not replaced halfway.
    return !moving;
}

void MapMovementController::MoveTo(int index, bool animate) {
    // A step onto the tile the figure stands on is no step: nothing to tween and no tile event to run again.
    if (animate && index == currentTile) return;
    if (!CanMove(index)) return;
    // Called before currentTile changes, so the callback still finds the tile being left.
    moveActionCallBack();
    // From here on currentTile is the destination, although a gliding figure has not reached it
    // yet.
    currentTile = index;
    const Vec3 target = GetTilePos(index);
    if (animate) {
        startPos = object().position().xy();
        endPos = target.xy();
        moveTime = 0.f;
        moving = true;
        return;
    }
    PlaceAt(target.xy());
    tileActionCallBack(KindAt(currentTile));
}

void MapMovementController::MoveInDirection(Vec2 direction) {
    if (!map || map->columns <= 0) return;
    // The column is not checked here. With 10 columns, left from tile 20 gives column -1 in row 2,
    // which is index 19, and CanMove refuses it as a row wrap. A row above or below the map gives
    // an index outside the tile count, also refused.
    const int column = currentTile % map->columns + static_cast<int>(direction.x);
    const int row = currentTile / map->columns + static_cast<int>(direction.y);
    MoveTo(column + row * map->columns, true);
}

// With 10 columns, index 23 is column 3 in row 2: three tile widths right and two tile heights
// down, as y falls with each row. A missing map counts as one column.
Vec3 MapMovementController::GetTilePos(int index) const {
    const int columns = map && map->columns > 0 ? map->columns : 1;
    const int column = index % columns, row = index / columns;
    return {static_cast<float>(column * static_cast<int>(tileSize.x)),
            -static_cast<float>(row * static_cast<int>(tileSize.y)), 0.f};
}

int MapMovementController::GetNextTileInPath(int startTile, int endTile, bool canFly) {
    if (!map) return startTile;
    // The flag passed after the list tells the search how to read it: true for forbidden kinds,
    // false for allowed ones.
    if (canFly && defEnemy) return SearchPath(*map, startTile, endTile, noFlyTileTypes, true, defTilePath);
    const std::vector<int>& kinds = InDefence() ? defMoveTileTypes : moveTileTypes;
    return SearchPath(*map, startTile, endTile, kinds, false, defTilePath);
}

// The result refers to the member list, so the next successful search replaces its contents.
const std::vector<int>& MapMovementController::GetDefPathOnce(int startTile, int endTile, bool canFly) {
    GetNextTileInPath(startTile, endTile, canFly);
    return defTilePath;
}

int MapMovementController::GetNextTile() const {
    if (lastMoveIndex < 0 || lastMoveIndex >= static_cast<int>(defTilePath.size())) return -1;
    return defTilePath[lastMoveIndex];
}

// Returns the first tile of the route. The path is written only when the end is reached; otherwise
// the start tile comes back and the path stays as it was.
int MapMovementController::SearchPath(Map& map, int startTile, int endTile, const std::vector<int>& kinds,
                                      bool flying, std::vector<int>& path) {
    if (!map.TileAt(startTile) || !map.TileAt(endTile)) return startTile;
    // First in, first out; each tile enters the open list at most once per search, so flags tell membership.
    std::vector<int> open{startTile};
    size_t next = 0;
    std::vector<char> isOpen(map.tiles.size(), 0), isClosed(map.tiles.size(), 0);
    isOpen[startTile] = 1;
    while (next < open.size()) {
        // A tile's id must equal its index in map.tiles, since tiles and flags are both looked up
        // by it. The reference points into map.tiles, so pushing to the open list does not disturb
        // it.
        Tile& node = map.tiles[open[next++]];
        const int score = GetScoreToTile(node.id, startTile);
        // y is the cost from the start and z the distance left to the end. Neither sets the order
        // of the search, which is that of the queue.
        node.pathCosts = {static_cast<float>(score), static_cast<float>(score),
                          static_cast<float>(GetScoreToTile(node.id, endTile))};
        isOpen[node.id] = 0;
        isClosed[node.id] = 1;
        if (node.id == endTile) {
            // When start and end are the same tile the path is empty and the start tile is
            // returned.
            path = RetracePath(map, startTile, endTile);
            return path.empty() ? startTile : path.front();
        }
        for (int id : node.neighbors) {
            if (id < 0) continue;
            Tile& n = map.tiles[id];
            // The end tile is tested like any other, so a route to a tile of a blocked kind is not
            // found. The start tile is not tested.
            const bool blocked = flying ? Contains(kinds, n.autotileID) : !Contains(kinds, n.autotileID);
            if (blocked || isClosed[id]) continue;
            const int cost = GetScoreToTile(node.id, id) + static_cast<int>(node.pathCosts.y);
            // Tiles keep their costs from earlier searches. The isOpen test lets in a tile that is
            // new to this search, whatever old cost it holds.
            if (n.pathCosts.y > static_cast<float>(cost) || !isOpen[id]) {
                n.pathCosts.y = static_cast<float>(cost);
                n.pathCosts.z = static_cast<float>(GetScoreToTile(id, endTile));
                n.parentNode = node.id;
                if (!isOpen[id]) {
                    isOpen[id] = 1;
                    open.push_back(id);
                }
            }
        }
    }
    return startTile;
}

// Walks the parents back from the target and leaves the start out, so the front is the next tile
// to step on: a route from 12 over 13 to 14 gives 13, 14.
std::vector<int> MapMovementController::RetracePath(const Map& map, int startNode, int targetNode) {
    std::vector<int> path;
    // A broken chain of parents ends the walk rather than looping: no route is longer than the grid.
    for (const Tile* t = map.TileAt(targetNode); t && t->id != startNode && path.size() < map.tiles.size();
         t = map.TileAt(t->parentNode))
        path.push_back(t->id);
    std::reverse(path.begin(), path.end());
    return path;
}

// Steps down plus steps across, with ten tiles to a row: from 23 to 41 is 2 rows and 2 columns, so
// 4.
int MapMovementController::GetScoreToTile(int currTile, int nextTileNum) {
    return std::abs(currTile / 10 - nextTileNum / 10) + std::abs(currTile % 10 - nextTileNum % 10);
}

void MapMovementController::OnFrame() {
    if (!moving) return;
    const float stepTime = StepTime();
    if (DefenceMatchPaused()) {
        // The step starts again from where the figure stands once the match goes on.
        startPos = object().position().xy();
        // After a pause, what is left of the way takes a full step time again.
        moveTime = 0.f;
        return;
    }
    moveTime += Time::deltaTime();
    if (moveTime > stepTime) {
        // Cleared before the callback because CanMove refuses while it is set; a tile handler
        // could not start the next step otherwise.
        moving = false;
        PlaceAt(endPos);
        tileActionCallBack(KindAt(currentTile));
        // A tile handler that placed the figure elsewhere keeps it there.
        if (!moving) return;
    }
    // A tile handler that began the next step has set a new start at the figure's place and moveTime 0.
    const float t = stepTime > 0.f ? moveTime / stepTime : 1.f;
    PlaceAt({Lerp(startPos.x, endPos.x, t), Lerp(startPos.y, endPos.y, t)});
}

// A missing map or tile gives -1, which is in none of the lists built by the constructor.
int MapMovementController::KindAt(int index) const {
    const Tile* tile = map ? map->TileAt(index) : nullptr;
    return tile ? tile->autotileID : -1;
}

bool MapMovementController::InHouse() const {
    return SaveLoad::currGameMode == GameMode::Story && customMap && customMap->isHouse;
}

// The house comes first. Outside defence, or without a defence enemy, the walking list applies.
const std::vector<int>* MapMovementController::EnterableKinds() const {
    if (InHouse()) return &insideMoveTiles;
    if (!InDefence() || !defEnemy) return &moveTileTypes;
    return defEnemy->canFly ? nullptr : &defMoveTileTypes;
}

bool MapMovementController::DefenceMatchPaused() const { return InDefence() && dm && dm->paused; }

// OnFrame compares this with elapsed time, so it is the duration of a step: a larger value makes
// the figure slower.
float MapMovementController::StepTime() const { return InDefence() && defEnemy ? defEnemy->moveSpeed : speed; }

void MapMovementController::PlaceAt(Vec2 position) { object().SetPosition({position.x, position.y, 0.f}); }
