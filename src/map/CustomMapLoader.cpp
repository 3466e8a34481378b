/*
 * Builds the story levels from their JSON document and stops with an error at the first fault.
 * LevelReader turns each record into a CustomMap and checks what can be judged from that record
 * alone. Only when both lists are read does StoryLevels::Load check the links between levels and,
 * on request, the pictures. The map enemies, towns and stage series are loaded last, on top of the
 * finished level lists.
 */
#include "map/CustomMapLoader.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Actor.h"
#include "core/RecordLoader.h"
#include "map/MapSummonLoader.h"
#include "map/TownLoader.h"
#include "platform/Sprite.h"

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* levelFile = "story_levels.json";
constexpr int tilesPerLevel = 100;
// The kinds that roll random encounters and that open a town.
constexpr std::initializer_list<int> encounterKinds = {16, 104}, townKinds = {19, 23};
constexpr int encounterMonsters = 3;
constexpr int houseLevel = 3;

const std::vector<std::pair<const char*, CustomMap::landTypes>> landNames = {
    {"Grass", CustomMap::landTypes::Grass},   {"Gravel", CustomMap::landTypes::Gravel},
    {"Desert", CustomMap::landTypes::Desert}, {"Snow", CustomMap::landTypes::Snow},
    {"Boat", CustomMap::landTypes::Boat},     {"CobbleStone", CustomMap::landTypes::CobbleStone},
    {"Forest", CustomMap::landTypes::Forest}, {"DarkForest", CustomMap::landTypes::DarkForest}};
const std::vector<std::pair<const char*, CustomMap::decoTypes>> decoNames = {
    {"Clouds", CustomMap::decoTypes::Clouds}, {"Trees", CustomMap::decoTypes::Trees},
    {"Mountains", CustomMap::decoTypes::Mountains}, {"Forest", CustomMap::decoTypes::Forest},
    {"Cave", CustomMap::decoTypes::Cave}, {"House", CustomMap::decoTypes::House},
    {"InBuilding", CustomMap::decoTypes::InBuilding}};

// Searches the table for the exact text. An unknown name ends in reader.Fail, which must not
// return, as no value follows it; the message lists every accepted name.
template <class E>
E Named(RecordReader& reader, const char* field, const std::string& name,
        const std::vector<std::pair<const char*, E>>& names) {
    for (const auto& [text, value] : names)
        if (name == text) return value;
    std::string known;
    for (const auto& [text, value] : names) known += (known.empty() ? "" : ", ") + std::string(text);
    reader.Fail(field, "expected one of " + known + ", got \"" + name + "\"");
}

bool Any(const CustomMap& level, std::initializer_list<int> kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [&](int kind) { return level.HasKind(kind); });
}

// A level together with the text that locates its record, kept so that checks made after reading
// can still say where a fault is.
struct Entry {
    std::shared_ptr<CustomMap> level;
    std::string where;
};

// Holds the records by reference, so they must outlive the reader.
class LevelReader {
public:
    LevelReader(const RecordSet& records) : records(records) {}

