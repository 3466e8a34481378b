/*
 * Fills the towns that live on the story levels and builds the stage-series spots, checking each
 * record while it is read. The story levels must already hold their monsters and town ids, and the
 * record set its items, heroes and story monsters, because indices in both files are checked
 * against them. Towns are matched to levels by id and published as plain pointers into those
 * levels. Each spot is built on its own and joins the list with its level index once its record
 * has passed. The checks rely on a failure leaving the function, since the lines after them use
 * the index at once.
 */
#include "map/TownLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/Actor.h"
#include "core/RecordLoader.h"
#include "core/RecordReader.h"
#include "map/CustomMapLoader.h"
#include "map/MapMode.h"
#include "map/Town.h"
#include "platform/Sprite.h"
#include "text/Language.h"

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The least number of repeat rewards a stage series may list; more are accepted and kept.
constexpr int repeatRewards = 3;

// Returns the one list a file may hold. The object test comes before the key tests, and the size
// test turns down a file with a second top-level key beside the list.
Json ReadFile(const fs::path& folder, const char* name, const char* list) {
    std::ifstream in(folder / name);
    if (!in) throw RecordError(std::string(name) + ": cannot be read (looked for " + (folder / name).string() + ")");
    std::stringstream text;
    text << in.rdbuf();
    Json document = ParseRecordFile(text.str(), name);
    if (!document.is_object() || !document.contains(list) || !document[list].is_array() || document.size() != 1)
        throw RecordError(std::string(name) + ": holds only the list \"" + list + "\"");
    return document[list];
}

// Builds the place named in error messages, such as "towns.json, towns record 2 (Name)". It runs
// before the record is checked, so the name is added only when the record is an object and the
// field is really a string.
std::string Where(const char* file, const char* list, size_t k, const Json& record, const char* nameField) {
    std::string where = std::string(file) + ", " + list + " record " + std::to_string(k);
    if (record.is_object() && record.contains(nameField) && record[nameField].is_string())
        where += " (" + record[nameField].get<std::string>() + ")";
    return where;
}

// Turns a level index from a record into a pointer that the story levels keep owning. The range
// test must come first, as the index is used without a further check.
const CustomMap* Level(RecordReader& reader, const StoryLevels& levels, const char* field, int index) {
    if (index < 0 || index >= static_cast<int>(levels.storyMaps.size()))
        reader.Fail(field, "no story level " + std::to_string(index));
    return levels.storyMaps[static_cast<size_t>(index)].get();
}

void ReadTowns(const fs::path& folder, StoryLevels& levels) {
    const Json list = ReadFile(folder, "towns.json", "towns");
    // Sized up front so that a town's place in the list equals its id; each entry is filled once
    // its record has been read.
    levels.towns.assign(list.size(), nullptr);
    for (size_t k = 0; k < list.size(); ++k) {
        RecordReader reader(list[k], Where("towns.json", "towns", k, list[k], "townName"));
        int id = -1;
        reader.Get("townID", id);
        // Record 0 must have id 0, record 1 id 1 and so on. This lets other code use a town id
        // directly as an index, and it also rules out gaps and duplicates.
        if (id != static_cast<int>(k)) reader.Fail("townID", "towns are listed in id order from 0");
        // The town lives on the one level whose town tiles open it.
        Town* town = nullptr;
        // The scan goes on after a match so that a second level with the same id is noticed. The
        // pointer leads into the level itself, so it is valid only as long as that level exists.
        for (const auto& level : levels.storyMaps)
            if (level->townObject.townID == id) {
                if (town) reader.Fail("townID", "more than one level holds town " + std::to_string(id));
                town = &level->townObject;
            }
        if (!town) reader.Fail("townID", "no story level holds town " + std::to_string(id));
        reader.Get("townName", town->townName);
        std::vector<int> maps;
        reader.Get("mapsToDecideQuest", maps);
        town->mapsToDecideQuest.clear();
        for (int index : maps) town->mapsToDecideQuest.push_back(Level(reader, levels, "mapsToDecideQuest", index));
        // These two checks use the same candidate lists as the quest roll, so a loaded town can be
        // given either kind of quest. They must follow the filling of the quest levels above.
        if (town->GetMonsterKillArray().empty()) reader.Fail("mapsToDecideQuest", "the levels list no monster");
        if (town->GetCollectItemArray().empty())
            reader.Fail("mapsToDecideQuest", "no monster of the levels drops an item");
        reader.Get("taxAmount", town->taxAmount);
        reader.Get("questNumTownAvailable", town->questNumTownAvailable);
        reader.CheckAllRead();
        levels.towns[k] = town;
    }
    // The opposite direction: a level may not name a town that the file lacks. The size is cast to
    // int so that -1, a level without a town, compares as less and passes; with 3 towns, ids up to
    // 2 pass and 3 fails.
    for (size_t m = 0; m < levels.storyMaps.size(); ++m) {
        const int id = levels.storyMaps[m]->townObject.townID;
        if (id >= static_cast<int>(levels.towns.size()))
            throw RecordError("story_levels.json, storyLevels record " + std::to_string(m) + ", field \"townID\": no town " +
                              std::to_string(id) + " in towns.json");
    }
}

