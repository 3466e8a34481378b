/*
 * Turns the defence document into kingdoms with levels and waves, and refuses faulty content
 * before it is handed on. Load reads the file's bytes and passes the parsed document to Read,
 * which lets one KingdomReader work in a fixed order: enemies first, since waves point into that
 * list, then kingdom by kingdom through grid, levels and routes. Each step checks what a later one
 * indexes with, and the messages carry a place that grows from file to kingdom to level to wave.
 * The code after a Fail counts on it not returning.
 */
#include "defence/DefenceRecords.h"

#include <fstream>
#include <iterator>

#include "core/Item.h"
#include "core/RecordLoader.h"
#include "defence/DefenceEnemy.h"
#include "map/Map.h"
#include "map/MapMovementController.h"
#include "platform/Sprite.h"

using Json = nlohmann::json;

namespace {

constexpr int noQuestYet = 9999;
// The level panel has this many reward slots.
constexpr size_t maxRewards = 5;

// Grid rows: the small kingdoms first, the tall ones from kingdom 4 on.
int RowsOf(size_t kingdom) { return kingdom < 4 ? 10 : 15; }

// The record with its nested lists split off: the reader checks the plain fields, the lists are read apart.
// The record without its lists; a record that is no object is left for its reader to refuse by name.
Json Plain(const Json& record, std::initializer_list<const char*> lists) {
    if (!record.is_object()) return record;
    Json plain = record;
    for (const char* list : lists) plain.erase(list);
    return plain;
}

// Fetches a nested list from the full record, as the Plain copy lacks it. A missing field and one
// of another type are refused alike; an empty list passes. The result refers into the record and
// must not outlive it.
const Json& List(const Json& record, const char* field, const RecordReader& reader) {
    if (!record.contains(field) || !record[field].is_array()) reader.Fail(field, "needs a list");
    return record[field];
}

// Lives for one document and keeps the finished enemies as the table that wave numbers point into.
class KingdomReader {
public:
    KingdomReader(const std::string& file, const RecordSet& records) : file(file), records(records) {}

    // Works in two passes: the first builds a template per record and notes the number it summons,
    // the second turns those numbers into pointers. A record may therefore name a later one, such
    // as record 0 summoning 3, which does not exist yet during the first pass.
    std::vector<std::shared_ptr<DefenceEnemy>> ReadEnemies(const Json& list) {
        std::vector<std::shared_ptr<DefenceEnemy>> enemies;
        std::vector<int> summonIndex;
        for (size_t i = 0; i < list.size(); ++i) {
            RecordReader reader(list[i], file + ", enemies record " + std::to_string(i));
            int id = -1, monster = -1, skill = -1;
            reader.Get("id", id);
            // Waves and summons use the number as a plain index, so id and place must agree; this
            // also rules out duplicates and gaps.
            if (id != static_cast<int>(i)) reader.Fail("id", "must be " + std::to_string(i) + ", its place in the list");
            auto enemy = std::make_shared<DefenceEnemy>();
            reader.Get("monster", monster);
            const std::shared_ptr<Actor> actor = records.FindMonster(monster);
            if (!actor) reader.Fail("monster", "no monster " + std::to_string(monster));
            // Each template counts its own copies, so it holds a record of its own.
            enemy->enemyActor = std::make_shared<Actor>(*actor);
            enemy->enemyActor->defEnemy = enemy;  // the monster panel shows the enemy's speed, coins and skill
            reader.Opt("canFly", enemy->canFly);
            reader.Get("moveSpeed", enemy->moveSpeed);
            if (enemy->moveSpeed <= 0.f) reader.Fail("moveSpeed", "must be above 0");
            reader.Opt("defSkill", skill);
            // A negative number means no skill and passes; with 6 skills, 0 to 5 are taken and 6
            // is refused.
            if (skill >= static_cast<int>(records.defenceSkills.size()))
                reader.Fail("defSkill", "no defence skill " + std::to_string(skill));
            if (skill >= 0) enemy->defSkill = records.defenceSkills[static_cast<size_t>(skill)];
            int summons = -1;
            reader.Opt("summons", summons);
            // With 4 records, record 2 may name 0, 1 or 3: 4 is off the list and 2 would be
            // itself. Below 0 it summons nothing.
            if (summons >= static_cast<int>(list.size()) || summons == static_cast<int>(i))
                reader.Fail("summons", "no other enemy " + std::to_string(summons));
            if (enemy->defSkill && enemy->defSkill->skillType == 1 && summons < 0)
                reader.Fail("summons", "a summoner needs the enemy it summons");
            // Pushed for records without a summon too, which keeps this list in step with enemies.
            summonIndex.push_back(summons);
            reader.CheckAllRead();
            enemies.push_back(std::move(enemy));
        }
        for (size_t i = 0; i < enemies.size(); ++i)
            if (summonIndex[i] >= 0) enemies[i]->summonKind = enemies[static_cast<size_t>(summonIndex[i])];
        return enemies;
    }

