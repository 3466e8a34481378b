/*
 * Reads the JSON record files of a folder into a RecordSet and stops with the file and record at
 * the first broken rule. Load fixes the order: items come first because later records name them by
 * id, and weapons and abilities come before the heroes and monsters that carry them. A reader
 * takes the fields of a record through a RecordReader, calls CheckAllRead, then tests rules that
 * span several fields. Picture names are gathered in pictureUses on the way and checked together
 * at the end. Weapons and abilities stay as JSON, so MakeWeapon and MakeAbility can build a
 * separate object per call.
 */
#include "core/RecordLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "core/A_AlterAttribute.h"
#include "core/A_AttackAlter.h"
#include "core/A_Defense.h"
#include "core/A_EnemyAlter.h"
#include "core/A_EnemyUniques.h"
#include "core/A_PassiveMap.h"
#include "core/A_Uniques.h"
#include "battle/AttackBattleAction.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/Weapon.h"
#include "platform/Sprite.h"

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr std::initializer_list<const char*> itemTypeNames = {
    "healthItem", "magicItem", "expItem", "sellItem", "seed", "craft", "material",
    "misc", "repel", "revive", "forge", "tool", "token", "defEnergy"};
constexpr std::initializer_list<const char*> classNames = {"Melee", "Ranged", "Magical", "Mixed", "Healer"};

// A fighter fills its turn gauge by its agility: without any it would never act, and a battle of such fighters
// would never take a turn.
void CheckAgility(const RecordReader& reader, const Actor& actor) {
    // Written as "not above 0" so that a NaN fails too; a test for "0 or less" would let it
    // through. Call it after SetHeroStats, when the agility has its final starting value.
    if (!(actor.agility.x > 0.f) || !(actor.agility.y > 0.f))
        reader.Fail("agility", "must be above 0 (the turn gauge fills by it)");
}
// In the order of Quest::QuestType, from Item (0) to Token (9); a new type must be added in the
// same place in both.
constexpr std::initializer_list<const char*> questTypeNames = {
    "Item", "Monster", "Kills", "Level", "Hero", "Other", "MapMode", "MapEnemy", "Release", "Token"};

// The levels a hero's ability can reach at the mage tower (0 to 4).
constexpr size_t heroAbilityLevels = 5;

// The named lists of a record file: {"<list>": [records...], ...}, every list present and nothing else.
Json ReadFile(const fs::path& path, std::initializer_list<const char*> lists) {
    // Error messages carry the short file name; the full path appears just when the file cannot be
    // opened, where the folder is the likely mistake.
    const std::string file = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecordError(file + ": cannot be read (looked for " + path.string() + ")");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    Json document = ParseRecordFile(text, file);
    if (!document.is_object()) throw RecordError(file + ": the file must hold a JSON object");
    // The readers later index the const document by these names and walk the result as a list,
    // which needs the key to exist and to hold an array.
    for (const char* list : lists) {
        if (!document.contains(list) || !document[list].is_array())
            throw RecordError(file + ": needs the list \"" + list + "\"");
    }
    // The reverse check: without it a misspelled or extra list would be ignored and its records
    // would silently never load.
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        if (std::find_if(lists.begin(), lists.end(), [&](const char* l) { return key == l; }) == lists.end())
            throw RecordError(file + ": \"" + key + "\" is not a list of this file");
    }
    return document;
}

// Places count from 0, so the fifth quest is reported as "quests.json, quests record 4", the same
// number as its id.
std::string Place(const std::string& file, const std::string& list, size_t index) {
    return file + ", " + list + " record " + std::to_string(index);
}

// Reads the record's "id" that must equal its place in the list.
void CheckIndexId(RecordReader& reader, const char* field, size_t index) {
    // Starts at -1, which no place in a list equals. Keeping id and place equal is what lets
    // ItemAt use an item id directly as an index.
    int id = -1;
    reader.Get(field, id);
    if (id != static_cast<int>(index))
        reader.Fail(field, "must be " + std::to_string(index) + ", its place in the list (got " +
                               std::to_string(id) + ")");
}

// Picks the concrete class from "kind". aOneOrMany is read here because this is where the derived
// type is still known; BuildAbility goes on with a plain Ability. The function ends in Fail
// without a return value, so Fail must not return.
std::shared_ptr<Ability> NewAbilityOfKind(RecordReader& reader) {
    std::string kind;
    reader.Get("kind", kind);
    if (kind == "A_AlterAttribute") {
        auto ability = std::make_shared<A_AlterAttribute>();
        reader.Opt("aOneOrMany", ability->aOneOrMany);
        return ability;
    }
    if (kind == "A_EnemyAlter") {
        auto ability = std::make_shared<A_EnemyAlter>();
        reader.Opt("aOneOrMany", ability->aOneOrMany);
        return ability;
    }
    if (kind == "A_AttackAlter") return std::make_shared<A_AttackAlter>();
    if (kind == "A_EnemyUniques") return std::make_shared<A_EnemyUniques>();
    if (kind == "A_PassiveMap") return std::make_shared<A_PassiveMap>();
    if (kind == "A_Uniques") return std::make_shared<A_Uniques>();
    reader.Fail("kind", "expected A_AlterAttribute, A_AttackAlter, A_EnemyAlter, A_EnemyUniques, A_PassiveMap or "
                        "A_Uniques, got \"" + kind + "\"");
}

