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

// Walks east from the level shown, a level at a time, until the hero stands on `level`.
void WalkEastUntil(ScriptedPlayer& player, const std::string& level) {
    for (size_t at = 0; LevelShown(player) != level; ++at) {
        while (at < road.size() && road[at].level != LevelShown(player)) ++at;
        if (at + 1 >= road.size()) player.Stop("the road east holds no level " + level);
        WalkEastTo(player, road[at + 1].level, road[at].avoid);
    }
}

// Two tufts of the Frozen Reef's grass, where its sea serpents come up.
constexpr int reefGrassWest = 61, reefGrassEast = 66;

// Quest 43: six sea serpents of the Frozen Reef.
void DriveOffTheSerpents(ScriptedPlayer& player, QuestLog& quests) {
    TryUntilNoneFalls(player, "on the Frozen Reef", [&] {
        SetOut(player);
        quests.ExpectUnderWay(43);
        WalkEastUntil(player, "Frozen Reef");
        Grind(player, quests, reefGrassWest, reefGrassEast, {40, 49});
    });
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 43);
}
}  // namespace

bool PlayChapterFour(ScriptedPlayer& player, QuestLog& quests, int quest) {
    switch (quest) {
        case 43: DriveOffTheSerpents(player, quests); return true;
        default: return false;
    }
}