    // Goes from the plain fields to the grid, which the tile numbers are checked against, then to
    // the levels and last to the routes, which need all of these. The quest number leaves through
    // unlockQuestNum because it is kept in a list beside the kingdoms.
    CustomDefMap ReadKingdom(const Json& record, size_t k, int& unlockQuestNum) {
        const Json fields = Plain(record, {"grid", "levels"});  // the reader keeps a reference
        RecordReader reader(fields, file + ", kingdom " + std::to_string(k));
        CustomDefMap kingdom;
        int id = -1;
        reader.Get("id", id);
        if (id != static_cast<int>(k)) reader.Fail("id", "must be " + std::to_string(k) + ", its place in the list");
        reader.Get("texture", kingdom.texture);
        reader.Get("heroesAllowed", kingdom.heroesAllowed);
        if (kingdom.heroesAllowed < 1) reader.Fail("heroesAllowed", "a team needs at least one hero");
        reader.Get("startTile", kingdom.startTile);
        reader.Get("endTile", kingdom.endTile);
        unlockQuestNum = noQuestYet;
        reader.Opt("unlockQuestNum", unlockQuestNum);
        reader.Opt("flyPath", kingdom.flyPath);
        ReadPresent(reader, kingdom);
        reader.CheckAllRead();
        ReadGrid(List(record, "grid", reader), k, reader, kingdom);
        const Json& levels = List(record, "levels", reader);
        if (levels.empty()) reader.Fail("levels", "a kingdom needs at least one level");
        for (size_t l = 0; l < levels.size(); ++l) kingdom.defLevels.push_back(ReadLevel(levels[l], reader.where(), l));
        // Only level 0 must have waves; later levels may hold an empty list. The check for an
        // empty levels list has to come first to make this [0] valid.
        if (kingdom.defLevels[0].defWaves.empty()) reader.Fail("levels", "level 0 needs at least one wave");
        CheckRoutes(kingdom, reader);
        return kingdom;
    }

    std::vector<std::shared_ptr<DefenceEnemy>> enemies;

private:
    // Both lengths are checked before the loop, which copies exactly three places and pairs item
    // and amount by index.
    void ReadPresent(RecordReader& reader, CustomDefMap& kingdom) const {
        std::vector<int> items, amounts;
        reader.Get("presentItems", items);
        reader.Get("totalItemsAmt", amounts);
        reader.Get("totalPresentGold", kingdom.totalPresentGold);
        if (items.size() != 3) reader.Fail("presentItems", "a present holds three items");
        if (amounts.size() != 3) reader.Fail("totalItemsAmt", "a present holds three amounts");
        for (size_t i = 0; i < 3; ++i) {
            kingdom.presentItems[i] = Item(reader, "presentItems", items[i]);
            kingdom.totalItemsAmt[i] = amounts[i];
        }
    }