// Serves two callers: ReadSources builds each ability once to test its record and gathers the
// pictures, and MakeAbility builds it again for use, without a picture list. A rule added here is
// therefore enforced at loading, before a hero or monster asks for the ability.
std::shared_ptr<Ability> BuildAbility(const Json& record, const std::string& where,
                                      std::vector<PictureUse>* pictures = nullptr) {
    RecordReader reader(record, where, pictures);
    // The id is read so that CheckAllRead finds it taken, but it is not stored on the ability;
    // ReadSources keeps it as the key of the record.
    std::string id;
    reader.Get("id", id);
    auto ability = NewAbilityOfKind(reader);
    Ability& a = *ability;
    reader.Get("aNames", a.aNames);
    reader.Get("infos", a.infos);
    reader.Opt("exp", a.exp);
    reader.Opt("isActive", a.isActive);
    reader.Opt("soundType", a.soundType);
    reader.GetPictures("aSprite", a.aSprite);
    reader.GetPicture("aSpriteRecurIcon", a.aSpriteRecurIcon, false);
    reader.Opt("aSpriteMain", a.aSpriteMain);
    reader.Opt("CoolDown", a.CoolDown);
    reader.Opt("turns", a.turns);
    reader.Opt("isRecurring", a.isRecurring);
    reader.Opt("level", a.level);
    reader.Opt("manaCost", a.manaCost);
    reader.Opt("physOrMag", a.physOrMag);
    reader.Opt("aTeamOrEnemy", a.aTeamOrEnemy);
    reader.Opt("abilityType", a.abilityType);
    reader.Opt("attribute", a.attribute);
    reader.Opt("attributePercBasedOn", a.attributePercBasedOn);
    // Both amount lists are reached through pointers, so a new ability must already own them
    // before it is filled here.
    reader.Opt("aAlterPercent", *a.aAlterPercent);
    reader.Opt("aAlterAmount", *a.aAlterAmount);
    reader.Opt("recurAmount", a.recurAmount);
    reader.Opt("alterSelfOrEnemy", a.alterSelfOrEnemy);
    reader.Opt("everyTurnOrOnce", a.everyTurnOrOnce);
    reader.Opt("uniqueID", a.uniqueID);
    reader.Opt("heroOrEnemyTurns", a.heroOrEnemyTurns);
    reader.Opt("def_SkillType", a.def_SkillType);
    reader.Opt("def_subSkillType", a.def_subSkillType);
    reader.Opt("def_SkillSize", a.def_SkillSize);
    reader.CheckAllRead();
    if (a.aSprite.empty()) reader.Fail("aSprite", "needs at least one frame");
    // With three frames in aSprite the main frame may be 0, 1 or 2. The empty list was turned away
    // just before, so there is at least one valid value.
    if (a.aSpriteMain < 0 || a.aSpriteMain >= static_cast<int>(a.aSprite.size()))
        reader.Fail("aSpriteMain", "must index a frame of aSprite");
    if (a.level < 0) reader.Fail("level", "must be 0 or more");
    // A defence skill is a shot (single, bursting or piercing), an area in front of the hero or at the finger,
    // or the whole map (its sub-kinds 0 to 3); an area has no sub-kind.
    if (a.def_SkillType < 0 || a.def_SkillType > 3)
        reader.Fail("def_SkillType", "must be 0 (shot), 1 (area in front), 2 (area at the finger) or 3 (whole map)");
    // Gives the number of sub-kinds: a shot (0) has 3, so 0 to 2 pass; the whole map (3) has 4, so
    // 0 to 3 pass; both areas have 1, so 0 is the one value allowed.
    const int subKinds = a.def_SkillType == 0 ? 3 : a.def_SkillType == 3 ? 4 : 1;
    if (a.def_subSkillType < 0 || a.def_subSkillType >= subKinds)
        reader.Fail("def_subSkillType", "must be 0 to " + std::to_string(subKinds - 1) + " for a skill of kind " +
                                            std::to_string(a.def_SkillType));
    if (a.def_SkillSize < 0) reader.Fail("def_SkillSize", "must be 0 or more");
    // The flat amounts win over the percentages whenever they have entries. An ability at level 2
    // needs at least three entries, for the levels 0, 1 and 2; when both lists are empty the test
    // fails even at level 0.
    const auto& used = a.aAlterAmount->empty() ? *a.aAlterPercent : *a.aAlterAmount;
    if (used.size() <= static_cast<size_t>(a.level))
        reader.Fail(a.aAlterAmount->empty() ? "aAlterPercent" : "aAlterAmount",
                    "needs an entry for every level up to the ability's level");
    return ability;
}

// Works like BuildAbility: a trial build with pictures while the records load, then a new weapon
// for each MakeWeapon call. The id is read but kept outside the weapon, as the key of its record.
std::shared_ptr<Weapon> BuildWeapon(const Json& record, const std::string& where,
                                    std::vector<PictureUse>* pictures = nullptr) {
    RecordReader reader(record, where, pictures);
    std::string id;
    reader.Get("id", id);
    auto weapon = std::make_shared<Weapon>();
    Weapon& w = *weapon;
    reader.Get("name", w.name);
    reader.GetNamed("classType", w.classType, classNames);
    reader.Opt("level", w.level);
    reader.Opt("evolveLevel", w.evolveLevel);
    reader.Get("isMagical", w.isMagical);
    std::vector<float> growth;
    reader.Get("statIncreaseAmounts", growth);
    // The count must be right before the copy, because std::copy does not check whether the target
    // has room.
    if (growth.size() != 4) reader.Fail("statIncreaseAmounts", "expected four numbers");
    std::copy(growth.begin(), growth.end(), w.statIncreaseAmounts.begin());
    reader.GetPictures("weapImages", w.weapImages);
    reader.Opt("attackFx", w.attackFx);
    reader.Opt("secondAttackFx", w.secondAttackFx);
    reader.Opt("legendParticleColor", w.legendParticleColor);
    reader.CheckAllRead();
    if (w.level < 1) reader.Fail("level", "must be 1 or more");
    if (w.evolveLevel < 0 || w.evolveLevel > 3) reader.Fail("evolveLevel", "must be 0 to 3");
    if (w.weapImages.size() != 4) reader.Fail("weapImages", "needs one picture per evolve stage (four)");
    // Comes last, once the record has passed its rules, so the stats are never worked out from a
    // level or growth list that was refused.
    w.SetLevelStats();
    return weapon;
}

}  // namespace