// The lines of one language with their speakers' faces and names in that language.
std::vector<Dialogue> Spoken(RecordReader& reader, const std::vector<std::string>& speakers,
                             const std::vector<std::string>& lines, int language, const RecordSet& records) {
    // Pairs line k with speaker k, so the caller must have made sure that there are at least as
    // many speakers as lines.
    std::vector<Dialogue> spoken;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& who = speakers[k];
        // Speaker names are read from entries 0 to 3 only; language indices 4 and 5 use entry 3.
        const auto lang = static_cast<size_t>(std::min(language, 3));
        if (who == "guide") spoken.emplace_back("face_lumino", Language::Lumino[lang], lines[k]);
        else if (who == "villager") spoken.emplace_back("face_villager", Language::Villager[lang], lines[k]);
        else if (who.rfind("hero", 0) == 0) {
            // Stays -1 when no number follows the word, as in "hero" or "herox", so that the range
            // test below reports it like an unknown id. For "hero12" the text after the fourth
            // letter gives 12.
            int id = -1;
            try {
                id = std::stoi(who.substr(4));
            } catch (const std::exception&) {
            }
            if (id < 0 || id >= static_cast<int>(records.heroes.size()))
                reader.Fail("storySpeakers", "no hero \"" + who + "\"");
            const Actor& hero = *records.heroes[static_cast<size_t>(id)];
            spoken.emplace_back(hero.GetHeroFace(), hero.actorName[lang], lines[k]);
        } else {
            reader.Fail("storySpeakers", "a speaker is guide, villager or hero<id>, not \"" + who + "\"");
        }
    }
    return spoken;
}

// One speaker list serves all the languages. A language may have fewer lines than there are
// speakers, or none at all, and then its dialogue is shorter or empty.
void ReadDialogues(RecordReader& reader, MapMode& spot, const RecordSet& records) {
    std::vector<std::string> speakers;
    reader.Opt("storySpeakers", speakers);
    // The order matters: the position in this table is passed on as the language index that picks
    // the speakers' names.
    const std::pair<const char*, std::vector<Dialogue>*> lists[] = {
        {"storyEnglish", &spot.storyDialogues},     {"storyJapanese", &spot.storyDialogues_Japan},
        {"storyKorean", &spot.storyDialogues_Korean}, {"storyGerman", &spot.storyDialogues_German},
        {"storyRussian", &spot.storyDialogues_Russian}, {"storyFrench", &spot.storyDialogues_French}};
    for (size_t lang = 0; lang < std::size(lists); ++lang) {
        std::vector<std::string> lines;
        reader.Opt(lists[lang].first, lines);
        // Must come before the lines are paired, which indexes the speakers without a check of its
        // own.
        if (lines.size() > speakers.size())
            reader.Fail(lists[lang].first, "has more lines than storySpeakers names speakers");
        *lists[lang].second = Spoken(reader, speakers, lines, static_cast<int>(lang), records);
    }
}

// The ground names a record may use; a name outside this table is reported as a fault.
const std::vector<std::pair<const char*, CustomMap::landTypes>> landNames = {
    {"Grass", CustomMap::landTypes::Grass},   {"Gravel", CustomMap::landTypes::Gravel},
    {"Desert", CustomMap::landTypes::Desert}, {"Snow", CustomMap::landTypes::Snow},
    {"Boat", CustomMap::landTypes::Boat},     {"CobbleStone", CustomMap::landTypes::CobbleStone},
    {"Forest", CustomMap::landTypes::Forest}, {"DarkForest", CustomMap::landTypes::DarkForest}};