    // Takes the rows over as they are checked, then tests the tile numbers against the whole grid:
    // ten rows of 10 allow 0 to 99, fifteen allow 0 to 149.
    void ReadGrid(const Json& grid, size_t k, const RecordReader& reader, CustomDefMap& kingdom) const {
        const int rows = RowsOf(k);
        if (static_cast<int>(grid.size()) != rows)
            reader.Fail("grid", "needs " + std::to_string(rows) + " rows (got " + std::to_string(grid.size()) + ")");
        for (size_t r = 0; r < grid.size(); ++r) {
            const Json& row = grid[r];
            if (!row.is_array() || row.size() != CustomDefMap::rowLength ||
                !std::all_of(row.begin(), row.end(), [](const Json& v) { return v.is_number_integer(); }))
                reader.Fail("grid", "row " + std::to_string(r) + " needs 10 whole numbers");
            kingdom.mapRows.push_back(row.get<std::vector<int>>());
        }
        const int tiles = rows * CustomDefMap::rowLength;
        for (const char* field : {"startTile", "endTile"}) {
            const int tile = std::string(field) == "startTile" ? kingdom.startTile : kingdom.endTile;
            if (tile < 0 || tile >= tiles) reader.Fail(field, "tile " + std::to_string(tile) + " is not on the grid");
        }
        for (int tile : kingdom.flyPath)
            if (tile < 0 || tile >= tiles) reader.Fail("flyPath", "tile " + std::to_string(tile) + " is not on the grid");
        CheckTexture(reader, kingdom);
    }

    // A tile's kind is used as a frame number of the sprite set, so with 12 frames 0 to 11 pass.
    // The grid's rows must be in place before this runs.
    void CheckTexture(const RecordReader& reader, const CustomDefMap& kingdom) const {
        if (!SpriteSets::Exists(kingdom.texture)) reader.Fail("texture", "no sprite set \"" + kingdom.texture + "\"");
        const size_t frames = SpriteSets::Load(kingdom.texture).size();
        for (int kind : kingdom.GetMapInt())
            if (kind < 0 || static_cast<size_t>(kind) >= frames)
                reader.Fail("grid", "tile kind " + std::to_string(kind) + " has no picture in \"" + kingdom.texture + "\"");
    }

    Def_Levels ReadLevel(const Json& record, const std::string& kingdomWhere, size_t l) {
        const Json fields = Plain(record, {"waves"});
        RecordReader reader(fields, kingdomWhere + ", level " + std::to_string(l));
        Def_Levels level;
        std::vector<int> items;
        reader.Get("startGold", level.startGold);
        reader.Get("raidItemNum", level.raidItemNum);
        reader.Get("defItems", items);
        reader.CheckAllRead();
        // The empty list is refused before the raidItemNum check, whose message computes size() -
        // 1 and would wrap around on it.
        if (items.empty() || items.size() > maxRewards)
            reader.Fail("defItems", "needs 1 to " + std::to_string(maxRewards) + " items");
        for (int item : items) level.defItems.push_back(Item(reader, "defItems", item));
        if (level.raidItemNum < 0 || level.raidItemNum >= static_cast<int>(items.size()))
            reader.Fail("raidItemNum", "must index defItems (0 to " + std::to_string(items.size() - 1) + ")");
        const Json& waves = List(record, "waves", reader);
        for (size_t w = 0; w < waves.size(); ++w) level.defWaves.push_back(ReadWave(waves[w], reader.where(), w));
        return level;
    }

