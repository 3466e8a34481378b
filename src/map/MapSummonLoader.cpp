/*
 * Turns the JSON record of scripted map objects into scene objects and hands them out to the story
 * levels. The templates are built first, because the story map's own two and the level entries
 * refer to them by name. Each level entry then appends pairs of template and tile to its level's
 * list, while the story map's own two go back to the caller. Templates are held by shared pointer,
 * so they outlive the name table, which is local to the load. Faults in names, ranges or list
 * lengths stop the load with an error.
 */
#include "map/MapSummonLoader.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Actor.h"
#include "core/PlayAnim_SpriteRend.h"
#include "core/RecordLoader.h"
#include "core/RecordReader.h"
#include "map/CustomMap.h"
#include "map/MapEnemy.h"
#include "map/MapItem.h"
#include "map/MapMovementController.h"
#include "map/StoryMap.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* summonFile = "map_summons.json";
// Valid tiles run from 0 to 99.
constexpr int tilesPerLevel = 100;
constexpr float figureArea = 8.f;

using Templates = std::map<std::string, std::shared_ptr<SceneObject>>;

// Builds one template: tag and look first, then the walker and the collider, then the story
// fields, and the item part and walk animation only where the record or the picture calls for
// them.
std::shared_ptr<SceneObject> ReadTemplate(const std::string& name, const Json& record, const RecordSet& records,
                                          bool checkPictures) {
    RecordReader reader(record, std::string(summonFile) + ", template \"" + name + "\"");
    auto prefab = SceneObject::Create(name);
    SceneObject& object = *prefab;
    static const char* const tags[] = {"Enemy", "NPC", "MapItem"};
    int tagIndex = 0;
    // The names listed here must keep the order of tags above, since the index read is used to
    // pick from that array: "NPC" gives 1, and tags[1] is "NPC".
    reader.GetNamed("tag", tagIndex, {"Enemy", "NPC", "MapItem"});
    object.tag = tags[tagIndex];
    std::string picture;
    reader.Get("picture", picture);
    auto& look = object.AddComponent<SpriteRenderer>();
    look.sortingOrder = 1;
    std::vector<Sprite> frames;
    // Without the picture check no sprite set is loaded, so frames stays empty: the renderer gets
    // no sprite here, and no walk animation is added below.
    if (checkPictures) {
        if (!SpriteSets::Exists(picture)) reader.Fail("picture", "no sprite set \"" + picture + "\"");
        const SpriteSet& set = SpriteSets::Load(picture);
        frames = set.frames;
        if (!frames.empty()) look.sprite = frames.front();
    }
    object.AddComponent<MapMovementController>();
    object.AddComponent<BoxCollider2D>(Vec2{figureArea, figureArea});

    auto& enemy = object.AddComponent<MapEnemy>();
    reader.Get("nickNames", enemy.nickNames);
    // Both an empty list and an empty first entry are refused; later entries are not checked.
    if (enemy.nickNames.empty() || enemy.nickNames.front().empty()) reader.Fail("nickNames", "needs the English name");
    std::vector<int> monsters;
    reader.Opt("actor", monsters);
    // Ids are resolved to monster records while loading, so an unknown id stops here and not when
    // a battle begins. A repeated id adds the same monster again.
    for (int id : monsters) {
        auto monster = records.FindMonster(id);
        if (!monster) reader.Fail("actor", "no monster " + std::to_string(id));
        enemy.actor.push_back(monster);
    }
    // Townspeople and map items may have no monsters; only the "Enemy" tag requires one.
    if (object.tag == "Enemy" && enemy.actor.empty()) reader.Fail("actor", "a map monster needs its monsters");
    reader.Opt("useLevelAlgo", enemy.useLevelAlgo);
    reader.Opt("questID", enemy.questID);
    reader.Opt("maxQuestGoal", enemy.maxQuestGoal);
    reader.Opt("verticalMove", enemy.verticalMove);
    reader.Opt("horizontalMove", enemy.horizontalMove);
    reader.Opt("moveTowards", enemy.moveTowards);
    reader.Opt("onlyTalk", enemy.onlyTalk);
    reader.Opt("increaseGoalAfterBattle", enemy.increaseGoalAfterBattle);
    reader.Opt("waitForQuestToFight", enemy.waitForQuestToFight);
    reader.Opt("questAllowedToFight", enemy.questAllowedToFight);
    reader.Opt("waitSecondsToMove", enemy.waitSecondsToMove);
    if (enemy.waitSecondsToMove <= 0.f) reader.Fail("waitSecondsToMove", "the pause between moves is above 0");
    reader.Opt("message", enemy.message);
    reader.Opt("message_Japan", enemy.message_Japan);
    reader.Opt("message_Korea", enemy.message_Korea);
    reader.GetPicture("npcFace", enemy.npcFace, false);
    // The presence of this field decides whether the object gets an item part. The two item fields
    // are read only inside this branch, so a record has no use for them without it.
    if (reader.Has("mapItemType")) {
        auto& item = object.AddComponent<MapItem>();
        reader.Get("mapItemType", item.mapItemType);
        reader.Opt("itemToGive", item.itemToGive);
        reader.Opt("itemNeeded", item.itemNeeded);
    }
    // A single frame is already shown by the renderer, so only two or more get an animation. It
    // starts switched off.
    if (frames.size() > 1) {
        auto& walk = object.AddComponent<PlayAnim_SpriteRend>();
        walk.anims = frames;
        walk.SetEnabled(false);
    }
    // Has to follow the last read, the optional ones included, since it judges which fields were
    // used.
    reader.CheckAllRead();
    return prefab;
}

