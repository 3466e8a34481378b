// The authored story levels of data/: they load with the real loader, every exit leads somewhere the hero can
// walk from, and a fault in the data stops the start naming the level and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Actor.h"
#include "core/RecordLoader.h"
#include "map/CustomMapLoader.h"
#include "map/Map.h"
#include "map/MapMovementController.h"
#include "platform/Sprite.h"
#include "platform/TempFolder.h"

namespace {

// LUMINO_DATA_DIR comes from the build, so the tests read the data in place whatever folder they
// are started from.
const std::filesystem::path dataFolder = LUMINO_DATA_DIR;

// The records are loaded at the first call and then shared by the tests. If Load throws, the
// static stays unset and the next call tries again.
const RecordSet& Records() {
    static const RecordSet records = RecordSet::Load(dataFolder);
    return records;
}

// Levels are loaded after the records they refer to, because the call to Records() is an argument
// of Load. The const covers the lists but not the levels behind the shared pointers, so a test
// that changes a level works on its own copy.
const StoryLevels& Levels() {
    static const StoryLevels levels = StoryLevels::Load(dataFolder, Records());
    return levels;
}

// Builds the 10 by 10 grid and fills it with the level's 100 kinds, which gives SearchPath a map
// to search without opening a scene.
std::shared_ptr<Map> GridOf(const CustomMap& level) {
    auto map = std::make_shared<Map>();
    map->NewStoryMap(10, 10);
    map->CreateCustomMap(level.GetMapInt(), level.name);
    return map;
}

// Whether the hero can walk from one tile to another (or onto its side) on a level.
bool Walkable(const CustomMap& level, int from, int to) {
    auto map = GridOf(level);
    const MapMovementController walker;
    // Houses are walked by another list of tile kinds than the open country, so the same kind can
    // block on one level and not on another.
    const std::vector<int>& kinds = level.isHouse ? walker.insideMoveTiles : walker.moveTileTypes;
    std::vector<int> path;
    // SearchPath answers with the start tile when it finds no way. A start that is already the
    // goal would look the same, so that case is settled first.
    return from == to || MapMovementController::SearchPath(*map, from, to, kinds, false, path) != from;
}

// Looks at the tile's kind alone, not at whether a path leads there. The tile is used as an index
// unchecked and must lie from 0 to 99.
bool Passable(const CustomMap& level, int tile) {
    const MapMovementController walker;
    const auto& kinds = level.isHouse ? walker.insideMoveTiles : walker.moveTileTypes;
    const int kind = level.GetMapInt()[static_cast<size_t>(tile)];
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

TEST(StoryLevelsTest, EveryExitLeadsOntoAWalkableTileFromWhichTheNextLevelsExitsAreReached) {
    const StoryLevels& levels = Levels();
    ASSERT_GE(levels.storyMaps.size(), 26u) << "the levels the story names, 0 to 25";
    std::vector<std::shared_ptr<CustomMap>> all = levels.storyMaps;
    all.insert(all.end(), levels.houseMaps.begin(), levels.houseMaps.end());
    for (const auto& level : all) {
        SCOPED_TRACE(level->name);
        // The first entry point serves twice: as the tile on the level behind the first exit, and
        // as the place on this level for a hero who can't be put elsewhere. Both uses are tested,
        // so each level needs at least one entry.
        EXPECT_TRUE(Passable(*level, level->nextEntryPoints[0])) << "the level's own arrival tile";
        for (size_t i = 0; i < level->nextLevels.size(); ++i) {
            // The numbers in nextLevels index storyMaps, not the joined list. The house variants
            // are appended so that their own exits are tested too.
            const CustomMap& next = *levels.storyMaps[static_cast<size_t>(level->nextLevels[i])];
            const int entry = level->nextEntryPoints[i];
            EXPECT_TRUE(Passable(next, entry)) << "arrival tile " << entry << " on " << next.name;
            for (int exit : next.currExitPoints)
                EXPECT_TRUE(Walkable(next, entry, exit)) << next.name << ": from " << entry << " to exit " << exit;
        }
    }
}

TEST(StoryLevelsTest, TheFixedLevelsHaveTheRolesTheStoryGivesThem) {
    const StoryLevels& levels = Levels();
    const CustomMap& meadow = *levels.storyMaps[0];
    EXPECT_EQ(meadow.GetMapInt()[42], 42) << "the castle";
    // Tile 43 is one column right of the castle on 42, and leaving the castle puts the hero there.
    EXPECT_TRUE(Passable(meadow, 43)) << "a party leaving the castle arrives beside it";
    for (const auto& house : {levels.storyMaps[3], levels.houseMaps[0], levels.houseMaps[1]}) {
        EXPECT_TRUE(house->isHouse);
        EXPECT_TRUE(Passable(*house, 27)) << "a new game starts on tile 27 of the house";
    }
    EXPECT_NE(levels.houseMaps[0]->texture, levels.houseMaps[1]->texture);
    const std::vector<int> farm = levels.storyMaps[4]->GetMapInt();
    // Kind 0 is a dry plot and kind 1 a watered one, so both count as plots.
    EXPECT_EQ(std::count_if(farm.begin(), farm.end(), [](int k) { return k == 0 || k == 1; }), 16) << "sixteen plots";
    // Walking the exits from the house reaches every level.
    std::set<int> reached = {3};
    // A depth-first walk over the exits. A level is pushed only when the set takes it as new, so
    // levels that lead back to each other don't loop for ever. It follows level numbers only;
    // whether the tiles connect is the first test's concern.
    std::vector<int> todo = {3};
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        for (int next : levels.storyMaps[static_cast<size_t>(at)]->nextLevels)
            if (reached.insert(next).second) todo.push_back(next);
    }
    EXPECT_EQ(reached.size(), levels.storyMaps.size());
}

TEST(StoryLevelsTest, AFaultInTheLevelDataStopsTheStartNamingTheLevelAndTheField) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* message;
    };
    // Each entry spoils one thing in a fresh copy, and its message is the part of the error text
    // that must appear. In the short grid, for example, erase(0) leaves 99 kinds where 100 are
    // needed.
    const std::vector<Case> cases = {
        {"lists of two lengths", [](auto& d) { d["storyLevels"][1]["nextLevels"].push_back(2); },
         "record 1 (Old Meadow), field \"nextLevels\": currExitPoints, nextLevels and nextEntryPoints need one length"},
        {"a level that does not exist", [](auto& d) { d["storyLevels"][1]["nextLevels"][0] = 99; },
         "record 1 (Old Meadow), field \"nextLevels\": no level 99"},
        {"arrival on an exit", [](auto& d) { d["storyLevels"][1]["nextEntryPoints"][1] = 40; },
         "record 1 (Old Meadow), field \"nextEntryPoints\": tile 40 is an exit of"},
        {"encounters without monsters", [](auto& d) { d["storyLevels"][1]["levelMonsters"] = {1, 2}; },
         "record 1 (Old Meadow), field \"levelMonsters\": a level with encounter tiles (16, 104) needs three"},
        {"a kind without a picture", [](auto& d) { d["storyLevels"][3]["map"][11] = 500; },
         "record 3 (Hero's House), field \"map\": kind 500 has no picture in \"tiles_house_wood\""},
        {"a short grid", [](auto& d) { d["storyLevels"][2]["map"].erase(0); },
         "record 2 (RiverRun Fields), field \"map\": needs 100 kinds"},
        {"a misspelt field", [](auto& d) { d["storyLevels"][0]["chapterBlock"] = {0, 0, 0, 0}; },
         "record 0 (Castle Meadow), field \"chapterBlock\": not a field of this record"},
    };
    std::ifstream in(dataFolder / "story_levels.json");
    const nlohmann::json shipped = nlohmann::json::parse(in);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        nlohmann::json spoilt = shipped;
        c.spoil(spoilt);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(folder.path() / "story_levels.json") << spoilt.dump();
        try {
            StoryLevels::Load(folder.path(), Records());
            // Reached only if Load accepted the spoilt data. The failure isn't fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const RecordError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(StoryLevelsTest, AStoredLayoutOfTheWrongLengthFillsTheGridWithoutWritingPastIt) {
    struct Case {
        const char* layout;
        int tile0, tile1, tile99;
    };
    std::string full;
    // Makes 105 numbers, five more than the grid holds. Number k is k % 7, so tile 99 must read 99
    // % 7 = 1.
    for (int k = 0; k < 105; ++k) full += std::to_string(k % 7) + ",";
    for (auto [layout, tile0, tile1, tile99] :
         {Case{"5,20", 5, 20, 0}, Case{"x,5", 0, 5, 0}, Case{"", 0, 0, 0}, Case{full.c_str(), 0, 1, 99 % 7}}) {
        // A copy, because the layout set below would otherwise stay on the level that the other
        // tests share.
        CustomMap level = *Levels().storyMaps[3];
        level.SetCurrDecoLayout(layout);
        const std::vector<int> kinds = level.GetMapInt();
        // Fatal on purpose: reading tile 99 of a shorter list would run past its end.
        ASSERT_EQ(kinds.size(), 100u) << layout;
        EXPECT_EQ(kinds[0], tile0) << layout;
        EXPECT_EQ(kinds[1], tile1) << layout;
        EXPECT_EQ(kinds[99], tile99) << layout;
    }
}