    // Resolves the enemy number in the finished table, so enemies must be set before a wave is
    // read. Waves that name the same enemy share one template.
    DefenceWave ReadWave(const Json& record, const std::string& levelWhere, size_t w) const {
        RecordReader reader(record, levelWhere + ", wave " + std::to_string(w));
        DefenceWave wave;
        int enemy = -1;
        reader.Get("waveStartTime", wave.waveStartTime);
        reader.Get("waveTotalTime", wave.waveTotalTime);
        reader.Get("enemy", enemy);
        reader.Get("totalEnemies", wave.totalEnemies);
        reader.CheckAllRead();
        if (enemy < 0 || enemy >= static_cast<int>(enemies.size()))
            reader.Fail("enemy", "no defence enemy " + std::to_string(enemy));
        if (wave.waveStartTime < 0) reader.Fail("waveStartTime", "must be 0 or more");
        if (wave.totalEnemies < 0) reader.Fail("totalEnemies", "must be 0 or more");
        wave.defEnemy = enemies[static_cast<size_t>(enemy)];
        return wave;
    }

    // Walkers need a route of the defence table's kinds from the start to the castle; flyers need a fly route.
    static void CheckRoutes(const CustomDefMap& kingdom, const RecordReader& reader) {
        // One pass over the waves of all levels finds which kinds occur, so a kingdom with flyers
        // only needs no walking route.
        bool walkers = false, flyers = false;
        for (const Def_Levels& level : kingdom.defLevels)
            for (const DefenceWave& wave : level.defWaves) (wave.defEnemy->canFly ? flyers : walkers) = true;
        if (flyers && kingdom.flyPath.empty()) reader.Fail("flyPath", "a level has flyers but the kingdom has no fly path");
        if (!walkers) return;
        // Builds the kingdom as a real map and searches it with the controller's own path search;
        // the default controller is there just for its defMoveTileTypes.
        Map map;
        map.NewStoryMap(CustomDefMap::rowLength, static_cast<int>(kingdom.mapRows.size()));
        map.CreateCustomDefMap(kingdom);
        const MapMovementController walker;
        std::vector<int> path;
        MapMovementController::SearchPath(map, kingdom.startTile, kingdom.endTile, walker.defMoveTileTypes, false, path);
        if (path.empty() || path.back() != kingdom.endTile)
            reader.Fail("endTile", "no walking route from tile " + std::to_string(kingdom.startTile) + " to the castle");
    }

    // Inside this class the plain name Item means this method, hence ::Item for the type. An empty
    // place in the item list is refused like a number outside it, so callers do not get null.
    std::shared_ptr<::Item> Item(const RecordReader& reader, const char* field, int id) const {
        if (id < 0 || id >= static_cast<int>(records.items.size()) || !records.items[static_cast<size_t>(id)])
            reader.Fail(field, "no item " + std::to_string(id));
        return records.items[static_cast<size_t>(id)];
    }

    std::string file;
    const RecordSet& records;
};

}  // namespace

DefenceRecords DefenceRecords::Read(const Json& document, const std::string& file, const RecordSet& records) {
    for (const char* list : {"enemies", "kingdoms"})
        if (!document.is_object() || !document.contains(list) || !document[list].is_array())
            throw RecordError(file + ": needs the list \"" + std::string(list) + "\"");
    // Both lists are present by now, so a size of 2 leaves room for no other field.
    if (document.size() != 2) throw RecordError(file + ": holds only the lists \"enemies\" and \"kingdoms\"");
    KingdomReader reader(file, records);
    // Stored before the first kingdom is read, since ReadWave looks enemies up there.
    reader.enemies = reader.ReadEnemies(document["enemies"]);
    DefenceRecords content;
    const Json& kingdoms = document["kingdoms"];
    for (size_t k = 0; k < kingdoms.size(); ++k) {
        int quest = noQuestYet;
        content.kingdoms.push_back(reader.ReadKingdom(kingdoms[k], k, quest));
        content.unlockQuestNums.push_back(quest);
    }
    return content;
}

DefenceRecords DefenceRecords::Load(const std::filesystem::path& folder, const RecordSet& records) {
    const std::filesystem::path path = folder / fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecordError(std::string(fileName) + ": cannot be read (looked for " + path.string() + ")");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return Read(ParseRecordFile(text, fileName), fileName, records);
}