// The readers add to the set one after another, so their order is a rule: a reader may look up
// just what an earlier one has stored. With checkPictures false the sprite sets are not opened for
// checking, and a bad picture name shows up later, in SpriteOf.
RecordSet RecordSet::Load(const fs::path& folder, bool checkPictures) {
    RecordSet set;
    set.ReadItems(folder);
    // Weapons and abilities are kept as their authored records: every hero or monster gets a fresh copy.
    set.ReadSources(folder, "weapons.json", "weapons", set.weaponSources,
                    [&](const Json& record, const std::string& where) { BuildWeapon(record, where, &set.pictureUses); });
    // Must stay before ReadHeroes and ReadMonsters, which build their abilities from these
    // sources. The lambda keeps no result: the trial build is there to raise errors and to note
    // the pictures.
    set.ReadSources(folder, "abilities.json", "abilities", set.abilitySources,
                    [&](const Json& record, const std::string& where) { BuildAbility(record, where, &set.pictureUses); });
    set.ReadQuests(folder);
    set.ReadHeroes(folder);
    set.ReadMonsters(folder);
    set.ReadDefenceSkills(folder);
    set.ReadCastle(folder);
    set.ReadDecorations(folder);
    set.ReadActivities(folder);
    if (checkPictures) set.CheckPictures();
    // The list serves CheckPictures alone, so the finished set does not carry it around.
    set.pictureUses.clear();
    return set;
}

// Tests names in the order they were gathered: first the form of the name, then the set, then the
// frame. Each error starts with the place of the record that uses the picture, which the sprite
// code cannot know.
void RecordSet::CheckPictures() const {
    for (const PictureUse& use : pictureUses) {
        const auto [set, frame] = SplitPicture(use.name);
        if (frame < 0) throw RecordError(use.where + ": \"" + use.name + "\" names no frame (write set#number)");
        if (!SpriteSets::Exists(set))
            throw RecordError(use.where + ": no sprite set \"" + set + "\" in " + SpriteSets::folder().string());
        size_t frames = 0;
        // A set can exist and still fail to load; its error is raised again with the place of the
        // record in front.
        try {
            frames = SpriteSets::Load(set).size();
        } catch (const std::exception& error) {
            throw RecordError(use.where + ": " + error.what());
        }
        // A set of 4 frames accepts frames 0 to 3. The negative frames were refused above, so the
        // cast keeps the value.
        if (static_cast<size_t>(frame) >= frames)
            throw RecordError(use.where + ": sprite set \"" + set + "\" has no frame " + std::to_string(frame));
    }
}

// Searches the four lists one after another and returns the shared record itself, not a copy, so a
// change to it is seen by everyone who holds it. ReadMonsters refuses an id used twice, even in
// different lists, so the search order does not affect the result. An unknown id gives null.
std::shared_ptr<Actor> RecordSet::FindMonster(int id) const {
    for (const auto* list : {&storyMonsters, &dungeonMonsters, &specialMonsters, &dungeonBosses}) {
        for (const auto& monster : *list) {
            if (monster->id == id) return monster;
        }
    }
    return nullptr;
}

// Builds from the stored JSON on each call, so two fighters with the same ability hold separate
// objects and one can change its abiIndex or level without touching the other. An unknown id gives
// null, which AbilityAt turns into an error.
std::shared_ptr<Ability> RecordSet::MakeAbility(const std::string& id) const {
    auto found = abilitySources.find(id);
    if (found == abilitySources.end()) return nullptr;
    return BuildAbility(found->second.record, found->second.where);
}

// Gives a separate weapon per call and null for an unknown id; ReadActor reports the null as an
// error of the hero or monster that names it.
std::shared_ptr<Weapon> RecordSet::MakeWeapon(const std::string& id) const {
    auto found = weaponSources.find(id);
    if (found == weaponSources.end()) return nullptr;
    return BuildWeapon(found->second.record, found->second.where);
}

// Works because an item's id is its place in the list: with 40 items the ids 0 to 39 are valid.
// The field name is passed in so that the error points at the entry that holds the bad id. The
// returned pointer is the shared item record, not a copy.
std::shared_ptr<Item> RecordSet::ItemAt(RecordReader& reader, const char* field, int id) const {
    if (id < 0 || id >= static_cast<int>(items.size()))
        reader.Fail(field, "no item with id " + std::to_string(id) + " in items.json");
    return items[static_cast<size_t>(id)];
}

// A field that is absent gives an empty list. Order and repeats are kept, which matters where a
// second list holds the amounts by place, as in a recipe.
std::vector<std::shared_ptr<Item>> RecordSet::ItemsAt(RecordReader& reader, const char* field) const {
    std::vector<int> ids;
    reader.Opt(field, ids);
    std::vector<std::shared_ptr<Item>> found;
    for (int id : ids) found.push_back(ItemAt(reader, field, id));
    return found;
}

