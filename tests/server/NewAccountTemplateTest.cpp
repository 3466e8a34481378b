/*
 * Compares the template for new accounts with the game's own records, both loaded from the data
 * folder by relative path, so the test must run from the folder that holds it. Field types are
 * checked first, then the lengths of the joined lists against the numbers of items, heroes, skill
 * nodes and abilities. Adding an item or a hero to the game therefore fails this test until the
 * template is generated again.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AccountTemplate.h"
#include "core/Actor.h"
#include "core/RecordLoader.h"

namespace {
// The number of entries of a list joined by ","; none in the empty text.
size_t Entries(const std::string& list, char separator = ',') {
    if (list.empty()) return 0;
    // A list has one entry more than it has separators: "3,1,2" has two commas and gives 3.
    size_t n = 1;
    for (char c : list) n += c == separator;
    return n;
}

// The reference points into the template, which must outlive it. A missing record throws, so the
// test fails with its name.
const Fields& RecordOf(const AccountTemplate& t, const std::string& name) {
    for (auto& [record, fields] : t.records)
        if (record == name) return fields;
    throw std::runtime_error("no record " + name);
}
}  // namespace

// The loaders of the online load read these strictly; a new account must hold them all, or its first load fails.
TEST(NewAccountTemplate, HoldsEveryFieldTheLoadersReadStrictlyForTheGamesRecords) {
    AccountTemplate t = AccountTemplate::Load("data/new-account.json");
    RecordSet records = RecordSet::Load("data", false);
    const Fields& data = RecordOf(t, "user_userData");
    // A missing field is given the opposite type, so it fails the comparison under its own name
    // instead of throwing from at(). The text fields below do the same with Int.
    for (const char* field : {"gold", "gems", "currentQuest", "questGoal", "tutorial", "repelSteps",
                              "dayFreeTreasureTaken", "lastDayLogin", "lastWeekLogin", "lastDungeonLevel",
                              "lastStoryLevel", "lastDungeonGold", "lastStoryGold", "lastStoryTile", "defMapLevel",
                              "defEnergy", "defTimeLeft", "portrait", "power"})
        EXPECT_EQ(data.count(field) ? data.at(field).type : FieldValue::Type::Text, FieldValue::Type::Int) << field;
    for (const char* field : {"dailyQuest", "dailyQuestCollected", "dailyChests", "lastLoginTime", "miscQuests",
                              "mapEnemy", "tools", "inventory"})
        EXPECT_EQ(data.count(field) ? data.at(field).type : FieldValue::Type::Int, FieldValue::Type::Text) << field;
    EXPECT_GE(Entries(data.at("tools").s), 4u);
    EXPECT_EQ(Entries(data.at("inventory").s), records.items.size()) << "run new-account-template";
    // The bounds for letters must follow the same counts, or letters could name items and heroes
    // the game does not have.
    EXPECT_EQ(t.letterLimits.items, int(records.items.size()));
    EXPECT_EQ(t.letterLimits.heroes, int(records.heroes.size()));

    const Fields& heroes = RecordOf(t, "user_userHeroes");
    const Fields& trees = RecordOf(t, "user_heroSkillTree");
    const Fields& abilities = RecordOf(t, "user_heroAbilities");
    // Hero ids are positions in the list, counted from 0, and form the field names: hero 0 needs
    // "hero0" in two records and "skilltree0" in the third.
    for (size_t id = 0; id < records.heroes.size(); ++id) {
        std::string n = std::to_string(id);
        ASSERT_TRUE(heroes.count("hero" + n) && trees.count("skilltree" + n) && abilities.count("hero" + n))
            << "hero " << id << " missing: run new-account-template";
        EXPECT_EQ(Entries(heroes.at("hero" + n).s), 12u) << id;
        EXPECT_EQ(Entries(trees.at("skilltree" + n).s), records.heroes[id]->skillTree.nodePoints.size()) << id;
        std::string abilityText = abilities.at("hero" + n).s;
        size_t bang = abilityText.find('!');
        // Only the part before the first "!" is counted. Without the mark, substr would take the
        // whole text and the count would mean nothing.
        ASSERT_NE(bang, std::string::npos) << id;
        EXPECT_EQ(Entries(abilityText.substr(0, bang)), records.heroes[id]->abilities.size()) << id;
    }
    for (const char* record : {"user_userBadges", "user_userFarm", "user_buildings", "user_mapMode",
                               "user_town", "user_townMerchant", "user_townQuest", "user_userVoyage"})
        EXPECT_FALSE(RecordOf(t, record).empty()) << record;
}
