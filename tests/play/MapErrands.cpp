/*
 * Turns errands such as passing a gate, entering a town or clearing a floor into walks, taps and
 * waits on a scripted player. Outdoor errands go through WalkToTile with a condition for having
 * arrived, which also deals with battles and dialogue met on the way. Position is read back from
 * the screen rather than remembered: the hero's figure gives the level, the top bar the dungeon
 * floor. What can't be read or reached stops the run through the player.
 */
#include "play/MapErrands.h"

#include <cstdlib>

#include "play/Battles.h"
#include "play/MapWalk.h"
#include "play/QuestLog.h"
#include "play/ScriptedPlayer.h"

namespace MapErrands {

namespace {
// The gates of every outdoor level: west and east.
constexpr int westGate = 40, eastGate = 49;
constexpr int walksToTheGoal = 41;
constexpr const char* town = "StoryWindow/TownMenu";

// The dungeon's floor as the top bar reads it ("Lvl 9").
int FloorShown(ScriptedPlayer& player) {
    // "Lvl 9" gives 9: the four characters of the prefix are skipped. Without the check, other
    // text could pass as floor 0.
    const std::string shown = player.ReadText("DungeonTopUI/Bar/DungeonText");
    if (!shown.starts_with("Lvl ")) player.Stop("the top bar reads \"" + shown + "\", not the floor");
    return std::atoi(shown.c_str() + 4);
}
}  // namespace

std::string LevelShown(ScriptedPlayer& player) { return HeroOnMap(player).name.substr(std::string("Player").size()); }

void WalkThroughGate(ScriptedPlayer& player, const std::string& level, bool east, const std::vector<int>& avoid) {
    player.Step("the way to " + level);
    // Arrival is judged by the level's name, since standing on the gate's tile doesn't prove the
    // map has changed.
    WalkToTile(player, east ? eastGate : westGate, [&] { return LevelShown(player) == level; }, 60, "MapContainer",
               avoid);
    ReadDialogue(player);
}

size_t PlaceOnTheRoad(ScriptedPlayer& player, const Road& road, const std::string& level) {
    for (size_t at = 0; at < road.size(); ++at)
        if (road[at].level == level) return at;
    player.Stop("the road holds no level " + level);
}

void WalkTheRoad(ScriptedPlayer& player, const Road& road, const std::string& level) {
    const size_t goal = PlaceOnTheRoad(player, road, level);
    for (size_t here = PlaceOnTheRoad(player, road, LevelShown(player)); here != goal;
         here = PlaceOnTheRoad(player, road, LevelShown(player))) {
        // From place 1 to goal 3 this gives 2, through the east gate; from 3 to 1 it gives 2
        // through the west. The subtraction can't wrap, as here is then above goal.
        const size_t next = here < goal ? here + 1 : here - 1;
        WalkThroughGate(player, road[next].level, next > here, road[here].avoid);
    }
}

void WalkBackAndForth(ScriptedPlayer& player, int from, int to, int walks, const std::vector<int>& avoid) {
    for (int walk = 0; walk < walks; ++walk) WalkToTile(player, walk % 2 ? to : from, {}, 60, "MapContainer", avoid);
}

bool Grind(ScriptedPlayer& player, QuestLog& quests, int from, int to, const std::vector<int>& avoid, int rounds) {
    player.Step("the monsters of " + LevelShown(player));
    for (int round = 0; round < rounds; ++round) {
        // Checked before each walk, so a goal already reached costs none; the return after the
        // loop counts the last walk.
        if (quests.GoalReachedOnTheMap()) return true;
        WalkToTile(player, round % 2 ? to : from, {}, 60, "MapContainer", avoid);
    }
    return quests.GoalReachedOnTheMap();
}

void GrindToTheGoal(ScriptedPlayer& player, QuestLog& quests, int from, int to, const std::vector<int>& avoid) {
    if (!Grind(player, quests, from, to, avoid, walksToTheGoal))
        player.Stop("the quest's goal was not reached by walking the grass");
}

void EnterTheTown(ScriptedPlayer& player, const std::string& name, int tile, const std::vector<int>& avoid) {
    player.Step("the town of " + name);
    WalkToTile(player, tile, [&] { return player.IsShown(town); }, 60, "MapContainer", avoid);
    ReadDialogue(player);
}

void CollectTheTaxes(ScriptedPlayer& player, const std::string& name) {
    player.Step(name + "'s taxes");
    player.Tap(std::string(town) + "/TaxButton");
    player.Wait(1.0);
    ReadDialogue(player);
    player.Tap(std::string(town) + "/ExitButton");
}

bool SpeaksNow(ScriptedPlayer& player, const std::string& name) {
    return player.IsShown("DisplayWindow/CharBorder") && player.ReadText("DisplayWindow/CharBorder/Name") == name;
}

void TalkTo(ScriptedPlayer& player, const std::string& name, int tile, const std::vector<int>& avoid) {
    player.Step("a word with the " + name);
    // The walk tests this before it reads a dialogue, so other speakers are read and passed by,
    // while the right one ends the walk with the lines still open for ReadDialogue.
    WalkToTile(player, tile, [&] { return SpeaksNow(player, name); }, 60, "MapContainer", avoid);
    ReadDialogue(player);
}

void Descend(ScriptedPlayer& player, int last) {
    // Floor `last` itself is not played: from 9 to 11 the stairs of 9 and the boss of 10 are
    // taken, and with `last` 10 that boss is left unfought.
    for (int floor = FloorShown(player); floor < last; floor = FloorShown(player)) {
        player.Step("the dungeon's floor " + std::to_string(floor));
        if (floor % 10 != 0) {
            FindTheStairs(player);
            player.Tap("GameWindow/DescendMenu/DescendButton");
        } else {
            FindTheStairs(player, "DungeonContainer", "GameWindow/BossBattleMenu");
            player.Step("the check-point boss of floor " + std::to_string(floor) + ", power " +
                        player.ReadText("GameWindow/BossBattleMenu/Power"));
            player.Tap("GameWindow/BossBattleMenu/FightButton");
            WinTheBattle(player);
        }
        // The loop reads the floor again next; read too early, the old number would send the
        // player through the same floor's steps twice.
        player.Wait(2.0);
        ReadDialogue(player);
    }
}
}  // namespace MapErrands