void RecordSet::ReadItems(const fs::path& folder) {
    const Json document = ReadFile(folder / "items.json", {"items"});
    const Json& list = document["items"];
    // Every record exists before recipes name each other.
    for (size_t i = 0; i < list.size(); ++i) items.push_back(std::make_shared<Item>());
    // Fills the items in place instead of creating them, so item 2 can name item 9 as an
    // ingredient before item 9 has been read, and the pointer it keeps stays right once item 9 is
    // filled.
    for (size_t i = 0; i < list.size(); ++i) {
        RecordReader reader(list[i], Place("items.json", "items", i), &pictureUses);
        Item& item = *items[i];
        CheckIndexId(reader, "itemID", i);
        item.itemID = static_cast<int>(i);
        reader.Get("itemName", item.itemName);
        reader.GetPicture("itemImage", item.itemImage);
        reader.Opt("itemQuantity", item.itemQuantity);
        reader.Opt("itemAmount", item.itemAmount);
        reader.Opt("itemWorth", item.itemWorth);
        reader.GetNamed("type", item.type, itemTypeNames);
        reader.Get("itemInfos", item.itemInfos);
        // Healing items and tokens must say what the id means: a percent amount, the token's hero.
        const bool specialMatters =
            item.type == Item::healthItem || item.type == Item::magicItem || item.type == Item::token;
        if (specialMatters) reader.Get("itemSpecialID", item.itemSpecialID);
        else reader.Opt("itemSpecialID", item.itemSpecialID);
        reader.Opt("itemRarity", item.itemRarity);
        reader.Opt("useWhere", item.useWhere);
        reader.Opt("questItemIndex", item.questItemIndex);
        reader.Opt("isCraftable", item.isCraftable);
        reader.Opt("questIDStartCraft", item.questIDStartCraft);
        // ItemsAt needs the ingredient to exist, not to be filled, so its type or rarity cannot be
        // relied on here yet.
        item.itemsToCraft = ItemsAt(reader, "itemsToCraft");
        reader.Opt("itemAmtToCraft", item.itemAmtToCraft);
        reader.Opt("craftCost", item.craftCost);
        reader.Opt("toolDurability", item.toolDurability);
        reader.CheckAllRead();
        if (item.itemRarity < 0 || item.itemRarity > 6) reader.Fail("itemRarity", "must be 0 to 6");
        if (item.useWhere < -1 || item.useWhere > 1) reader.Fail("useWhere", "must be -1, 0 or 1");
        // Amounts and ingredients belong together by place: itemsToCraft 3, 8 with itemAmtToCraft
        // 2, 1 means two of item 3 and one of item 8. A count that differs would leave an
        // ingredient without an amount.
        if (item.itemAmtToCraft.size() != item.itemsToCraft.size())
            reader.Fail("itemAmtToCraft", "needs one amount per ingredient of itemsToCraft");
        for (int amount : item.itemAmtToCraft) {
            if (amount < 1) reader.Fail("itemAmtToCraft", "every amount must be 1 or more");
        }
        if (item.itemsToCraft.size() > Item::maxIngredients)
            reader.Fail("itemsToCraft", "at most " + std::to_string(Item::maxIngredients) +
                                            " ingredients: the crafting menu shows no more");
        // The rule runs one way: an item that has ingredients but is not marked craftable is
        // accepted.
        if (item.isCraftable && item.itemsToCraft.empty())
            reader.Fail("itemsToCraft", "a craftable item needs its ingredients");
        // Zero is allowed in both parts, so an item that is no tool can leave them at 0.
        if (item.toolDurability.x < 0.f || item.toolDurability.y < 0.f)
            reader.Fail("toolDurability", "uses cannot be negative");
    }
}

// Shared by weapons and abilities. The caller's check decides what a valid record is, while this
// method keeps the raw JSON under its id together with the place it came from, so that errors in
// later builds can still name it.
void RecordSet::ReadSources(const fs::path& folder, const char* file, const char* list,
                            std::map<std::string, Source>& sources, const Check& check) {
    const Json document = ReadFile(folder / file, {list});
    const Json& records = document[list];
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string where = Place(file, list, i);
        // Runs before the id is fetched below: the check has already read "id" as text, so the
        // plain get cannot meet a missing or wrongly typed field.
        check(records[i], where);
        const std::string id = records[i]["id"].get<std::string>();
        // emplace leaves the first record in place when the key exists and reports false, so a
        // repeated id stops the loading instead of replacing the earlier record.
        if (!sources.emplace(id, Source{file, where, records[i]}).second)
            RecordReader(records[i], where).Fail("id", "the id \"" + id + "\" is used twice");
    }
}

// Needs the items loaded, because rewards and the target of an item quest are looked up by item
// id. Quests end up in file order, with the id equal to the place.
void RecordSet::ReadQuests(const fs::path& folder) {
    const Json document = ReadFile(folder / "quests.json", {"quests"});
    const Json& list = document["quests"];
    for (size_t i = 0; i < list.size(); ++i) {
        RecordReader reader(list[i], Place("quests.json", "quests", i), &pictureUses);
        auto quest = std::make_shared<Quest>();
        CheckIndexId(reader, "id", i);
        quest->items = ItemsAt(reader, "items");
        reader.Opt("goldAmount", quest->goldAmount);
        reader.Get("goal", quest->goal);
        reader.Opt("resetOnFirstLoad", quest->resetOnFirstLoad);
        reader.GetNamed("questType", quest->questType, questTypeNames);
        reader.Get("itemId", quest->itemId);
        reader.Get("summaryTexts", quest->summaryTexts);
        reader.GetPictures("qSprite", quest->qSprite);
        reader.Get("qName", quest->qName);
        reader.Get("qSentence", quest->qSentence);
        reader.Get("qSentenceJapanese", quest->qSentenceJapanese);
        reader.Get("qSentenceKorean", quest->qSentenceKorean);
        reader.CheckAllRead();
        // The portraits set the number of dialogue lines. Names and sentences are matched to them
        // by place, so with 4 portraits the names and the three sentence lists need 4 entries
        // each; a quest without dialogue has all of them empty.
        const size_t lines = quest->qSprite.size();
        // The first entry spells out std::pair to fix the type of the list; the entries after it
        // are converted to the same type.
        for (auto [field, size] : {std::pair{"qName", quest->qName.size()}, {"qSentence", quest->qSentence.size()},
                                   {"qSentenceJapanese", quest->qSentenceJapanese.size()},
                                   {"qSentenceKorean", quest->qSentenceKorean.size()}}) {
            if (size != lines) reader.Fail(field, "needs one entry per portrait of qSprite");
        }
        // A release quest sets its progress to either the target or 0, so a target of 0 would make
        // done and not done look the same.
        if (quest->goal.y <= 0.f) reader.Fail("goal", "the target (y) must be above 0");
        // The meaning of itemId depends on the type. For a token quest it is a hero's place, and
        // the heroes are not loaded yet; LoadCheckItemQuest tests its range when the quest starts.
        if (quest->questType == Quest::QuestType::Item) ItemAt(reader, "itemId", quest->itemId);
        quests.push_back(std::move(quest));
    }
}

