#pragma once
#include <string>
#include <vector>

class QuestLog;
class ScriptedPlayer;

namespace MapErrands {

// What a player does on the story map between the castle's gate and a quest's goal: the road's gates, the
// grass walked for its monsters, the people met on the way; and the dungeon's floors, stairs after stairs.

// A level of a road of levels joined by their gates, west to east, and the tiles a walk through it goes round
// (a castle, a town, someone to meet another time).
struct Stretch {
    std::string level;
    std::vector<int> avoid;
};
using Road = std::vector<Stretch>;

// The name of the story level the hero stands on, as its figure is named.
std::string LevelShown(ScriptedPlayer& player);
// Through the east (or west) gate of the level shown onto the level named, walking round the tiles to avoid.
void WalkThroughGate(ScriptedPlayer& player, const std::string& level, bool east = true,
                     const std::vector<int>& avoid = {});
// Where `level` lies on `road`, counted from its west end; stops the run for a level off it.
size_t PlaceOnTheRoad(ScriptedPlayer& player, const Road& road, const std::string& level);
// Walks along `road` from the level shown, a gate at a time, until the map shows `level`.
void WalkTheRoad(ScriptedPlayer& player, const Road& road, const std::string& level);
// Walks `walks` times between two tiles, from `from` first, fighting what comes: for the spoils of the grass.
void WalkBackAndForth(ScriptedPlayer& player, int from, int to, int walks, const std::vector<int>& avoid = {});
// Walks between two tiles, fighting what comes, until the top menu counts the quest's goal reached or `rounds`
// walks are done; whether the goal was reached.
bool Grind(ScriptedPlayer& player, QuestLog& quests, int from, int to, const std::vector<int>& avoid, int rounds);
// The same until the goal is reached; stops the run when forty-one walks did not reach it.
void GrindToTheGoal(ScriptedPlayer& player, QuestLog& quests, int from, int to, const std::vector<int>& avoid = {});
// Walks onto the tile of the town `name` until its screen opens, and reads what is said there.
void EnterTheTown(ScriptedPlayer& player, const std::string& name, int tile, const std::vector<int>& avoid = {});
// The taxes of the town shown, named `name`, taken from its bag, and out of the town.
void CollectTheTaxes(ScriptedPlayer& player, const std::string& name);
// Whether the dialogue shows a line said by `name`.
bool SpeaksNow(ScriptedPlayer& player, const std::string& name);
// Walks up to `name`, who stands on `tile`, until they speak, and reads what they say.
void TalkTo(ScriptedPlayer& player, const std::string& name, int tile, const std::vector<int>& avoid = {});
// Down the dungeon's floors, stairs after stairs, until the top bar reads floor `last`; a check-point floor's
// boss fought where its panel shows.
void Descend(ScriptedPlayer& player, int last);
}  // namespace MapErrands
