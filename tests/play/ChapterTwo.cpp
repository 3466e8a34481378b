// Chapter two of the main quest line: the kobold mine, Thornwick and its woods, and the dungeon below floor ten.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"
#include "play/Battles.h"
#include "play/CastleVisits.h"
#include "play/Chapters.h"
#include "play/MapErrands.h"
#include "play/MapWalk.h"
#include "play/QuestLog.h"
#include "play/ScriptedPlayer.h"
#include "play/StageSeries.h"

using namespace CastleVisits;
using namespace MapErrands;

namespace {
// The castle's tile and gate on the castle's meadow, RiverRun's town and goblin camp, the troll's bridge.
constexpr int castleTile = 42, castleGate = 32, riverRunTown = 12, goblinCamp = 63, trollTile = 57;
// Two tufts of the Boulder Pass's grass side by side, where the kobolds dig.
constexpr int passGrassNorth = 28, passGrassSouth = 38;

// Two tufts of the Old Meadow's grass, where grass snakes (stinkweed) and meadow slimes (slime jelly) live.
constexpr int oldMeadowWest = 34, oldMeadowEast = 36;

// The kobold mine: its boulder, its foreman and the monster of its shaft.
constexpr int mineBoulder = 65, koboldForeman = 77, mineMonster = 53;
// The stump of the Creepling Nest and Thornwick's town.
constexpr int stump = 31, thornwick = 31;
// The webs of the woods, by level (the mine's monster is the seventh), and the giant web behind them.
struct Webs {
    const char* level;
    std::vector<int> tiles;
};
const Webs webs[] = {{"Webbed Glade", {53, 63}}, {"Thornwick", {61, 57}}, {"Kobold Mine", {mineMonster}},
                     {"Creeper Hollow", {52, 63}}};
constexpr int giantWeb = 73;
constexpr const char* monk = "hero6_face";
constexpr const char* mapItemMenu = "MapItemMenu/Panel/";

// The levels of the road east of the castle, with the tiles of each that a walk through keeps off.
const Road road = {{"Castle Meadow", {castleTile, castleGate}},
                   {"Old Meadow", {}},
                   {"RiverRun Fields", {riverRunTown, goblinCamp}},
                   {"Wolf Den", {}},
                   {"Goblin Hold", {}},
                   {"Troll Bridge", {trollTile}},
                   {"Everdawn Monastery", {}},
                   {"Boulder Pass", {}},
                   {"Creepling Nest", {}},
                   {"Webbed Glade", {}},
                   {"Thornwick", {}},
                   {"Kobold Mine", {}},
                   {"Creeper Hollow", {}}};

// Walks onto an obstacle of the map until its panel opens, and uses the tool in the bag on it.
void UseTheToolOn(ScriptedPlayer& player, int tile) {
    WalkToTile(player, tile, [&] { return player.IsShown("MapItemMenu/Panel"); });
    if (!player.CanTap(std::string(mapItemMenu) + "UseButton")) player.Stop("the bag holds no tool for it");
    player.Tap(std::string(mapItemMenu) + "UseButton");
    player.WaitUntil([&] { return !player.IsShown("MapItemMenu/Panel"); }, 5.0, "the obstacle to break");
    ReadDialogue(player);
    // The hero steps on where the obstacle stood, and may meet a monster there.
    player.Wait(1.0);
    if (player.IsShown("BattleWindow") && !FightBattle(player)) throw PartyFell();
    ReadDialogue(player);
}

// The stage series of the level shown, walked to and its stages fought from its menu until it closes.
void TakeTheStages(ScriptedPlayer& player, const std::string& name) {
    OpenTheStages(player, name);
    if (!FightTheStages(player, name)) throw PartyFell();
}

// The map's monster standing on a tile, if one does.
const SceneObject* MonsterOn(ScriptedPlayer& player, int tile) {
    const SceneObject* place = player.At("MapContainer").FindChild("Tile " + std::to_string(tile));
    for (const SceneObject* child : player.At("MapContainer").Children())
        if (place && child->name == "Monster" && child->shownInScene() &&
            (child->position() - place->position()).Length() < 8.f)
            return child;
    return nullptr;
}

// A main quest played on the story map: out of the gate to `level` (the run left on the map going on, or a new
// one with `leader` in front, where one is named), the errand done there, home, and the quest's reward taken at
// the board. A party that falls tries again from the castle.
void PlayOnTheMap(ScriptedPlayer& player, QuestLog& quests, int quest, const std::string& level,
                  const std::function<void()>& errand, std::string_view leader = {}) {
    TryUntilNoneFalls(player, "on the way of quest " + std::to_string(quest), [&] {
        SetOut(player, leader.empty() ? Run::GoOn : Run::Anew, leader, Party::Strongest);
        quests.ExpectUnderWay(quest);
        WalkTheRoad(player, road, level);
        errand();
    }, 10, Heal::AtHome);
    if (!quests.GoalReachedOnTheMap()) player.Stop("the top menu does not count the quest's goal reached");
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, quest);
}

// Quest 23: eight kobolds of the Boulder Pass.
void ClearTheMineRoad(ScriptedPlayer& player, QuestLog& quests) {
    PlayOnTheMap(player, quests, 23, "Boulder Pass",
                 [&] { GrindToTheGoal(player, quests, passGrassNorth, passGrassSouth); });
}