void ReadStageSeries(const fs::path& folder, const RecordSet& records, StoryLevels& levels, bool checkPictures) {
    const Json list = ReadFile(folder, "stage_series.json", "stageSeries");
    // Counts the spots already read for each level, to hold the limit of ten.
    std::vector<int> perLevel(levels.storyMaps.size(), 0);
    for (size_t k = 0; k < list.size(); ++k) {
        RecordReader reader(list[k], Where("stage_series.json", "stageSeries", k, list[k], "nickName"));
        auto spot = std::make_shared<MapMode>();
        int level = -1;
        reader.Get("level", level);
        // Called for its range check alone; the count below indexes by this level.
        Level(reader, levels, "level", level);
        // The count is raised before the test, so the tenth spot of a level passes and the
        // eleventh fails.
        if (++perLevel[static_cast<size_t>(level)] > 10)
            reader.Fail("level", "a story level holds at most 10 stage series");
        reader.Get("nickName", spot->nickName);
        reader.Get("modeSprite", spot->modeSprite);
        // Only the set part of the picture name is looked up. A caller can turn this test off, and
        // then the name is stored unchecked.
        if (checkPictures && !SpriteSets::Exists(SplitPicture(spot->modeSprite).first))
            reader.Fail("modeSprite", "no sprite set \"" + spot->modeSprite + "\"");
        reader.Get("spawnTile", spot->spawnTile);
        // Tiles are numbered 0 to 99.
        if (spot->spawnTile < 0 || spot->spawnTile >= 100) reader.Fail("spawnTile", "off the level's grid");
        reader.Get("monLevelForRepeat", spot->monLevelForRepeat);
        reader.Get("defModeUnlockId", spot->defModeUnlockId);
        std::vector<int> rewards;
        reader.Get("repeatItems", rewards);
        if (rewards.size() < repeatRewards) reader.Fail("repeatItems", "needs at least three repeat rewards");
        for (int id : rewards) {
            if (id < 0 || id >= static_cast<int>(records.items.size()))
                reader.Fail("repeatItems", "no item " + std::to_string(id));
            spot->repeatItems.push_back(records.items[static_cast<size_t>(id)]);
        }
        reader.Opt("removeAfterComplete", spot->removeAfterComplete);
        reader.Opt("useLevelAlgo", spot->useLevelAlgo);
        reader.Get("levelMonsters", spot->levelMonsters);
        if (spot->levelMonsters.empty()) reader.Fail("levelMonsters", "needs at least one stage");
        // A stage is three monster slots, where a negative entry is an empty one. So 4, -1, -1 is
        // a stage with one fighter, while three negative entries are refused.
        for (const Vec3& stage : spot->levelMonsters) {
            int fighters = 0;
            for (float entry : {stage.x, stage.y, stage.z}) {
                if (entry < 0.f) continue;
                ++fighters;
                if (entry >= static_cast<float>(records.storyMonsters.size()))
                    reader.Fail("levelMonsters", "no story monster " + std::to_string(static_cast<int>(entry)));
            }
            if (fighters == 0) reader.Fail("levelMonsters", "a stage needs at least one monster");
        }
        reader.Opt("questIndex", spot->questIndex);
        reader.Get("questReadyToEnter", spot->questReadyToEnter);
        ReadDialogues(reader, *spot, records);
        // The ground used when the record names none; it goes through the same lookup as a given
        // name.
        std::string land = "Grass";
        reader.Opt("landType", land);
        const auto named = std::find_if(landNames.begin(), landNames.end(), [&](const auto& n) { return land == n.first; });
        if (named == landNames.end()) reader.Fail("landType", "no ground \"" + land + "\"");
        spot->landType = named->second;
        std::vector<int> decos;
        reader.Opt("decoTypes", decos);
        // InBuilding is the highest backdrop value accepted, so a kind added after it would be
        // refused until this bound moves.
        for (int deco : decos) {
            if (deco < 0 || deco > static_cast<int>(CustomMap::decoTypes::InBuilding))
                reader.Fail("decoTypes", "no backdrop " + std::to_string(deco));
            spot->decoTypes.push_back(static_cast<CustomMap::decoTypes>(deco));
        }
        reader.CheckAllRead();
        // Spots are kept in record order, each with the index of its level.
        levels.stageSpots.emplace_back(level, spot);
    }
}

}  // namespace

// Run this after the story levels and the record set are loaded. The first fault ends the load,
// and towns read before it have already been changed.
void LoadTownsAndStageSeries(const fs::path& folder, const RecordSet& records, StoryLevels& levels,
                             bool checkPictures) {
    ReadTowns(folder, levels);
    ReadStageSeries(folder, records, levels, checkPictures);
}