// Hands out a new ability per call, so the caller may change what it gets.
std::shared_ptr<Ability> RecordSet::AbilityAt(RecordReader& reader, const std::string& field,
                                              const std::string& id) const {
    auto ability = MakeAbility(id);
    if (!ability) reader.Fail(field, "no ability with id \"" + id + "\" in abilities.json");
    return ability;
}

// A hero must list its abilities; a monster may leave the field out and then has none. Being
// const, the method takes from the sources and writes to the actor alone.
void RecordSet::ReadAbilityList(RecordReader& reader, Actor& actor, bool hero) const {
    std::vector<std::string> ids;
    if (hero) reader.Get("abilities", ids);
    else reader.Opt("abilities", ids);
    for (size_t i = 0; i < ids.size(); ++i) {
        auto ability = AbilityAt(reader, "abilities", ids[i]);
        // The place in this actor's list, not in abilities.json: the same ability can be 0 for one
        // hero and 2 for another.
        ability->abiIndex = static_cast<int>(i);
        const auto& used = ability->aAlterAmount->empty() ? *ability->aAlterPercent : *ability->aAlterAmount;
        // BuildAbility asks for entries up to the ability's own level, which is enough for a
        // monster. A hero's ability can rise later, so one at level 0 with a single amount passes
        // there and fails here.
        if (hero && used.size() < heroAbilityLevels)
            reader.Fail("abilities", "ability \"" + ids[i] + "\" of a hero needs amounts for the levels 0 to 4");
        actor.abilities.push_back(std::move(ability));
    }
    if (hero && ids.size() != 3) reader.Fail("abilities", "a hero has three abilities");
    std::string passive;
    reader.Opt("enemyPassive", passive);
    // An empty or absent name leaves the actor without a passive. The passive stays out of the
    // abilities list and gets no abiIndex here.
    if (!passive.empty()) actor.enemyPassive = AbilityAt(reader, "enemyPassive", passive);
}

// Reads the part that heroes and monsters share. It does not call CheckAllRead: both callers still
// have fields of their own to read and call it when they are done. Stats are not worked out here
// either, since the level comes later.
std::shared_ptr<Actor> RecordSet::ReadActor(RecordReader& reader, bool hero) const {
    auto actor = std::make_shared<Actor>();
    Actor& a = *actor;
    reader.Get("id", a.id);
    reader.Get("actorName", a.actorName);
    reader.GetNamed("classType", a.classType, classNames);
    reader.Get("physOrMag", a.physOrMag);
    reader.Opt("attackType", a.attackType);
    reader.Opt("isMelee", a.isMelee);
    reader.Opt("baseStats", a.baseStats);
    reader.Opt("boyGirlMonster", a.boyGirlMonster);
    reader.GetPicture("heroImage", a.heroImage);
    reader.GetPicture("heroFace", a.heroFace, false);
    reader.Opt("heroPrefab", a.heroPrefab);
    reader.Opt("basicAttack", a.basicAttack);
    reader.Opt("defenseMapAttack", a.defenseMapAttack);
    reader.Opt("indexInArray", a.indexInArray);
    std::string weaponId;
    if (hero) reader.Get("weapon", weaponId);
    else reader.Opt("weapon", weaponId);
    // A monster may fight without a weapon; a name that is given must exist.
    if (!weaponId.empty()) {
        a.weapon = MakeWeapon(weaponId);
        if (!a.weapon) reader.Fail("weapon", "no weapon with id \"" + weaponId + "\" in weapons.json");
    }
    ReadAbilityList(reader, a, hero);
    a.mainAction = std::make_shared<AttackBattleAction>();
    // A hero needs exactly eight entries, while a monster may have none, or six or more.
    if (hero && a.baseStats.size() != 8)
        reader.Fail("baseStats", "a hero needs eight stat points (codes 0 to 7; entry 5 the agility grade)");
    // The size is tested before entry 5 is touched: a monster with five entries fails on the
    // count, and one with six must have 0, 1 or 2 in the last.
    if (!a.baseStats.empty() && (a.baseStats.size() < 6 || a.baseStats[5] < 0 || a.baseStats[5] > 2))
        reader.Fail("baseStats", "entry 5, the agility grade, must be 0, 1 or 2");
    if (a.boyGirlMonster < 0 || a.boyGirlMonster > 2) reader.Fail("boyGirlMonster", "must be 0, 1 or 2");
    return actor;
}

