#pragma once
#include <functional>
#include <string_view>
#include <vector>

class ScriptedPlayer;
class SceneObject;

// The hero of the story map or the dungeon, as the screen shows it: the figure in the map's container.
SceneObject& HeroOnMap(ScriptedPlayer& player, std::string_view container = "MapContainer");
// Walks the hero with the arrow keys, a tile at a time, towards what `target` names (looked up again at every
// step, since monsters move), until `arrived` holds, the way a player finds one: the shortest way over the
// tiles, around every tile it has bumped into. Battles met on the way are fought (PartyFell when one is lost),
// lines said are read and a farm plot stepped on is left again. Stops the run after `maxSteps` steps. Tiles to avoid (a castle on the way) are walked round.
void WalkTowards(ScriptedPlayer& player, const std::function<const SceneObject*()>& target,
                 const std::function<bool()>& arrived, int maxSteps = 60,
                 std::string_view container = "MapContainer", const std::vector<int>& avoid = {});
// Walks the hero towards a tile of the map shown (numbered row by row from the top left) until `arrived`, or
// without one until the hero stands on it, never stepping on the tiles to avoid.
void WalkToTile(ScriptedPlayer& player, int tile, std::function<bool()> arrived = {}, int maxSteps = 60,
                std::string_view container = "MapContainer", const std::vector<int>& avoid = {});
// Walks a dungeon floor as a player finds its way: towards the nearest fog until the stairs show, then onto
// them until their panel opens (`panel`: a check-point floor's stairs open the boss's).
void FindTheStairs(ScriptedPlayer& player, std::string_view container = "DungeonContainer",
                   std::string_view panel = "GameWindow/DescendMenu");
