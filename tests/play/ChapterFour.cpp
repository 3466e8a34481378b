// Chapter four of the main quest line: the sea serpents, Saltend's old Gilford, the misty isle, Glimmerwood and
// its fairies, the house's decoration, the Fairy Queen, the Nightshade, the festival and the goblin fortress.
#include <string>
#include <vector>

#include "play/Battles.h"
#include "play/Chapters.h"
#include "play/Errands.h"
#include "play/MapWalk.h"
#include "play/QuestLog.h"
#include "play/ScriptedPlayer.h"

namespace {
// The road east from the castle's meadow, level by level, with the tiles of each that a walk past leaves
// alone (the castle, towns, stage series): the castle's meadow first.
struct Stretch {
    const char* level;
    std::vector<int> avoid;
};
const std::vector<Stretch> road = {
    {"Castle Meadow", {42, 32}}, {"Old Meadow", {}},      {"RiverRun Fields", {12, 63}}, {"Wolf Den", {52}},
    {"Goblin Hold", {}},         {"Troll Bridge", {}},    {"Everdawn Monastery", {65}}, {"Boulder Pass", {}},
    {"Creepling Nest", {35}},    {"Webbed Glade", {}},    {"Thornwick", {31}},          {"Kobold Mine", {}},
    {"Creeper Hollow", {}},      {"Raft Landing", {}},    {"Saltend Harbor", {26}},     {"Gull Cliffs", {}},
    {"Wreck Beach", {44}},       {"Frozen Reef", {}},     {"Coral Shallows", {}},       {"Glimmerwood Edge", {}},
    {"Fairy Ring", {74}},        {"Nightshade Isle", {}}, {"Everglow Isle", {}},        {"Shadow Keep", {}},
};

constexpr int westGate = 40, eastGate = 49;

// The place of a level on the road; stops for a level not on it.
size_t PlaceOnTheRoad(ScriptedPlayer& player, const std::string& level) {
    for (size_t at = 0; at < road.size(); ++at)
        if (road[at].level == level) return at;
    player.Stop("the road holds no level " + level);
}

// Walks the road from the level shown, a level at a time through its east or west gate, to `level`.
void WalkTo(ScriptedPlayer& player, const std::string& level) {
    const size_t goal = PlaceOnTheRoad(player, level);
    for (size_t at = PlaceOnTheRoad(player, LevelShown(player)); at != goal;) {
        const size_t next = at < goal ? at + 1 : at - 1;
        player.Step("the way to " + std::string(road[next].level));
        WalkToTile(player, next > at ? eastGate : westGate, [&] { return LevelShown(player) == road[next].level; },
                   60, "MapContainer", road[at].avoid);
        ReadDialogue(player);
        at = next;
    }
}

// Two tufts of the Frozen Reef's grass, where its sea serpents come up.
constexpr int reefGrassWest = 61, reefGrassEast = 66;

// Quest 43: six sea serpents of the Frozen Reef.
void DriveOffTheSerpents(ScriptedPlayer& player, QuestLog& quests) {
    TryUntilNoneFalls(player, "on the Frozen Reef", [&] {
        SetOut(player);
        quests.ExpectUnderWay(43);
        WalkTo(player, "Frozen Reef");
        Grind(player, quests, reefGrassWest, reefGrassEast, {westGate, eastGate});
    });
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 43);
}
constexpr const char* town = "StoryWindow/TownMenu/";
// Saltend's town, two tufts of the grass north of it, and what a walk there leaves alone: the gates, the
// harbour's gate-keeper and monk, the water's raft spot.
constexpr int saltend = 26, saltendGrassWest = 12, saltendGrassEast = 15;
const std::vector<int> aroundSaltend = {saltend, westGate, eastGate, 47, 35, 75};
constexpr double aDay = 24.0 * 60.0 * 60.0;

// Onto Saltend's tile from the grass until its screen opens.
void EnterSaltend(ScriptedPlayer& player) {
    player.Step("the town of Saltend");
    WalkToTile(player, saltend, [&] { return player.IsShown("StoryWindow/TownMenu"); }, 60, "MapContainer",
               {westGate, eastGate, 47, 35, 75});
    ReadDialogue(player);
}

// The town's quest board: every quest whose goal is met handed in. Returns how many are still open.
int HandInTheTownQuests(ScriptedPlayer& player) {
    player.Step("Saltend's quest board");
    player.Tap(std::string(town) + "QuestButton");
    ReadDialogue(player);
    int open = 0;
    for (int k = 0; k < 2; ++k) {
        const std::string row = std::string(town) + "QuestMenu/Quest" + std::to_string(k) + "/";
        if (player.CanTap(row + "AcceptButton")) {
            player.Tap(row + "AcceptButton");
            player.Wait(1.0);
            ReadDialogue(player);
        }
        if (player.IsShown(row + "Info")) ++open;
    }
    player.Tap(std::string(town) + "QuestMenu/CloseButton");
    player.Tap(std::string(town) + "ExitButton");
    ReadDialogue(player);
    return open;
}

// Quest 44: old Gilford's four town quests. Saltend's board holds two at a time, and puts up new ones each day:
// the grass walked for the monsters and their spoils, the quests handed in, and a night slept for new ones when
// the board is done or its quests do not move on.
void HelpOldGilford(ScriptedPlayer& player, QuestLog& quests) {
    TryUntilNoneFalls(player, "around Saltend", [&] {
        SetOut(player);
        quests.ExpectUnderWay(44);
        WalkTo(player, "Saltend Harbor");
        for (int visit = 0, sinceNewQuests = 0;; ++visit, ++sinceNewQuests) {
            if (visit > 30) player.Stop("thirty visits of Saltend's board did not finish Gilford's quests");
            EnterSaltend(player);
            const int open = HandInTheTownQuests(player);
            if (quests.GoalReachedOnTheMap()) return;
            if (open == 0 || sinceNewQuests >= 3) {
                player.Step("a night for new town quests");
                player.Sleep(aDay);
                player.SwitchAway();
                sinceNewQuests = 0;
            }
            player.Step("Saltend's grass");
            for (int round = 0; round < 6; ++round)
                WalkToTile(player, round % 2 ? saltendGrassEast : saltendGrassWest, {}, 60, "MapContainer",
                           aroundSaltend);
        }
    });
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 44);
}
}  // namespace

bool PlayChapterFour(ScriptedPlayer& player, QuestLog& quests, int quest) {
    switch (quest) {
        case 43: DriveOffTheSerpents(player, quests); return true;
        case 44: HelpOldGilford(player, quests); return true;
        default: return false;
    }
}