// Runs after the items, weapons and abilities, all of which a hero must name. The last steps have
// a fixed order: check the record, work out the stats, reset health and magic, then test the
// agility.
void RecordSet::ReadHeroes(const fs::path& folder) {
    const Json document = ReadFile(folder / "heroes.json", {"heroes"});
    const Json& list = document["heroes"];
    for (size_t i = 0; i < list.size(); ++i) {
        RecordReader reader(list[i], Place("heroes.json", "heroes", i), &pictureUses);
        auto hero = ReadActor(reader, true);
        // ReadActor has already taken the id, so it is compared here instead of through
        // CheckIndexId.
        if (hero->id != static_cast<int>(i)) reader.Fail("id", "must be " + std::to_string(i) + ", its place");
        // Set ahead of SetHeroStats, so the actor is already marked as a hero when its stats are
        // worked out.
        hero->isHero = true;
        reader.Opt("level", hero->level);
        // The -1 is no valid item id, so a token that was never filled in would be refused by
        // ItemAt.
        int token = -1;
        reader.Get("heroToken", token);
        // Points at the same record as the items list, so a change to that item's quantity is seen
        // through the hero too.
        hero->heroToken = ItemAt(reader, "heroToken", token);
        reader.Opt("tokensNeededToUnlock", hero->tokensNeededToUnlock);
        reader.Get("skillTree", hero->skillTree.nodePoints);
        reader.Get("unlockTexts", hero->unlockTexts);
        reader.Get("howTexts", hero->howTexts);
        reader.CheckAllRead();
        if (hero->skillTree.nodePoints.size() != SkillTree::nodeCount)
            reader.Fail("skillTree", "needs 25 nodes [points, maximum, stat code]");
        // In a node x is the points spent, y the maximum and z the stat code: 2, 5, 1 passes and
        // 6, 5, 1 does not. A negative maximum fails as well, since the points cannot be both 0 or
        // more and below it.
        for (const Vec3& node : hero->skillTree.nodePoints) {
            if (node.x < 0.f || node.x > node.y) reader.Fail("skillTree", "points must be 0 up to the maximum");
        }
        if (hero->level < 0) reader.Fail("level", "must be 0 or more");
        // The hero file has no agility field, so the agility can be tested only after this call.
        hero->SetHeroStats(false);
        hero->ResetHealthMagic();
        CheckAgility(reader, *hero);
        heroes.push_back(std::move(hero));
    }
}

// Reads four lists from one file with the same rules. Unlike a hero's, a monster's id need not
// match its place; it has to be unique.
void RecordSet::ReadMonsters(const fs::path& folder) {
    const Json document = ReadFile(folder / "monsters.json", {"story", "dungeon", "special", "bosses"});
    // Declared outside the loop so that it spans the four lists: FindMonster looks through all of
    // them and would otherwise return the first of two monsters with one id.
    std::set<int> ids;
    // Pairs the name of each JSON list with the member it fills, so the same body serves the four
    // kinds; the pointers refer to this RecordSet.
    for (auto [name, target] : {std::pair{"story", &storyMonsters}, {"dungeon", &dungeonMonsters},
                                {"special", &specialMonsters}, {"bosses", &dungeonBosses}}) {
        const Json& list = document[name];
        for (size_t i = 0; i < list.size(); ++i) {
            RecordReader reader(list[i], Place("monsters.json", name, i), &pictureUses);
            auto monster = ReadActor(reader, false);
            reader.Get("level", monster->level);
            reader.Opt("isBoss", monster->isBoss);
            reader.Opt("agility", monster->agility);
            reader.Opt("accuracy", monster->accuracy);
            reader.Opt("luck", monster->luck);
            reader.Opt("questKillIndex", monster->questKillIndex);
            reader.Opt("sideQuestKillIndex", monster->sideQuestKillIndex);
            reader.Opt("exp", monster->exp);
            reader.Opt("gold", monster->gold);
            // Any negative number, as well as an absent field, means no drop; from 0 up the item
            // must exist.
            int drop = -1;
            reader.Opt("item", drop);
            if (drop >= 0) monster->item = ItemAt(reader, "item", drop);
            reader.CheckAllRead();
            if (!ids.insert(monster->id).second)
                reader.Fail("id", "the monster id " + std::to_string(monster->id) + " is used twice");
            // A monster starts at level 1, where a hero may stand at 0.
            if (monster->level < 1) reader.Fail("level", "must be 1 or more");
            // Same closing order as for heroes, with the agility tested last, because the value
            // read from the record may not be the one left after the stats are worked out.
            monster->SetHeroStats(false);
            monster->ResetHealthMagic();
            CheckAgility(reader, *monster);
            target->push_back(std::move(monster));
        }
    }
}

// Independent of the other records: a skill names a scene template and a picture but no item or
// ability. Its id is its place in the list.
void RecordSet::ReadDefenceSkills(const fs::path& folder) {
    const Json document = ReadFile(folder / "defence_skills.json", {"defenceSkills"});
    const Json& list = document["defenceSkills"];
    for (size_t i = 0; i < list.size(); ++i) {
        RecordReader reader(list[i], Place("defence_skills.json", "defenceSkills", i), &pictureUses);
        auto skill = std::make_shared<A_Defense>();
        CheckIndexId(reader, "id", i);
        reader.Opt("skillPrefab", skill->skillPrefab);
        reader.GetPicture("skillImage", skill->skillImage);
        reader.Get("skillType", skill->skillType);
        reader.Opt("skillDelay", skill->skillDelay);
        reader.Opt("isActiveSkill", skill->isActiveSkill);
        reader.Get("skillInfo", skill->skillInfo);
        reader.CheckAllRead();
        if (skill->skillType < -1 || skill->skillType > 4) reader.Fail("skillType", "must be -1 to 4");
        // Types 0 and 1 create an object, so they need a template name; for the other types it may
        // stay empty. This tests the name alone, since the object behind it is filled in later by
        // the scene assembly.
        if ((skill->skillType == 0 || skill->skillType == 1) && skill->skillPrefab.name.empty())
            reader.Fail("skillPrefab", "a shooting or summoning skill needs the template it creates");
        // Applies to active skills; for a passive one the delay is not looked at.
        if (skill->isActiveSkill && skill->skillDelay < 1)
            reader.Fail("skillDelay", "an active skill needs 1 or more tiles between casts");
        defenceSkills.push_back(std::move(skill));
    }
}

