#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class KeyValueStore;
class SaveLoad;

// The keys of the local save, as one table that both the save and the load walk, so that a value can never be
// written under one name and read under another. The groups stand in the order of writing, which is also the
// order of reading; the load runs each group's steps around its keys.
namespace SaveKeys {

// What a group's first index runs over.
enum class Scope {
    One,         // single values: no index
    Hero,        // SaveLoad::heroActors
    Item,        // SaveLoad::inventory
    Badge,       // the throne room's badges
    Plot,        // the farm's plots
    Building,    // SaveLoad::buildings
    Misc,        // SaveLoad::miscQuests
    Kingdom,     // the defence map's kingdoms
    StoryMon,    // the monster book's story list
    DungMon,     // ... its dungeon list
    SpecialMon,  // ... its special list
    BossMon,     // ... the dungeon's check-point bosses
    StoryLevel,  // the story map's levels
    Town,        // the town screen's towns
};

// What a key's second index runs over, inside the group's first.
enum class Inner {
    None,
    Node,     // the hero's skill-tree nodes
    Ability,  // the hero's abilities
    Level,    // the kingdom's levels
    Summon,   // the story level's scripted objects
    Mode,          // the story level's stage series
    QuestSlot,     // the town's side quests
    MerchantSlot,  // the town's merchant slots
};

struct Index {
    size_t outer = 0;
    size_t inner = 0;
};

// The values a stored integer may take; the game's lists and sums are safe for every value inside.
struct Range {
    int lowest = std::numeric_limits<int>::min();
    int highest = std::numeric_limits<int>::max();
};

// One stored value, an integer or a text. A key without a getter is only read (an older save's key); one
// without a setter only written.
struct Key {
    const char* name;
    Inner inner = Inner::None;
    // Joins the two indexes ("L" in the kingdom stars); empty joins them with nothing between.
    const char* infix = "";
    // Written under its bare name even inside an indexed group.
    bool bare = false;
    // Keys of single values that share a getter (the tools, the voyage's seats) tell theirs apart by this,
    // handed over as the second index.
    size_t seat = 0;
    int (*getInt)(const SaveLoad&, Index) = nullptr;
    void (*setInt)(SaveLoad&, Index, int) = nullptr;
    std::string (*getText)(const SaveLoad&, Index) = nullptr;
    void (*setText)(SaveLoad&, Index, const std::string&) = nullptr;
    // Read only while this holds for the stored save (null: always).
    bool (*readWhen)(const SaveLoad&, const KeyValueStore&, Index) = nullptr;
    // A missing key leaves the value as it is, instead of reading 0 or "".
    bool keepWhenMissing = false;
    // The range a value read for this key is held in, from the save or from the account (null: any int).
    Range (*range)(const SaveLoad&, Index) = nullptr;

    bool IsText() const { return getText || setText; }
};

struct Group {
    Scope scope = Scope::One;
    std::vector<Key> keys;
    // Written only while this holds (null: always).
    bool (*writeWhen)(const SaveLoad&) = nullptr;
    // Read only while this holds for the stored save (null: always).
    bool (*readWhen)(const SaveLoad&, const KeyValueStore&) = nullptr;
    // Load steps: before the group's keys, after each index's keys, and after the group (also when the group
    // was not read).
    void (*before)(SaveLoad&, const KeyValueStore&) = nullptr;
    void (*afterEach)(SaveLoad&, const KeyValueStore&, size_t) = nullptr;
    void (*after)(SaveLoad&, const KeyValueStore&) = nullptr;
};

// The whole table, in the order of writing and reading.
const std::vector<Group>& Table();

// The stored name of a key at an index of its group.
std::string Name(const Group& group, const Key& key, Index index);
// How far a group's first index, or a key's second, runs in this game state.
size_t Count(const SaveLoad& sl, Scope scope);
size_t Count(const SaveLoad& sl, Inner inner, size_t outer);

// Writes every group of the table into the store.
void SaveAll(const SaveLoad& sl, KeyValueStore& store);
// Writes the one group that holds a key, whether its time to be written has come or not.
void SaveGroupOf(const SaveLoad& sl, KeyValueStore& store, std::string_view keyName);
// Reads every group of the table in order, with their load steps.
void LoadAll(SaveLoad& sl, const KeyValueStore& store);
// A value read for the key of this name, from the save or from the account, held in the key's range: a value
// outside it reads as the nearest bound, with one log line.
int Held(const SaveLoad& sl, std::string_view keyName, Index index, int value);
// Sets the value of the key of this name as the load does, held in the key's range (the cloud readers' way in).
void Read(SaveLoad& sl, std::string_view keyName, Index index, int value);

// Keys whose two indexes are joined with nothing between stay unique only while the second index is below 10;
// throws std::runtime_error naming the key family and its count when the game's records reach past that.
void CheckFamilyLimits(const SaveLoad& sl);
void CheckFamilyLimits(const SaveLoad& sl, const std::vector<Group>& table);

}  // namespace SaveKeys