Json ReadDocument(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return ParseRecordFile(text.str(), summonFile);
}

// Looks a template up by its JSON name. A value that is not a string is treated like an unknown
// name, so both give the same error with the caller's place in it. The reference returned points
// into the map and is valid only while the map lives.
const std::shared_ptr<SceneObject>& Named(const Templates& templates, const Json& name, const std::string& where) {
    const auto found = name.is_string() ? templates.find(name.get<std::string>()) : templates.end();
    if (found == templates.end()) throw RecordError(where + ": names no template of " + summonFile);
    return found->second;
}

}  // namespace

std::vector<std::shared_ptr<SceneObject>> LoadMapSummons(const fs::path& folder, const RecordSet& records,
                                                         const std::vector<std::shared_ptr<CustomMap>>& levels,
                                                         bool checkPictures) {
    const fs::path path = folder / summonFile;
    if (!fs::exists(path)) return {};
    const Json document = ReadDocument(path);
    // The object test comes first, so a document that is, say, a list is reported as lacking
    // "templates".
    for (const char* part : {"templates", "mapEnemies", "levels"})
        if (!document.is_object() || !document.contains(part))
            throw RecordError(std::string(summonFile) + ": needs \"" + part + "\"");
    Templates templates;
    for (const auto& [name, record] : document["templates"].items())
        templates[name] = ReadTemplate(name, record, records, checkPictures);
    std::vector<std::shared_ptr<SceneObject>> own;
    for (const Json& name : document["mapEnemies"]) own.push_back(Named(templates, name, std::string(summonFile) + ", mapEnemies"));
    // Order matters as well as number: the result keeps the order of the file, the tutorial
    // monster first and the forest monster second.
    if (own.size() != 2) throw RecordError(std::string(summonFile) + ": mapEnemies names the tutorial and the forest monster");
    for (const Json& entry : document["levels"]) {
        RecordReader reader(entry, std::string(summonFile) + ", levels");
        int level = -1;
        reader.Get("level", level);
        // Guards the index into levels below. With 5 levels, 0 to 4 pass, while 5 and -1 fail.
        if (level < 0 || level >= static_cast<int>(levels.size())) reader.Fail("level", "no story level " + std::to_string(level));
        std::vector<std::string> names;
        std::vector<int> tiles;
        reader.Get("templates", names);
        reader.Get("tiles", tiles);
        reader.CheckAllRead();
        // The two lists run in parallel: names[k] stands on tiles[k], so their lengths must match
        // before the loop indexes both.
        if (names.size() != tiles.size()) reader.Fail("tiles", "one tile for each template");
        CustomMap& l = *levels[static_cast<size_t>(level)];
        for (size_t k = 0; k < names.size(); ++k) {
            if (tiles[k] < 0 || tiles[k] >= tilesPerLevel) reader.Fail("tiles", "tile " + std::to_string(tiles[k]) + " is off the grid");
            // This appends to what the level already holds, so a second load into the same levels
            // would double their objects.
            l.summonObjs.push_back({Named(templates, names[k], reader.where() + " " + std::to_string(level)), tiles[k]});
        }
    }
    return own;
}