// Fills the buildings, the badges and the daily rewards from three files. The dailies look up item
// ids, so the items must be loaded before this runs.
void RecordSet::ReadCastle(const fs::path& folder) {
    const Json buildingFile = ReadFile(folder / "buildings.json", {"buildings"});
    const Json& buildingList = buildingFile["buildings"];
    for (size_t i = 0; i < buildingList.size(); ++i) {
        RecordReader reader(buildingList[i], Place("buildings.json", "buildings", i), &pictureUses);
        auto building = std::make_shared<Buildings>();
        CheckIndexId(reader, "id", i);
        reader.Get("buildingNames", building->buildingNames);
        reader.Get("mainUpgradeMaterial", building->mainUpgradeMaterial);
        reader.Get("buildingInfo", building->buildingInfo);
        reader.Get("buildingInfoJapan", building->buildingInfoJapan);
        reader.Get("buildingInfoKorea", building->buildingInfoKorea);
        reader.Get("buildingInfoGerman", building->buildingInfoGerman);
        reader.GetPicture("mainBuildingImageIndex", building->mainBuildingImageIndex);
        reader.GetPictures("upgradePictures", building->upgradePictures);
        reader.CheckAllRead();
        if (building->mainUpgradeMaterial < 0 || building->mainUpgradeMaterial > 2)
            reader.Fail("mainUpgradeMaterial", "must be 0, 1 or 2 (ore, timber, cloth)");
        // Level 0 has an info line but no upgrade picture, hence the extra one: 4 pictures mean
        // the levels 0 to 4 and 5 lines in each language.
        const size_t levels = building->upgradePictures.size() + 1;
        for (auto [field, size] : {std::pair{"buildingInfo", building->buildingInfo.size()},
                                   {"buildingInfoJapan", building->buildingInfoJapan.size()},
                                   {"buildingInfoKorea", building->buildingInfoKorea.size()},
                                   {"buildingInfoGerman", building->buildingInfoGerman.size()}}) {
            if (size != levels) reader.Fail(field, "needs one line per level, 0 to the count of upgradePictures");
        }
        buildings.push_back(std::move(building));
    }
    const Json badgeFile = ReadFile(folder / "badges.json", {"badges"});
    const Json& badgeList = badgeFile["badges"];
    for (size_t i = 0; i < badgeList.size(); ++i) {
        RecordReader reader(badgeList[i], Place("badges.json", "badges", i), &pictureUses);
        BadgeRecord badge;
        CheckIndexId(reader, "id", i);
        reader.Get("badgeNames", badge.badgeNames);
        reader.Get("badgeTexts", badge.badgeTexts);
        reader.Get("goalAmounts", badge.goalAmounts);
        reader.Get("rewardAmounts", badge.rewardAmounts);
        reader.GetPicture("badgeImage", badge.badgeImage);
        reader.CheckAllRead();
        // Goals and rewards are matched by place, so the third goal pays the third reward.
        if (badge.rewardAmounts.size() != badge.goalAmounts.size())
            reader.Fail("rewardAmounts", "needs one reward per goal");
        // Equal neighbours pass: 10, 10, 50 is accepted and 10, 5 is not.
        if (!std::is_sorted(badge.goalAmounts.begin(), badge.goalAmounts.end()))
            reader.Fail("goalAmounts", "goals are cumulative and must not fall");
        badges.push_back(std::move(badge));
    }
    const Json dailyFile = ReadFile(folder / "dailies.json", {"quests", "chests"});
    // The flag travels with the list name and decides both which fields ReadDailyReward expects
    // and which member receives the record.
    for (auto [list, quest] : {std::pair{"quests", true}, {"chests", false}}) {
        const Json& records = dailyFile[list];
        for (size_t i = 0; i < records.size(); ++i) {
            RecordReader reader(records[i], Place("dailies.json", list, i), &pictureUses);
            CheckIndexId(reader, "id", i);
            (quest ? dailyQuests : dailyChests).push_back(ReadDailyReward(reader, quest));
        }
    }
}

// Decorations have no id field, so their place in the file is all that identifies them within
// their list.
void RecordSet::ReadDecorations(const fs::path& folder) {
    // The order counts: decos_Wood fills decorationSets[0] and decos_TreeHouse decorationSets[1].
    // The loop below runs over decorationSets, so a further set needs a further name here.
    const char* const lists[] = {"decos_Wood", "decos_TreeHouse"};
    const Json file = ReadFile(folder / "decorations.json", {lists[0], lists[1]});
    for (size_t set = 0; set < decorationSets.size(); ++set) {
        const Json& records = file[lists[set]];
        for (size_t i = 0; i < records.size(); ++i) {
            RecordReader reader(records[i], Place("decorations.json", lists[set], i), &pictureUses);
            DecorationRecord deco;
            // Read into a vector first because the record's own array has a fixed size and could
            // not show that the file gave too few or too many amounts.
            std::vector<int> needs;
            reader.GetPicture("picture", deco.picture);
            reader.Get("tilesOccupied", deco.tilesOccupied);
            reader.Opt("isFloorDeco", deco.isFloorDeco);
            reader.Opt("isWallDeco", deco.isWallDeco);
            reader.Opt("isTopper", deco.isTopper);
            reader.Opt("canPlaceTopper", deco.canPlaceTopper);
            reader.Get("decoType", deco.decoType);
            reader.Get("decoCraftCost", deco.decoCraftCost);
            reader.Get("itemsNeeded", needs);
            reader.CheckAllRead();
            // The empty test comes first, since entry 0 is read right after it.
            if (deco.tilesOccupied.empty() || deco.tilesOccupied[0].x != 0.f)
                reader.Fail("tilesOccupied", "entry 0 is the anchor, at offset 0");
            // Offsets may be negative: -2 passes, while 2.5 fails because cutting off its fraction
            // changes it, and 100 fails on the limit.
            for (const Vec2& part : deco.tilesOccupied)
                if (part.x != std::trunc(part.x) || std::abs(part.x) > 99.f)
                    reader.Fail("tilesOccupied", "offsets are whole numbers of tiles within the house");
            // Adds the flags as numbers: floor and topper together give 2 and fail, one flag gives
            // 1, and a decoration with none gives 0 and passes.
            if (static_cast<int>(deco.isFloorDeco) + deco.isWallDeco + deco.isTopper > 1)
                reader.Fail("isFloorDeco", "a decoration is at most one of floor, wall and topper");
            if (needs.size() != deco.itemsNeeded.size())
                reader.Fail("itemsNeeded", "needs one amount for each of the six ingredients");
            // Amounts are stored by place, one for each ingredient, with 0 for an ingredient that
            // is not needed.
            for (size_t k = 0; k < needs.size() && k < deco.itemsNeeded.size(); ++k) {
                if (needs[k] < 0) reader.Fail("itemsNeeded", "amounts cannot be negative");
                deco.itemsNeeded[k] = needs[k];
            }
            if (deco.decoCraftCost < 0) reader.Fail("decoCraftCost", "cannot be negative");
            decorationSets[set].push_back(std::move(deco));
        }
    }
}

