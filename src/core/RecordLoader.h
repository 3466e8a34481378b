#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "castle/BadgeRecord.h"
#include "castle/Buildings.h"
#include "castle/DailyReward.h"
#include "castle/DecorationRecord.h"
#include "castle/Farm.h"
#include "castle/VoyageRecord.h"
#include "core/RecordReader.h"

class A_Defense;
class Ability;
class Actor;
class Item;
class Quest;
class Weapon;
struct DefenceRecords;

// The authored records of data/ (items, weapons, abilities, quests, heroes, monsters, defence skills), read
// with every field checked. The formats are described in data/README.md.
class RecordSet {
public:
    std::vector<std::shared_ptr<Item>> items;    // index = item id
    std::vector<std::shared_ptr<Quest>> quests;  // index = main quest number
    std::vector<std::shared_ptr<Actor>> heroes;  // index = hero id
    std::vector<std::shared_ptr<Actor>> storyMonsters;
    std::vector<std::shared_ptr<Actor>> dungeonMonsters;
    std::vector<std::shared_ptr<Actor>> specialMonsters;
    std::vector<std::shared_ptr<Actor>> dungeonBosses;
    std::vector<std::shared_ptr<A_Defense>> defenceSkills;  // index = defence skill id
    std::vector<std::shared_ptr<Buildings>> buildings;        // index = building id
    std::vector<BadgeRecord> badges;                          // index = badge id
    std::vector<DailyReward> dailyQuests;                     // index = daily quest id
    std::vector<DailyReward> dailyChests;                     // index = daily chest
    std::array<std::vector<DecorationRecord>, 2> decorationSets;  // the house's two sets: 0 wood, 1 tree house
    std::vector<VoyageRecord> voyages;                        // index = voyage id
    std::vector<std::shared_ptr<Item>> voyageItemRewards;     // what a ship may find besides materials
    std::vector<Farm> plants;                                 // index = plant type
    // The defence kingdoms, read after the rest by DefenceRecords::Load (they name monsters, items and skills).
    std::shared_ptr<const DefenceRecords> defence;

    // Reads every record file of a folder; stops with a RecordError naming file, record and field. With
    // checkPictures every picture must name a sprite set (and frame) of the sprite folder (SpriteSets).
    static RecordSet Load(const std::filesystem::path& folder, bool checkPictures = true);

    // The monster template with an id, from any of the four lists; null when there is none.
    std::shared_ptr<Actor> FindMonster(int id) const;
    // A fresh record of an authored ability (every holder gets its own); null for an unknown id.
    std::shared_ptr<Ability> MakeAbility(const std::string& id) const;
    // A fresh record of an authored weapon, its stats set for its level; null for an unknown id.
    std::shared_ptr<Weapon> MakeWeapon(const std::string& id) const;

private:
    struct Source {
        std::string file;
        std::string where;
        nlohmann::json record;
    };

    void CheckPictures() const;
    void ReadItems(const std::filesystem::path& folder);
    using Check = std::function<void(const nlohmann::json& record, const std::string& where)>;
    // Reads a file of records kept by id, checking each one as it is read.
    void ReadSources(const std::filesystem::path& folder, const char* file, const char* list,
                     std::map<std::string, Source>& sources, const Check& check);
    void ReadQuests(const std::filesystem::path& folder);
    void ReadHeroes(const std::filesystem::path& folder);
    void ReadMonsters(const std::filesystem::path& folder);
    void ReadDefenceSkills(const std::filesystem::path& folder);
    void ReadCastle(const std::filesystem::path& folder);
    void ReadActivities(const std::filesystem::path& folder);
    DailyReward ReadDailyReward(RecordReader& reader, bool quest) const;
    void ReadDecorations(const std::filesystem::path& folder);

    std::shared_ptr<Item> ItemAt(RecordReader& reader, const char* field, int id) const;
    std::vector<std::shared_ptr<Item>> ItemsAt(RecordReader& reader, const char* field) const;
    std::shared_ptr<Ability> AbilityAt(RecordReader& reader, const std::string& field, const std::string& id) const;
    std::shared_ptr<Actor> ReadActor(RecordReader& reader, bool hero) const;
    void ReadAbilityList(RecordReader& reader, Actor& actor, bool hero) const;

    std::map<std::string, Source> abilitySources;
    std::map<std::string, Source> weaponSources;
    std::vector<PictureUse> pictureUses;
};