// Quests 24 and 27: a tool crafted at the blacksmith.
void CraftTheTool(ScriptedPlayer& player, QuestLog& quests, int quest, std::string_view tool) {
    CraftAtTheBlacksmith(player, "ToolsButton", tool);
    ClaimAtTheQuestBoard(player, quests, quest);
}

// Quest 25: the boulder in the kobold mine's shaft, broken with the hammer. The Monk leads, who alone moves
// the boulder on the pass before it.
void BreakTheBoulder(ScriptedPlayer& player, QuestLog& quests) {
    PlayOnTheMap(player, quests, 25, "Kobold Mine", [&] {
        player.Step("the mine's boulder");
        UseTheToolOn(player, mineBoulder);
    }, monk);
}

// Quest 26: the kobold foreman at the end of the shaft, fought.
void DefeatTheForeman(ScriptedPlayer& player, QuestLog& quests) {
    PlayOnTheMap(player, quests, 26, "Kobold Mine", [&] {
        player.Step("the kobold foreman");
        WalkToTile(player, koboldForeman, [&] { return player.IsShown("BattleWindow"); });
        WinTheBattle(player);
    });
}

// Quest 28: the stump of the Creepling Nest, cleared with the axe.
void ClearTheStump(ScriptedPlayer& player, QuestLog& quests) {
    PlayOnTheMap(player, quests, 28, "Creepling Nest", [&] {
        player.Step("the stump");
        UseTheToolOn(player, stump);
    });
}

// Quest 29: Thornwick's taxes, taken from the town's bag.
void CollectThornwicksTaxes(ScriptedPlayer& player, QuestLog& quests) {
    PlayOnTheMap(player, quests, 29, "Thornwick", [&] {
        EnterTheTown(player, "Thornwick", thornwick);
        CollectTheTaxes(player, "Thornwick");
    });
}

// Quest 30: the creepling nest, the stage series of the Creepling Nest.
void BurnOutTheNest(ScriptedPlayer& player, QuestLog& quests) {
    PlayOnTheMap(player, quests, 30, "Creepling Nest", [&] { TakeTheStages(player, "the creepling nest"); });
}

// Quest 31: the six webs of the woods and the mine's monster, each fought, and then the Giant Creeper behind
// the giant web.
void FaceTheGiantCreeper(ScriptedPlayer& player, QuestLog& quests) {
    PlayOnTheMap(player, quests, 31, webs[0].level, [&] {
        for (const Webs& level : webs) {
            WalkTheRoad(player, road, level.level);
            for (int tile : level.tiles) {
                player.Step("the web on " + std::string(level.level) + "'s tile " + std::to_string(tile));
                if (!MonsterOn(player, tile)) continue;
                WalkToTile(player, tile, [&] { return player.IsShown("BattleWindow"); });
                WinTheBattle(player);
            }
        }
        player.Step("the Giant Creeper");
        WalkToTile(player, giantWeb);  // the giant web tears and its spinner comes out
        WinTheBattle(player);
    });
}
// Quest 32: the Monster Repel, of three stinkweeds and a slime jelly, gathered in the Old Meadow's grass next to
// the castle for as long as the recipe lacks them.
void CraftTheRepel(ScriptedPlayer& player, QuestLog& quests) {
    CraftAtTheBlacksmith(player, "ItemsButton", "Monster Repel", [&] {
        TryUntilNoneFalls(player, "in the Old Meadow", [&] {
            SetOut(player, Run::Anew, {}, Party::Strongest);
            WalkTheRoad(player, road, "Old Meadow");
            player.Step("stinkweed and slime in the grass");
            WalkBackAndForth(player, oldMeadowWest, oldMeadowEast, 30);  // meadow slimes are rare among the snakes
        }, 5, Heal::AtHome);
        GoHome(player);
    });
    ClaimAtTheQuestBoard(player, quests, 32);
}

// Quest 33: five floors below the dungeon's tenth, past its check-point boss, and home by the stairs' castle
// button.
void DescendBelowFloorTen(ScriptedPlayer& player, QuestLog& quests) {
    constexpr int deepest = 15;
    TryUntilNoneFalls(player, "in the dungeon", [&] {
        EnterTheDungeon(player);
        quests.ExpectUnderWay(33);
        Descend(player, deepest);
        player.Step("the dungeon's floor " + std::to_string(deepest));
        if (!quests.GoalReachedOnTheMap()) player.Stop("the top menu does not count five floors below the tenth");
        FindTheStairs(player);
        player.Tap("GameWindow/DescendMenu/CastleButton");
    }, 10, Heal::AtHome);
    player.WaitUntil([&] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 10.0, "the castle");
    ClaimAtTheQuestBoard(player, quests, 33);
}
}  // namespace

bool PlayChapterTwo(ScriptedPlayer& player, QuestLog& quests, int quest) {
    switch (quest) {
        case 23: ClearTheMineRoad(player, quests); return true;
        case 24: CraftTheTool(player, quests, 24, "Hammer"); return true;
        case 25: BreakTheBoulder(player, quests); return true;
        case 26: DefeatTheForeman(player, quests); return true;
        case 27: CraftTheTool(player, quests, 27, "Axe"); return true;
        case 28: ClearTheStump(player, quests); return true;
        case 29: CollectThornwicksTaxes(player, quests); return true;
        case 30: BurnOutTheNest(player, quests); return true;
        case 31: FaceTheGiantCreeper(player, quests); return true;
        case 32: CraftTheRepel(player, quests); return true;
        case 33: DescendBelowFloorTen(player, quests); return true;
        default: return false;
    }
}