// Quests and chests differ in one field: a quest has a goal, a chest has gems, and the field of
// the other kind is not read. The caller has already taken the id, so CheckAllRead can close the
// record here.
DailyReward RecordSet::ReadDailyReward(RecordReader& reader, bool quest) const {
    DailyReward reward;
    if (quest) reader.Get("goal", reward.goal);
    reader.Get("gold", reward.gold);
    if (!quest) reader.Get("gems", reward.gems);
    reader.Get("items", reward.items);
    reader.Get("itemAmounts", reward.itemAmounts);
    reader.CheckAllRead();
    if (quest && reward.goal <= 0) reader.Fail("goal", "must be above 0");
    if (reward.itemAmounts.size() != reward.items.size()) reader.Fail("itemAmounts", "needs one amount per item");
    // The reward keeps item ids rather than pointers; the lookup is made just for its error, and
    // its result is dropped.
    for (int id : reward.items) ItemAt(reader, "items", id);
    return reward;
}

// Reads voyages, the pool of random voyage items and the farm plants from one file. The pool and
// the plants look up items, which must therefore be loaded already.
void RecordSet::ReadActivities(const fs::path& folder) {
    const Json file = ReadFile(folder / "activities.json", {"voyages", "randomItemRewards", "plants"});
    const Json& voyageList = file["voyages"];
    for (size_t i = 0; i < voyageList.size(); ++i) {
        RecordReader reader(voyageList[i], Place("activities.json", "voyages", i), &pictureUses);
        VoyageRecord voyage;
        CheckIndexId(reader, "id", i);
        reader.Get("voyageNames", voyage.voyageNames);
        reader.Get("voyageTimeAmt", voyage.voyageTimeAmt);
        reader.Get("powerNeeded", voyage.powerNeeded);
        reader.Get("materialAmt", voyage.materialAmt);
        reader.Get("goldAmt", voyage.goldAmt);
        reader.Get("itemAmt", voyage.itemAmt);
        reader.Get("expAmt", voyage.expAmt);
        reader.GetPicture("voyageImage", voyage.voyageImage);
        reader.CheckAllRead();
        // The ship's progress and its early-return price divide by the length.
        if (voyage.voyageTimeAmt <= 0) reader.Fail("voyageTimeAmt", "must be above 0 minutes");
        // x is the least and y the most: (2, 5) passes, (5, 2) fails, and (3, 3) is a fixed
        // amount.
        for (auto [field, range] : {std::pair{"materialAmt", voyage.materialAmt}, {"goldAmt", voyage.goldAmt},
                                    {"itemAmt", voyage.itemAmt}}) {
            if (range.x < 0.f || range.y < range.x) reader.Fail(field, "must be (min, max) with 0 <= min <= max");
        }
        voyages.push_back(voyage);
    }
    const Json& pool = file["randomItemRewards"];
    for (size_t i = 0; i < pool.size(); ++i) {
        // The pool holds bare item ids, not objects. Wrapping one as an object with the field
        // "item" lets the usual reader check it and report its place. No picture list is passed,
        // as there are none here.
        const Json record = Json::object({{"item", pool[i]}});
        RecordReader reader(record, Place("activities.json", "randomItemRewards", i));
        int id = -1;
        reader.Get("item", id);
        // Repeats are kept, so an id listed twice stands twice in the pool.
        voyageItemRewards.push_back(ItemAt(reader, "item", id));
    }
    const Json& plantList = file["plants"];
    for (size_t i = 0; i < plantList.size(); ++i) {
        RecordReader reader(plantList[i], Place("activities.json", "plants", i), &pictureUses);
        Farm plant;
        CheckIndexId(reader, "id", i);
        // Seed and crop are read as ids and turned into item pointers after CheckAllRead; -1 is
        // refused by ItemAt.
        int seed = -1, crop = -1;
        reader.Get("plantName", plant.plantName);
        reader.Get("plantID", plant.plantID);
        reader.Get("plantSproutDays", plant.plantSproutDays);
        reader.Get("yieldAmount", plant.yieldAmount);
        reader.Get("plantSeedItem", seed);
        reader.Get("plantItem", crop);
        reader.GetPictures("plantImages", plant.plantImages);
        reader.CheckAllRead();
        // plantID must also be a valid item id, but it is kept as a number, so the lookup serves
        // as a check alone.
        ItemAt(reader, "plantID", plant.plantID);
        plant.plantSeedItem = ItemAt(reader, "plantSeedItem", seed);
        plant.plantItem = ItemAt(reader, "plantItem", crop);
        if (plant.plantSproutDays < 1) reader.Fail("plantSproutDays", "must be 1 or more");
        // A plant that sprouts in 3 days has the ages 0, 1, 2 and 3 and needs 4 pictures. The days
        // were found to be 1 or more just before, so the cast cannot wrap.
        if (plant.plantImages.size() != static_cast<size_t>(plant.plantSproutDays) + 1)
            reader.Fail("plantImages", "needs one picture per age, 0 to plantSproutDays");
        plants.push_back(std::move(plant));
    }
}