    Entry Read(const Json& record, const std::string& where) {
        RecordReader reader(record, where);
        auto level = std::make_shared<CustomMap>();
        CustomMap& l = *level;
        reader.Get("name", l.name);
        std::vector<int> kinds;
        reader.Get("map", kinds);
        // The count is settled before the rows are cut, since the slices below would otherwise run
        // past the end of the list.
        if (kinds.size() != tilesPerLevel)
            reader.Fail("map", "needs 100 kinds, 10 rows of 10 (got " + std::to_string(kinds.size()) + ")");
        // Only the lower bound can be judged here. The upper one depends on the number of pictures
        // and is left to CheckSheet.
        if (std::any_of(kinds.begin(), kinds.end(), [](int k) { return k < -1; }))
            reader.Fail("map", "kinds are -1 (no tile) or more");
        // Replaces the grid's default 15 empty rows with 10.
        l.map.rows.assign(tilesPerLevel / CustomMap::columns, {});
        // Row 3 takes the kinds 30 to 39.
        for (size_t r = 0; r < l.map.rows.size(); ++r)
            l.map.rows[r].row.assign(kinds.begin() + static_cast<long>(r * CustomMap::columns),
                                     kinds.begin() + static_cast<long>((r + 1) * CustomMap::columns));
        reader.Opt("zoomMap", l.zoomMap);
        reader.Opt("darken", l.darken);
        reader.Opt("pitchBlack", l.pitchBlack);
        reader.Opt("isHouse", l.isHouse);
        reader.Get("currExitPoints", l.currExitPoints);
        reader.Get("nextLevels", l.nextLevels);
        reader.Get("nextEntryPoints", l.nextEntryPoints);
        // Must come after the grid is filled, because it looks for encounter tiles to decide
        // whether monsters are required.
        ReadMonsters(reader, l);
        // The preset name goes through the same lookup as a given one, so a record that leaves the
        // field out gets Grass.
        std::string land = "Grass";
        reader.Opt("battleLandType", land);
        l.battleLandType = Named(reader, "battleLandType", land, landNames);
        std::vector<std::string> decos;
        reader.Opt("battleDecoTypes", decos);
        for (const std::string& deco : decos) l.battleDecoTypes.push_back(Named(reader, "battleDecoTypes", deco, decoNames));
        reader.Get("chapter", l.chapter);
        reader.Opt("chapterBlocks", l.chapterBlocks);
        ReadCatches(reader, l);
        reader.Opt("townID", l.townObject.townID);
        reader.Opt("spawnPlayerNextTileDir", l.townObject.spawnPlayerNextTileDir);
        reader.Get("texture", l.texture);
        reader.Opt("decos", l.decos);
        reader.CheckAllRead();
        // Runs once all the lists are filled, as it compares them with each other and with the
        // tiles.
        CheckOwnFields(reader, l);
        return {level, where};
    }

private:
    void ReadMonsters(RecordReader& reader, CustomMap& level) const {
        std::vector<int> ids;
        reader.Opt("levelMonsters", ids);
        for (int id : ids) {
            auto monster = records.FindMonster(id);
            if (!monster) reader.Fail("levelMonsters", "no monster " + std::to_string(id));
            level.levelMonsters.push_back(monster);
        }
        // Three is the least for a level with encounter tiles; more are accepted, and a level
        // without such tiles may have none.
        if (Any(level, encounterKinds) && level.levelMonsters.size() < encounterMonsters)
            reader.Fail("levelMonsters", "a level with encounter tiles (16, 104) needs three monsters");
    }

    void ReadCatches(RecordReader& reader, CustomMap& level) const {
        std::vector<int> ids;
        reader.Opt("fishingItems", ids);
        for (int id : ids) {
            // An item's id is its position in the records, so the range has to be checked before
            // it is used as an index.
            if (id < 0 || id >= static_cast<int>(records.items.size()))
                reader.Fail("fishingItems", "no item " + std::to_string(id));
            level.fishingItems.push_back(records.items[static_cast<size_t>(id)]);
        }
    }

    static void CheckOwnFields(RecordReader& reader, const CustomMap& l) {
        // The three lists run side by side: entry i of each describes the same exit. CheckLinks
        // relies on this when it uses one index for two of them.
        const size_t exits = l.currExitPoints.size();
        if (l.nextLevels.size() != exits || l.nextEntryPoints.size() != exits)
            reader.Fail("nextLevels", "currExitPoints, nextLevels and nextEntryPoints need one length");
        // Together with the equal lengths above, this means that a level needs at least one exit.
        if (l.nextEntryPoints.empty()) reader.Fail("nextEntryPoints", "needs at least the level's own arrival tile");
        // Looping over the field names lets one check serve both lists and still name the right
        // one in its message. Tiles 0 to 99 pass.
        for (const char* field : {"currExitPoints", "nextEntryPoints"}) {
            const auto& tiles = std::string(field) == "currExitPoints" ? l.currExitPoints : l.nextEntryPoints;
            for (int tile : tiles)
                if (tile < 0 || tile >= tilesPerLevel) reader.Fail(field, "tile " + std::to_string(tile) + " is off the grid");
        }
        if (Any(l, townKinds) && l.townObject.townID < 0) reader.Fail("townID", "a level with town tiles needs a town");
    }

    const RecordSet& records;
};

Json ReadDocument(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw RecordError(std::string(levelFile) + ": cannot be read (looked for " + path.string() + ")");
    Json document;
    try {
        in >> document;
    } catch (const Json::parse_error& error) {
        // A parse error is thrown again as a RecordError, so that it carries the document's name
        // like the other faults here.
        throw RecordError(std::string(levelFile) + ": not valid JSON: " + error.what());
    }
    for (const char* list : {"storyLevels", "houseMaps"})
        if (!document.is_object() || !document.contains(list) || !document[list].is_array())
            throw RecordError(std::string(levelFile) + ": needs the list \"" + list + "\"");
    // Both lists are known to be present by now, so a size other than 2 means there is a further
    // key, such as a misspelt one.
    if (document.size() != 2) throw RecordError(std::string(levelFile) + ": holds only storyLevels and houseMaps");
    return document;
}

// Does the work of reader.Fail for the checks between levels and of pictures, which run when the
// record's own reader is gone.
[[noreturn]] void Fault(const Entry& entry, const char* field, const std::string& message) {
    throw RecordError(entry.where + ", field \"" + field + "\": " + message);
}