// A battle on the map opens with one of the first two monsters of its level and may bring the third beside it: a
// monster that a main quest counts must stand on some level, and each quest that counts kills must have one of
// its monsters where a battle opens with it, or the count crawls.
TEST(StoryLevelsTest, EveryMonsterAMainQuestCountsIsMetOnTheMap) {
    std::map<int, bool> opensABattle;  // by quest: one of its monsters opens battles somewhere
    for (const auto& monster : Records().storyMonsters) {
        // A negative index marks a monster that no main quest counts.
        if (monster->questKillIndex < 0) continue;
        bool met = false, opens = false;
        for (const auto& level : Levels().storyMaps)
            for (size_t at = 0; at < level->levelMonsters.size(); ++at)
                if (level->levelMonsters[at]->id == monster->id) {
                    met = true;
                    // Places 0 and 1 open battles, and place 2 only joins them. A monster found
                    // only in third place is therefore met but opens nothing.
                    opens = opens || at < 2;
                }
        EXPECT_TRUE(met) << "story monster " << monster->id << " of quest " << monster->questKillIndex;
        // Several monsters can share a quest, and one that opens battles is enough. A new quest
        // starts at false, and a later monster can't undo an earlier true.
        opensABattle[monster->questKillIndex] = opensABattle[monster->questKillIndex] || opens;
    }
    for (const auto& [quest, opens] : opensABattle) EXPECT_TRUE(opens) << "quest " << quest;
}
