/*
 * Checks the defence records in two ways. The first group builds small levels and kingdoms in
 * memory and tests the sums, lists and lookups they offer. The second loads the game's data folder
 * and holds it to the sizes and tiles that other code and tests count on, then damages a fresh
 * copy of the document one fault at a time and expects an error naming the place. The item and
 * monster records the loader needs are read once and shared by these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/Actor.h"
#include "core/Item.h"
#include "core/RecordLoader.h"
#include "defence/CustomDefMap.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceRecords.h"
#include "map/Map.h"

namespace {
using Json = nlohmann::json;
const std::filesystem::path dataFolder = LUMINO_DATA_DIR;

// Loaded at the first call and not at program start, so a failure to load appears inside the test
// that asked for it. Later calls share the same set, which is const.
const RecordSet& Pack() {
    static const RecordSet pack = RecordSet::Load(dataFolder);
    return pack;
}

// Parses the file anew at each call, so a caller may damage its document without spoiling the next
// one. An unreadable file makes parse throw.
Json ContentDocument() {
    std::ifstream in(dataFolder / DefenceRecords::fileName);
    return Json::parse(in);
}

// Each call makes a separate enemy and actor, even for a name used before. Only the first of the
// four name entries is filled.
std::shared_ptr<DefenceEnemy> Enemy(const std::string& name, bool flies = false, int level = 1) {
    auto enemy = std::make_shared<DefenceEnemy>();
    enemy->enemyActor = std::make_shared<Actor>();
    enemy->enemyActor->actorName = {name, "", "", ""};
    enemy->enemyActor->level = level;
    enemy->canFly = flies;
    return enemy;
}

// Takes the pointer by value: passing one enemy to several waves lets them share the same template
// and its actor.
DefenceWave Wave(std::shared_ptr<DefenceEnemy> enemy, int count) {
    DefenceWave wave;
    wave.defEnemy = std::move(enemy);
    wave.totalEnemies = count;
    return wave;
}

}  // namespace

TEST(DefenceRecords, AnEnemySentByThreeWavesIsListedOnceWithAllItsCopiesAgainAndAgain) {
    const auto rat = Enemy("Rat"), boar = Enemy("Boar");
    Def_Levels level;
    level.defWaves = {Wave(rat, 4), Wave(boar, 2), Wave(rat, 5), Wave(rat, 6)};
    // The count is stored in the template's own actor, so a second call finds the first one's
    // total there. It must start over: 4 + 5 + 6 is 15 again, not 30.
    for (int call = 0; call < 2; ++call) {
        const auto kinds = level.GetDefMonsterList(0, 0);
        ASSERT_EQ(kinds.size(), 2u);
        // Kinds stand in the order of their first wave, and the entry is the template's actor
        // itself, not a clone.
        EXPECT_EQ(kinds[0], rat->enemyActor);
        EXPECT_EQ(kinds[0]->def_level, 15) << "call " << call;
        EXPECT_EQ(kinds[1]->def_level, 2);
    }
}

// Kinds are told apart by name and not by pointer. The second goblin's 4 are added to the first
// one's 3, and only the first actor is listed.
TEST(DefenceRecords, TwoTemplatesOfOneNameCountAsTheFirstOnesEnemy) {
    const auto first = Enemy("Goblin"), second = Enemy("Goblin");
    Def_Levels level;
    level.defWaves = {Wave(first, 3), Wave(second, 4)};
    const auto kinds = level.GetDefMonsterList(0, 0);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0], first->enemyActor);
    EXPECT_EQ(kinds[0]->def_level, 7);
}

TEST(DefenceRecords, PowerFlyersAndSecondaryRaidItems) {
    const auto walker = Enemy("Rat", false, 3), flyer = Enemy("Bat", true, 5);
    Def_Levels level;
    level.defWaves = {Wave(walker, 2), Wave(walker, 1)};
    // Power counts copies: waves of 2 and 1 give three times the power of one walker.
    EXPECT_EQ(level.GetTotalMapPower(), 3 * walker->enemyActor->GetPower());
    EXPECT_FALSE(level.HasFlyingUnit());
    // A wave of no enemies is enough to make the level count as having a flyer, because the wave's
    // kind is looked at and not its size.
    level.defWaves.push_back(Wave(flyer, 0));
    EXPECT_TRUE(level.HasFlyingUnit());
    for (int i = 0; i < 5; ++i) level.defItems.push_back(std::make_shared<Item>());
    // Leaves out index 3 only; the items after it keep their order, giving 0, 1, 2, 4.
    level.raidItemNum = 3;
    EXPECT_EQ(level.GetNonMainRaidItemItems(),
              (std::vector{level.defItems[0], level.defItems[1], level.defItems[2], level.defItems[4]}));
}

TEST(DefenceRecords, StarTotalsAndTheLastLevelBeaten) {
    struct Case {
        std::vector<int> stars;
        float earned, possible;
        bool lastBeat;
    };
    // The possible total is three a level, so four levels give 12. In the first case a level
    // without stars lies before the last and does not matter, since only the last level decides.
    // No levels means 0 of 0 and not beaten.
    for (const Case& c : {Case{{3, 1, 0, 2}, 6, 12, true}, Case{{3, 3, 0}, 6, 9, false}, Case{{0, 0, 1}, 1, 9, true},
                          Case{{}, 0, 0, false}}) {
        CustomDefMap kingdom;
        for (int s : c.stars) kingdom.defLevels.emplace_back().stars = s;
        EXPECT_EQ(kingdom.GetTotalStarAmount().x, c.earned);
        EXPECT_EQ(kingdom.GetTotalStarAmount().y, c.possible);
        EXPECT_EQ(kingdom.IsLastLevelBeat(), c.lastBeat) << c.earned;
    }
}

TEST(DefenceRecords, SpawnGapIsTheWaveTimeOverItsEnemiesAndZeroForAnEmptyWave) {
    DefenceWave wave;
    wave.waveTotalTime = 12.f;
    wave.totalEnemies = 8;
    EXPECT_FLOAT_EQ(wave.GetEnemySpawnTime(), 1.5f);
    // Without enemies the gap must be a plain 0 instead of a division by zero.
    wave.totalEnemies = 0;
    EXPECT_EQ(wave.GetEnemySpawnTime(), 0.f);
}

TEST(DefenceRecords, GridFlattensByRowsAndTheFlyPathFindsItsTiles) {
    CustomDefMap kingdom;
    kingdom.mapRows = {{1, 2}, {3, 4}};
    EXPECT_EQ(kingdom.GetMapInt(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(CustomDefMap::mapDataToList({5, 6}), (std::vector<int>{5, 6}));
    Map map;
    map.NewStoryMap(2, 2);
    // A map of 2 by 2 has four tiles. Number 9 matches none and is dropped, while the others keep
    // the order of the route, not that of the map.
    kingdom.flyPath = {3, 1, 9};
    const auto tiles = kingdom.GetFlyPathInTiles(map);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->id, 3);
    EXPECT_EQ(tiles[1]->id, 1);
}

TEST(DefenceContent, EveryKingdomLoadsWithItsGridRouteAndLevels) {
    const DefenceRecords content = DefenceRecords::Load(dataFolder, Pack());
    ASSERT_GE(content.kingdoms.size(), 8u);
    for (size_t k = 0; k < content.kingdoms.size(); ++k) {
        const CustomDefMap& kingdom = content.kingdoms[k];
        // The content has two grid heights: kingdoms 0 to 3 have 10 rows, those from 4 on have 15.
        EXPECT_EQ(kingdom.mapRows.size(), k < 4 ? 10u : 15u) << k;
        EXPECT_FALSE(kingdom.defLevels.empty()) << k;
        for (const Def_Levels& level : kingdom.defLevels) {
            // A route for flyers is demanded only of kingdoms where some level sends one.
            if (level.HasFlyingUnit()) {
                EXPECT_FALSE(kingdom.flyPath.empty()) << k;
            }
        }
    }
    EXPECT_GE(content.kingdoms[5].defLevels.size(), 7u);
    // A win on the fifth level of kingdoms 0 and 1 moves main quests 36 and 37 on.
    EXPECT_GE(content.kingdoms[0].defLevels.size(), 5u);
    EXPECT_GE(content.kingdoms[1].defLevels.size(), 5u);
    // The first tutorial match stands its heroes on tiles 46, 53 and 23 of kingdom 0.
    const std::vector<int> grid = content.kingdoms[0].GetMapInt();
    // Tile numbers index the grid flattened row by row, and only these three cell values are
    // accepted under a hero.
    for (int tile : {46, 53, 23}) EXPECT_TRUE(grid[tile] == 25 || grid[tile] == 88 || grid[tile] == 90) << tile;
    // Quest numbers are matched to kingdoms by position, so the two lists must be equally long.
    EXPECT_EQ(content.unlockQuestNums.size(), content.kingdoms.size());
}

TEST(DefenceContent, AContentFaultStopsWithTheKingdomAndTheField) {
    // One fault: a label for failure output, the edit that causes it, and the part of the error
    // text that must name its place.
    struct Case {
        const char* fault;
        std::function<void(Json&)> breakIt;
        const char* message;
    };
    // The field named is where the check fails, which need not be where the edit was made: a cut
    // road is reported at "endTile", and a first level without waves at "levels".
    const std::vector<Case> cases = {
        {"road cut", [](Json& d) { d["kingdoms"][0]["grid"][2][2] = 16; }, "kingdom 0, field \"endTile\""},
        {"short grid", [](Json& d) { d["kingdoms"][4]["grid"].erase(0); }, "kingdom 4, field \"grid\""},
        {"flyers, no route", [](Json& d) { d["kingdoms"][3].erase("flyPath"); }, "kingdom 3, field \"flyPath\""},
        {"unknown enemy", [](Json& d) { d["kingdoms"][1]["levels"][0]["waves"][0]["enemy"] = 99; },
         "kingdom 1, level 0, wave 0, field \"enemy\""},
        {"raid item outside", [](Json& d) { d["kingdoms"][2]["levels"][1]["raidItemNum"] = 7; },
         "kingdom 2, level 1, field \"raidItemNum\""},
        {"no levels", [](Json& d) { d["kingdoms"][6]["levels"] = Json::array(); }, "kingdom 6, field \"levels\""},
        {"no first wave", [](Json& d) { d["kingdoms"][7]["levels"][0]["waves"] = Json::array(); },
         "kingdom 7, field \"levels\""},
        {"tile off grid", [](Json& d) { d["kingdoms"][0]["startTile"] = 100; }, "kingdom 0, field \"startTile\""},
        {"misspelt field", [](Json& d) { d["kingdoms"][5]["heroAllowed"] = 3; }, "kingdom 5"},
        {"kingdom no object", [](Json& d) { d["kingdoms"][2] = 5; }, "kingdom 2: a record must be a JSON object"},
        {"level no object", [](Json& d) { d["kingdoms"][1]["levels"][0] = "x"; },
         "kingdom 1, level 0: a record must be a JSON object"},
        {"wave no object", [](Json& d) { d["kingdoms"][1]["levels"][0]["waves"][0] = Json::array(); },
         "kingdom 1, level 0, wave 0: a record must be a JSON object"},
        {"texture name too long", [](Json& d) { d["kingdoms"][0]["texture"] = std::string(5000, 'a'); },
         "kingdom 0, field \"texture\""},
    };
    for (const Case& c : cases) {
        // A fresh document for each case, so that an error can come only from the fault just made.
        Json document = ContentDocument();
        c.breakIt(document);
        try {
            // Must throw. If it returns, the failure is recorded with the label and the remaining
            // cases still run.
            DefenceRecords::Read(document, "defence.json", Pack());
            ADD_FAILURE() << c.fault << ": loaded";
        } catch (const RecordError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.fault << ": " << error.what();
        }
    }
}