// The links between levels: every exit leads to a level that exists, onto a tile that is not one of its exits
// (the arrival runs that tile's event at once). The house level may be shown in either of its looks.
void CheckLinks(const Entry& entry, const std::vector<Entry>& levels, const std::vector<Entry>& houses) {
    const CustomMap& l = *entry.level;
    for (size_t i = 0; i < l.nextLevels.size(); ++i) {
        const int next = l.nextLevels[i];
        // The range is checked first because next is used as an index right after.
        if (next < 0 || next >= static_cast<int>(levels.size()))
            Fault(entry, "nextLevels", "no level " + std::to_string(next));
        // An exit to level 3 is tested against three levels: story level 3 and both house looks.
        // Its arrival tile must not be an exit in any of them.
        std::vector<const Entry*> targets = {&levels[static_cast<size_t>(next)]};
        if (next == houseLevel)
            for (const Entry& house : houses) targets.push_back(&house);
        for (const Entry* target : targets) {
            const auto& exits = target->level->currExitPoints;
            if (std::find(exits.begin(), exits.end(), l.nextEntryPoints[i]) != exits.end())
                Fault(entry, "nextEntryPoints", "tile " + std::to_string(l.nextEntryPoints[i]) + " is an exit of " +
                                                    target->where);
        }
    }
}

void CheckSheet(const Entry& entry) {
    const CustomMap& l = *entry.level;
    if (!SpriteSets::Exists(l.texture))
        Fault(entry, "texture", "no sprite set \"" + l.texture + "\" in " + SpriteSets::folder().string());
    size_t frames = 0;
    // A sheet that exists may still fail to load; the error's text is then reported against this
    // record's texture field.
    try {
        frames = SpriteSets::Load(l.texture).size();
    } catch (const std::exception& error) {
        Fault(entry, "texture", error.what());
    }
    // The picture count is cast to int so that -1, no tile, passes: compared as unsigned it would
    // become a huge number and fail. With 120 pictures, kinds up to 119 are accepted.
    for (int kind : l.GetMapInt())
        if (kind >= static_cast<int>(frames))
            Fault(entry, "map", "kind " + std::to_string(kind) + " has no picture in \"" + l.texture + "\"");
}

std::vector<Entry> ReadList(LevelReader& reader, const Json& list, const char* name) {
    std::vector<Entry> entries;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = std::string(levelFile) + ", " + name + " record " + std::to_string(i);
        // The record has not been checked yet, so the name is added only if it is there and is
        // text; anything else is left for the reader to report with the record's number.
        if (list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string())
            where += " (" + list[i]["name"].get<std::string>() + ")";
        entries.push_back(reader.Read(list[i], where));
    }
    return entries;
}

}  // namespace

// Nothing is handed back unless every step succeeds, as each fault leaves by an exception. With
// checkPictures false the sprite sets are not looked at here, so a kind without a picture goes
// unreported by this step.
StoryLevels StoryLevels::Load(const fs::path& folder, const RecordSet& records, bool checkPictures) {
    const Json document = ReadDocument(folder / levelFile);
    LevelReader reader(records);
    const std::vector<Entry> levels = ReadList(reader, document["storyLevels"], "storyLevels");
    const std::vector<Entry> houses = ReadList(reader, document["houseMaps"], "houseMaps");
    // Level 3 has to exist because it is the one the two house looks stand in for.
    if (levels.size() <= houseLevel) throw RecordError(std::string(levelFile) + ": needs the levels 0 to 3 at least");
    if (houses.size() != 2) throw RecordError(std::string(levelFile) + ": houseMaps needs the house's two looks");
    StoryLevels out;
    for (const auto* list : {&levels, &houses})
        for (const Entry& entry : *list) {
            // Every entry is checked against the full lists, so an exit may lead to a level that
            // comes later in the document.
            CheckLinks(entry, levels, houses);
            if (checkPictures) CheckSheet(entry);
            if (list == &houses && !entry.level->isHouse) Fault(entry, "isHouse", "a house look is a house level");
        }
    // The order of the records is kept, because nextLevels names a level by its position in this
    // list.
    for (const Entry& entry : levels) out.storyMaps.push_back(entry.level);
    for (const Entry& entry : houses) out.houseMaps.push_back(entry.level);
    // The summons are given the story levels, so those must be in place first; the towns and stage
    // series then receive the whole result.
    out.mapEnemies = LoadMapSummons(folder, records, out.storyMaps, checkPictures);
    LoadTownsAndStageSeries(folder, records, out, checkPictures);
    return out;
}
