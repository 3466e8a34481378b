/*
 * Checks how RecordSet::Load turns a folder of JSON files into linked game records, and how it
 * stops on bad input. The tests of good input compare with values written in the sample folder, so
 * a changed sample has to be matched here. The tests of bad input damage a temporary copy and look
 * for a fragment of the RecordError message. Picture checks depend on the process-wide SpriteSets,
 * so loads pass false for them except where sprites are the subject.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

#include "core/A_AlterAttribute.h"
#include "core/A_Defense.h"
#include "core/A_Uniques.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/RecordLoader.h"
#include "core/Weapon.h"
#include "platform/Sprite.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const fs::path fixtures = "tests/core/fixtures/records";

// A copy of the sample files in a fresh folder, with one file changed.
class BrokenRecords {
public:
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for copies within one program. A folder left under the same name is cleared first, so that
    // its files cannot mix with the fresh copy.
    BrokenRecords(const std::string& file, const std::function<void(Json&)>& change) {
        folder = fs::temp_directory_path() / ("records_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(fixtures)) fs::copy(entry.path(), folder / entry.path().filename());
        Json document;
        std::ifstream(folder / file) >> document;
        change(document);
        // Both streams are temporaries that close at the end of their statement, so the file is no
        // longer being read when it is truncated here, and it is fully written when the
        // constructor returns.
        std::ofstream(folder / file) << document.dump(2);
    }
    ~BrokenRecords() { fs::remove_all(folder); }
    fs::path folder;

private:
    static inline int counter = 0;
};

// Answers the message of the RecordError that stopped the load, or an empty text when the load
// went through. No fragment is found in an empty text, so a broken folder that loads after all
// fails its test.
std::string LoadError(const fs::path& folder, bool checkPictures = false) {
    try {
        RecordSet::Load(folder, checkPictures);
    } catch (const RecordError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(RecordLoader, ReadsEverySampleRecord) {
    const RecordSet set = RecordSet::Load(fixtures, false);
    ASSERT_EQ(set.items.size(), 4u);
    EXPECT_EQ(set.items[0]->itemName[3], "Heilkraut");
    EXPECT_EQ(set.items[0]->type, Item::healthItem);
    EXPECT_EQ(set.items[1]->itemSpecialID, -1);
    EXPECT_EQ(set.items[2]->toolDurability, (Vec2{5.f, 5.f}));
    ASSERT_EQ(set.quests.size(), 1u);
    EXPECT_EQ(set.quests[0]->questType, Quest::QuestType::Item);
    EXPECT_EQ(set.quests[0]->qSentenceKorean[1], "그럼 캐자.");
    ASSERT_EQ(set.heroes.size(), 1u);
    const Actor& hero = *set.heroes[0];
    EXPECT_TRUE(hero.isHero);
    EXPECT_EQ(hero.classType, Actor::ClassType::Melee);
    ASSERT_EQ(hero.abilities.size(), 3u);
    // The class of the object follows the record's kind. The pointer cast gives null for another
    // class, while the reference cast below throws std::bad_cast.
    EXPECT_NE(dynamic_cast<A_Uniques*>(hero.abilities[0].get()), nullptr);
    EXPECT_FALSE(dynamic_cast<A_AlterAttribute&>(*hero.abilities[1]).aOneOrMany);
    EXPECT_EQ(hero.abilities[2]->abiIndex, 2);
    EXPECT_EQ(hero.skillTree.nodePoints.size(), 25u);
    EXPECT_EQ(hero.weapon->name, "Sword");
    EXPECT_EQ(hero.weapon->damage, 4);  // 2 x (1 + 1) at level 1, stage 0
    EXPECT_EQ(hero.maxHealth, 17);      // ceil(3.25 x 1 + 3.25 x 4)
    EXPECT_EQ(hero.health, hero.maxHealth);
    ASSERT_EQ(set.storyMonsters.size(), 1u);
    ASSERT_EQ(set.dungeonBosses.size(), 1u);
    EXPECT_TRUE(set.FindMonster(100)->isBoss);
    EXPECT_EQ(set.FindMonster(7), nullptr);
    ASSERT_EQ(set.defenceSkills.size(), 1u);
    EXPECT_EQ(set.defenceSkills[0]->skillPrefab.name, "def_enemy_slime");
}

// Comparing shared pointers compares addresses, so an equal copy of an item would fail here.
// Monsters, recipes, heroes and quests must point at the very objects in set.items, so that a
// change to an item shows through each of them.
TEST(RecordLoader, RecordsNameTheInventorysOwnItems) {
    const RecordSet set = RecordSet::Load(fixtures, false);
    EXPECT_EQ(set.storyMonsters[0]->item, set.items[1]);
    EXPECT_EQ(set.items[2]->itemsToCraft[0], set.items[1]);
    EXPECT_EQ(set.heroes[0]->heroToken, set.items[3]);
    EXPECT_EQ(set.quests[0]->items[0], set.items[0]);
}

// The reverse of the rule for items: each call builds a new object. aAlterAmount is itself a
// pointer, so it is compared as well; a shallow copy would pass the first check and still let a
// change to one holder's amounts reach another's.
TEST(RecordLoader, EveryHolderGetsItsOwnAbilityAndWeapon) {
    const RecordSet set = RecordSet::Load(fixtures, false);
    auto first = set.MakeAbility("knight_rally");
    auto second = set.MakeAbility("knight_rally");
    EXPECT_NE(first, second);
    EXPECT_NE(first->aAlterAmount, second->aAlterAmount);
    EXPECT_NE(set.MakeWeapon("sword"), set.MakeWeapon("sword"));
    EXPECT_EQ(set.MakeAbility("nothing"), nullptr);
}

TEST(RecordLoader, StopsWithFileRecordAndField) {
    struct Case {
        const char* file;
        std::function<void(Json&)> change;
        const char* message;
    };
    // The file in the message can differ from the one changed. Two amounts for knight_rally are
    // reported against the hero that uses the ability, so that row changes abilities.json and
    // expects heroes.json.
    const Case cases[] = {
        {"items.json", [](Json& d) { d["items"][1].erase("itemName"); },
         "items.json, items record 1, field \"itemName\": missing"},
        {"items.json", [](Json& d) { d["items"][0]["itemName"] = {"Herb", "", "x", "y"}; },
         "items.json, items record 0, field \"itemName\": language 1"},
        {"items.json", [](Json& d) { d["items"][2]["itemID"] = 7; }, "items record 2, field \"itemID\": must be 2"},
        {"items.json", [](Json& d) { d["items"][0]["type"] = "potion"; }, "field \"type\": expected one of"},
        {"items.json", [](Json& d) { d["items"][0]["itemRarity"] = 7; }, "field \"itemRarity\": must be 0 to 6"},
        {"items.json", [](Json& d) { d["items"][0]["itemWorht"] = 3; }, "field \"itemWorht\": not a field"},
        {"items.json", [](Json& d) { d["items"][0].erase("itemSpecialID"); }, "field \"itemSpecialID\": missing"},
        {"items.json", [](Json& d) { d["items"][2]["itemsToCraft"] = {9}; }, "no item with id 9"},
        {"items.json", [](Json& d) { d["items"][2]["itemAmtToCraft"] = {3, 1}; }, "field \"itemAmtToCraft\""},
        {"items.json",
         [](Json& d) {
             // Four ingredients are one more than allowed. The amounts get four entries too, so
             // that the two lists agree in length and the limit of 3 is what remains to be
             // reported.
             d["items"][2]["itemsToCraft"] = {0, 1, 0, 1};
             d["items"][2]["itemAmtToCraft"] = {1, 1, 1, 1};
         },
         "items record 2, field \"itemsToCraft\": at most 3 ingredients"},
        {"items.json", [](Json& d) { d["items"][0]["itemAmount"] = 2.5; }, "field \"itemAmount\": expected a whole"},
        {"weapons.json", [](Json& d) { d["weapons"][0]["weapImages"] = {"a"}; }, "weapons record 0, field \"weapImages\""},
        {"abilities.json", [](Json& d) { d["abilities"][0]["kind"] = "A_Magic"; }, "field \"kind\""},
        {"abilities.json", [](Json& d) { d["abilities"][3]["level"] = 1; }, "abilities record 3, field \"aAlterAmount\""},
        {"abilities.json", [](Json& d) { d["abilities"][1]["aAlterAmount"] = {1, 2}; },
         "heroes.json, heroes record 0, field \"abilities\": ability \"knight_rally\""},
        {"abilities.json", [](Json& d) { d["abilities"][2]["def_SkillType"] = 4; },
         "abilities record 2, field \"def_SkillType\": must be 0 (shot)"},
        {"abilities.json", [](Json& d) { d["abilities"][2]["def_subSkillType"] = 3; },
         "abilities record 2, field \"def_subSkillType\": must be 0 to 2 for a skill of kind 0"},
        {"abilities.json",
         [](Json& d) {
             // The allowed subtypes depend on the kind, so both fields change together. Kind 2 has
             // the single subtype 0, which makes 1 the first value out of range.
             d["abilities"][2]["def_SkillType"] = 2;
             d["abilities"][2]["def_subSkillType"] = 1;
         },
         "field \"def_subSkillType\": must be 0 to 0 for a skill of kind 2"},
        {"abilities.json",
         [](Json& d) {
             d["abilities"][2]["def_SkillType"] = 3;
             d["abilities"][2]["def_subSkillType"] = 4;
         },
         "field \"def_subSkillType\": must be 0 to 3 for a skill of kind 3"},
        {"quests.json", [](Json& d) { d["quests"][0]["qName"] = {"Lumino"}; }, "quests record 0, field \"qName\""},
        {"quests.json", [](Json& d) { d["quests"][0]["questType"] = "Fetch"; }, "field \"questType\""},
        {"heroes.json", [](Json& d) { d["heroes"][0]["skillTree"].erase(0); }, "field \"skillTree\": needs 25"},
        {"heroes.json", [](Json& d) { d["heroes"][0]["weapon"] = "axe"; }, "no weapon with id \"axe\""},
        {"heroes.json", [](Json& d) { d["heroes"][0]["baseStats"][5] = 3; }, "field \"baseStats\": entry 5"},
        {"monsters.json", [](Json& d) { d["bosses"][0]["id"] = 0; }, "bosses record 0, field \"id\": the monster id 0"},
        {"monsters.json", [](Json& d) { d["story"][0]["agility"] = {1}; }, "story record 0, field \"agility\""},
        {"monsters.json", [](Json& d) { d["story"][0]["agility"] = {0, 0}; },
         "story record 0, field \"agility\": must be above 0"},
        {"monsters.json", [](Json& d) { d["story"][0]["agility"] = {1, -1}; },
         "story record 0, field \"agility\": must be above 0"},
        {"monsters.json", [](Json& d) { d.erase("special"); }, "monsters.json: needs the list \"special\""},
        {"decorations.json", [](Json& d) { d["decos_Wood"][1]["tilesOccupied"][0] = {10, 0}; },
         "decos_Wood record 1, field \"tilesOccupied\": entry 0 is the anchor"},
        {"decorations.json", [](Json& d) { d["decos_TreeHouse"][0]["itemsNeeded"] = {1, 2}; },
         "decos_TreeHouse record 0, field \"itemsNeeded\": needs one amount for each of the six"},
        {"decorations.json", [](Json& d) { d["decos_Wood"][0]["isTopper"] = d["decos_Wood"][0]["isWallDeco"] = true; },
         "decos_Wood record 0, field \"isFloorDeco\": a decoration is at most one"},
        {"defence_skills.json", [](Json& d) { d["defenceSkills"][0].erase("skillPrefab"); },
         "defenceSkills record 0, field \"skillPrefab\""},
        {"activities.json", [](Json& d) { d["voyages"][0]["voyageTimeAmt"] = 0; },
         "voyages record 0, field \"voyageTimeAmt\": must be above 0 minutes"},
        {"activities.json", [](Json& d) { d["voyages"][0]["goldAmt"] = {10, 5}; }, "field \"goldAmt\": must be (min, max)"},
        {"activities.json", [](Json& d) { d["randomItemRewards"] = {0, 9}; }, "randomItemRewards record 1, field \"item\""},
    };
    for (const Case& c : cases) {
        // A new copy for each row keeps one row's damage out of the next; its folder is deleted at
        // the end of the round.
        BrokenRecords broken(c.file, c.change);
        EXPECT_NE(LoadError(broken.folder).find(c.message), std::string::npos)
            << c.message << "\n got: " << LoadError(broken.folder);
    }
}

TEST(RecordLoader, NamesAFileThatIsNotJson) {
    BrokenRecords broken("items.json", [](Json&) {});
    std::ofstream(broken.folder / "quests.json") << "{ \"quests\": [ ";
    EXPECT_NE(LoadError(broken.folder).find("quests.json: not valid JSON"), std::string::npos);
    // The unfinished quests.json is replaced by a valid one with an empty list, so that the
    // missing heroes.json is the fault left to report.
    fs::remove(broken.folder / "heroes.json");
    std::ofstream(broken.folder / "quests.json") << "{ \"quests\": [] }";
    EXPECT_NE(LoadError(broken.folder).find("heroes.json: cannot be read"), std::string::npos);
}

// The first three numbers are whole but do not fit a 32-bit int: 2147483648 is one above its
// largest value and -2147483649 one below its smallest. 1e400 is beyond even a double, which ends
// near 1.8e308, so it is refused while the JSON is parsed and gets the other message.
TEST(RecordLoader, NumbersBeyondTheirFieldAndDeepNestingStopWithFileRecordAndField) {
    struct Case {
        const char* number;
        const char* message;
    };
    // The numbers go into a whole-number field as raw text, as an editor would leave them.
    const Case cases[] = {
        {"18446744073709551615", "items record 0, field \"itemAmount\": number out of range"},
        {"2147483648", "items record 0, field \"itemAmount\": number out of range"},
        {"-2147483649", "items record 0, field \"itemAmount\": number out of range"},
        {"1e400", "items.json: not valid JSON at items record 0, field \"itemAmount\""},
    };
    for (const Case& c : cases) {
        // A document could not hold 1e400 as a number to write out, so a quoted placeholder marks
        // the place and is swapped in the text afterwards.
        BrokenRecords broken("items.json", [](Json& d) { d["items"][0]["itemAmount"] = "NUMBER"; });
        std::ifstream in(broken.folder / "items.json");
        std::string text(std::istreambuf_iterator<char>(in), {});
        // The 8 characters are the six letters of NUMBER and its two quotes; taking the quotes out
        // too leaves a bare number.
        text.replace(text.find("\"NUMBER\""), 8, c.number);
        std::ofstream(broken.folder / "items.json") << text;
        EXPECT_NE(LoadError(broken.folder).find(c.message), std::string::npos)
            << c.message << "\n got: " << LoadError(broken.folder);
    }
    BrokenRecords deep("items.json", [](Json&) {});
    // Lists nested 100000 deep would exhaust the stack of a reader that calls itself for each
    // level without a bound. The loader is expected to stop at a depth limit and still name the
    // place, with the start of the index path, [0][0], after the field.
    std::ofstream(deep.folder / "items.json") << "{\"items\": [{\"itemName\": " << std::string(100000, '[')
                                              << std::string(100000, ']') << "}]}";
    EXPECT_NE(LoadError(deep.folder).find("items.json, items record 0, field \"itemName\"[0][0]"), std::string::npos)
        << LoadError(deep.folder);
    EXPECT_NE(LoadError(deep.folder).find("nested deeper than"), std::string::npos);
}

TEST(RecordLoader, EveryPictureNamesASpriteOfTheSpriteFolder) {
    const fs::path empty = fs::temp_directory_path() / ("records_sprites_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    // With an empty sprite folder no picture can be found, so the load has to stop, and the first
    // one reported is the image of item 0.
    SpriteSets::SetFolder(empty);
    try {
        RecordSet::Load(fixtures);
        ADD_FAILURE() << "loaded without sprites";
    } catch (const RecordError& error) {
        EXPECT_NE(std::string(error.what()).find("items.json, items record 0, field \"itemImage\": no sprite set \"item_herb\""),
                  std::string::npos) << error.what();
    }
    // A new picture in the samples needs its name here too, or the load below throws. Each set
    // gets a single frame, so frame 0 is the only valid one, and item_ore#1 is refused further
    // down.
    for (const char* name : {"item_herb", "item_ore", "item_rod", "item_token_knight", "weap_sword_0", "weap_sword_1",
                             "weap_sword_2", "weap_sword_3", "abi_guard_0", "abi_guard_1", "abi_rally_0",
                             "abi_strike_0", "abi_ooze_0", "face_guide", "hero0_face", "hero0_full", "mon_slime",
                             "mon_slime_king", "defskill_split"}) {
        SpriteSets::Put(SpriteSet{name, {SpriteSets::Solid(2, 2)}});
    }
    EXPECT_NO_THROW(RecordSet::Load(fixtures));
    BrokenRecords broken("items.json", [](Json& d) { d["items"][1]["itemImage"] = "item_ore#1"; });
    EXPECT_NE(LoadError(broken.folder, true).find("field \"itemImage\": sprite set \"item_ore\" has no frame 1"),
              std::string::npos);
    BrokenRecords badFrame("items.json", [](Json& d) { d["items"][1]["itemImage"] = "item_ore#x"; });
    EXPECT_NE(LoadError(badFrame.folder, true).find("names no frame"), std::string::npos);
    fs::remove_all(empty);
}

TEST(RecordLoader, PicturesNameASetAndAFrame) {
    // A name without # means frame 0. Letters or nothing after the # give -1, which marks a
    // malformed picture and not a frame.
    EXPECT_EQ(SplitPicture("hero_knight"), (std::pair<std::string, int>{"hero_knight", 0}));
    EXPECT_EQ(SplitPicture("hero_knight#3"), (std::pair<std::string, int>{"hero_knight", 3}));
    EXPECT_EQ(SplitPicture("hero#knight").second, -1);
    EXPECT_EQ(SplitPicture("hero#").second, -1);
    // The frames differ in width, 1 and 3, so the width shows which of them came back.
    SpriteSets::Put(SpriteSet{"two_frames", {SpriteSets::Solid(1, 1), SpriteSets::Solid(3, 3)}});
    EXPECT_EQ(SpriteOf("two_frames#1").width, 3);
    EXPECT_FALSE(SpriteOf(""));
    EXPECT_THROW(SpriteOf("two_frames#x"), std::runtime_error);
}
