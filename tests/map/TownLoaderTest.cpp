// The towns and stage series of data/: they load onto their levels, and a fault stops the start naming the
// file, the record and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/RecordLoader.h"
#include "core/RecordReader.h"
#include "map/CustomMapLoader.h"
#include "map/MapMode.h"
#include "platform/TempFolder.h"

namespace {

// Both tests read the real data folder named by the build. The fault test also copies from it, so
// its spoiled documents differ from the shipped ones in a single place.
const std::filesystem::path dataFolder = LUMINO_DATA_DIR;

// The set is read on the first call and then shared by both tests. StoryLevels::Load takes it as a
// separate argument, which lets the fault test point the loader at another folder and still use
// these records.
const RecordSet& Records() {
    static const RecordSet records = RecordSet::Load(dataFolder);
    return records;
}

nlohmann::json Read(const char* name) {
    std::ifstream in(dataFolder / name);
    return nlohmann::json::parse(in);
}

TEST(TownLoaderTest, EveryTownStandsOnItsLevelAndEverySpotHasStagesAndRewards) {
    const StoryLevels levels = StoryLevels::Load(dataFolder, Records());
    // An assertion, because the loop below indexes the list up to 2 and must not run on a shorter
    // one.
    ASSERT_EQ(levels.towns.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        const Town& town = *levels.towns[static_cast<size_t>(id)];
        EXPECT_EQ(town.townID, id);
        EXPECT_FALSE(town.GetCollectItemArray().empty()) << town.townName;
    }
    // Addresses are compared, not contents: story level 2 and the town list must refer to one and
    // the same town object, or a change made through one would not show through the other.
    EXPECT_EQ(&levels.storyMaps[2]->townObject, levels.towns[0]);
    for (const auto& [level, spot] : levels.stageSpots) {
        EXPECT_GE(spot->repeatItems.size(), 3u) << spot->nickName;
        EXPECT_EQ(spot->storyDialogues.size(), 2u) << spot->nickName;
        EXPECT_EQ(spot->storyDialogues_German.size(), 2u) << spot->nickName;
    }
}

TEST(TownLoaderTest, AFaultInTheTownsOrStageSeriesNamesTheFileRecordAndField) {
    // A case edits the parsed document in place. The message is searched for as a fragment, so
    // some cases leave out the file name and start at the record or the field.
    struct Case {
        const char* what;
        const char* file;
        std::function<void(nlohmann::json&)> spoil;
        const char* message;
    };
    // Each edit leaves the rest of its document valid, so the fault meant is the one reported.
    // Erasing the last town, for example, keeps ids 0 and 1 in order, and the fault surfaces
    // later, at the story level that refers to town 2.
    const std::vector<Case> cases = {
        {"towns out of order", "towns.json", [](auto& d) { d["towns"][0]["townID"] = 1; },
         "towns.json, towns record 0 (RiverRun), field \"townID\": towns are listed in id order from 0"},
        {"no quest levels", "towns.json", [](auto& d) { d["towns"][0]["mapsToDecideQuest"] = nlohmann::json::array(); },
         "towns.json, towns record 0 (RiverRun), field \"mapsToDecideQuest\": the levels list no monster"},
        {"a level that does not exist", "towns.json", [](auto& d) { d["towns"][1]["mapsToDecideQuest"][0] = 99; },
         "field \"mapsToDecideQuest\": no story level 99"},
        {"a missing town", "towns.json", [](auto& d) { d["towns"].erase(2); },
         "storyLevels record 16, field \"townID\": no town 2 in towns.json"},
        {"two repeat rewards", "stage_series.json", [](auto& d) { d["stageSeries"][0]["repeatItems"] = {5, 6}; },
         "stage_series.json, stageSeries record 0 (Goblin Camp), field \"repeatItems\": needs at least three"},
        {"an empty stage", "stage_series.json", [](auto& d) { d["stageSeries"][1]["levelMonsters"][0] = {-1, -1, -1}; },
         "record 1 (Wolf Den), field \"levelMonsters\": a stage needs at least one monster"},
        {"an unknown speaker", "stage_series.json", [](auto& d) { d["stageSeries"][2]["storySpeakers"][0] = "dragon"; },
         "record 2 (Monastery), field \"storySpeakers\": a speaker is guide, villager or hero<id>, not \"dragon\""},
        {"a misspelt field", "stage_series.json", [](auto& d) { d["stageSeries"][0]["spawntile"] = 3; },
         "field \"spawntile\": not a field of this record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // All three documents are written for each case, spoiled or not, since the loader is given
        // this folder in place of the real one.
        for (const char* name : {"story_levels.json", "towns.json", "stage_series.json"}) {
            nlohmann::json document = Read(name);
            // The std::string makes this a comparison of characters; two const char pointers would
            // be compared by address.
            if (std::string(name) == c.file) c.spoil(document);
            // The stream is a temporary that closes at the end of the statement, so the text is on
            // disk before the loader opens the file.
            std::ofstream(folder.path() / name) << document.dump();
        }
        try {
            StoryLevels::Load(folder.path(), Records());
            // Reached when the load returns normally, which means the fault went unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const RecordError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
