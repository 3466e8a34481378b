// The shipped content pack of data/: it loads with the real loader and every id the game's rules name by
// number exists with the role those rules give it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentPackSprites.h"
#include "core/A_Defense.h"
#include "core/A_Uniques.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/RecordLoader.h"
#include "core/Weapon.h"

namespace {

const std::filesystem::path dataFolder = LUMINO_DATA_DIR;

// The pack is read at the first call and shared by the tests of this process, so they must treat
// it as read-only. If the load throws, the static stays unset and the next test that asks tries
// the load again.
const RecordSet& Pack() {
    static const RecordSet pack = RecordSet::Load(dataFolder);
    return pack;
}

// Parsed once, like the pack. A file that can't be opened gives an empty stream, and parsing that
// throws, so a test using it fails there instead of going on with empty values.
const nlohmann::json& SceneValues() {
    static const nlohmann::json values = [] {
        std::ifstream in(dataFolder / "scene.json");
        return nlohmann::json::parse(in);
    }();
    return values;
}

// An id outside the list throws instead of indexing past its end, so a record with a wrong id
// fails the test that asked for it. With 75 items, 74 is the last id accepted.
const Item& ItemAt(int id) {
    const auto& items = Pack().items;
    if (id < 0 || id >= static_cast<int>(items.size())) throw std::out_of_range("item " + std::to_string(id));
    return *items[static_cast<size_t>(id)];
}

bool FourTexts(const LangTexts& texts) {
    for (const std::string& text : texts)
        if (text.empty()) return false;
    return true;
}

// Amounts come first: the percentages are counted when the amount list is empty, so an ability
// that fills both is measured by its amounts alone.
size_t AmountEntries(const Ability& ability) {
    return ability.aAlterAmount->empty() ? ability.aAlterPercent->size() : ability.aAlterAmount->size();
}

}  // namespace

// Walks the heroes in id order. The ASSERT lines guard what follows them, since the weapon, the
// token and the fixed node numbers are used straight after; the EXPECT lines let one run report
// several wrong fields.
TEST(ContentPackTest, HeroesZeroToElevenCoverEveryClassWithTheirKit) {
    const auto& heroes = Pack().heroes;
    ASSERT_EQ(heroes.size(), 12u);
    // Collects distinct values, so the twelve heroes must shrink to exactly five entries at the
    // end.
    std::set<Actor::ClassType> classes;
    for (size_t id = 0; id < heroes.size(); ++id) {
        SCOPED_TRACE("hero " + std::to_string(id));
        const Actor& hero = *heroes[id];
        classes.insert(hero.classType);
        EXPECT_TRUE(FourTexts(hero.actorName));
        EXPECT_TRUE(FourTexts(hero.unlockTexts));
        EXPECT_TRUE(FourTexts(hero.howTexts));
        ASSERT_TRUE(hero.weapon);
        EXPECT_EQ(hero.weapon->weapImages.size(), 4u);
        EXPECT_GT(hero.weapon->statIncreaseAmounts[0], 0.f);
        ASSERT_EQ(hero.abilities.size(), 3u);
        // At least six entries, in whichever of its two lists the ability uses.
        for (const auto& ability : hero.abilities) EXPECT_GE(AmountEntries(*ability), 6u);
        const auto& nodes = hero.skillTree.nodePoints;
        ASSERT_EQ(nodes.size(), 25u);
        // These four nodes and node 9 need a y of exactly 1, while the loop below asks the whole
        // tree for 1 or more.
        for (int special : {4, 14, 19, 24}) EXPECT_EQ(nodes[static_cast<size_t>(special)].y, 1.f) << special;
        EXPECT_EQ(nodes[9].y, 1.f);
        EXPECT_TRUE(nodes[9].z == 5.f || nodes[9].z == 6.f || nodes[9].z == 7.f);
        for (const Vec3& node : nodes) EXPECT_GE(node.y, 1.f);
        ASSERT_TRUE(hero.heroToken);
        EXPECT_EQ(hero.heroToken->type, Item::token);
        // The token must point back at its hero: the one held by hero 6 carries 6. Two heroes
        // sharing a token would fail here for at least one of them.
        EXPECT_EQ(hero.heroToken->itemSpecialID, static_cast<int>(id));
    }
    EXPECT_EQ(classes.size(), 5u);
    EXPECT_EQ(heroes[0]->weapon->name, "Sword");
}

TEST(ContentPackTest, TavernHireRulesFindTheirItemsAndTokens) {
    const auto& heroes = Pack().heroes;
    for (int id = 0; id < 12; ++id) {
        const bool byTokens = id == 5 || id == 7 || id == 9 || id == 11;
        // Compares both ways: hero 5 without a token price fails, and so does hero 4 with one.
        EXPECT_EQ(heroes[static_cast<size_t>(id)]->tokensNeededToUnlock > 0, byTokens) << "hero " << id;
    }
    EXPECT_EQ(ItemAt(42).itemRarity, 6);  // every skull tile gives one, 206 hire the Necromancer
    EXPECT_EQ(heroes[6]->heroToken->itemID, 22);  // the Monk is hired with 5 of his own beads
}

TEST(ContentPackTest, AbilitiesThatBattleRulesNameByHero) {
    const auto& heroes = Pack().heroes;
    // The cast gives null when the ability is of another class, so the ASSERT after it must come
    // before its fields are read.
    const auto guard = std::dynamic_pointer_cast<A_Uniques>(heroes[0]->abilities[0]);
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->uniqueID, 0);
    EXPECT_TRUE(guard->isRecurring);
    const auto reduction = std::dynamic_pointer_cast<A_Uniques>(heroes[2]->abilities[1]);
    ASSERT_TRUE(reduction);
    EXPECT_EQ(reduction->uniqueID, 1);
    EXPECT_FALSE(reduction->aAlterAmount->empty());  // a fixed number of damage points taken off
    EXPECT_EQ(heroes[3]->abilities[0]->aNames[0], "Raise Dead");
    EXPECT_TRUE(heroes[3]->abilities[0]->aTeamOrEnemy);
    EXPECT_EQ(heroes[6]->abilities[0]->aNames[0], "Heal");
    for (const auto& hero : heroes)
        for (const auto& ability : hero->abilities) EXPECT_TRUE(FourTexts(ability->aNames) && FourTexts(ability->infos));
}

TEST(ContentPackTest, TowerSkillsAimInEveryWay) {
    // Abilities 0 and 1 are the towers' skills: between them the heroes use every aim, and the unique effects and
    // the revive of the whole-map team skills are the abilities that have them.
    std::set<int> kinds;
    // The second bound keeps a hero with fewer than two abilities from being read past the end.
    for (const auto& hero : Pack().heroes)
        for (size_t i = 0; i < 2 && i < hero->abilities.size(); ++i) kinds.insert(hero->abilities[i]->def_SkillType);
    // Compares whole sets, so an aim no hero uses fails, and so does a value outside 0 to 3.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Pack().heroes[0]->abilities[0]->def_subSkillType, 1) << "the guard: unique effect of ability 0";
    EXPECT_EQ(Pack().heroes[2]->abilities[1]->def_subSkillType, 3) << "the dance: unique effect of ability 1";
    EXPECT_EQ(Pack().heroes[3]->abilities[0]->def_subSkillType, 2) << "raise dead revives one";
}

TEST(ContentPackTest, ItemsZeroToSeventyFourHaveTheirFixedRoles) {
    // The roles below are tied to positions in the list, so a record inserted in the middle would
    // shift the later ones. The exact size catches an added or dropped record before the roles are
    // compared.
    ASSERT_EQ(Pack().items.size(), 75u);
    const std::vector<std::pair<int, Item::itemTypes>> roles = {
        {0, Item::healthItem}, {1, Item::magicItem}, {2, Item::repel}, {4, Item::revive}, {5, Item::material},
        {6, Item::material}, {7, Item::material}, {8, Item::healthItem}, {10, Item::seed}, {27, Item::material},
        {30, Item::tool}, {31, Item::tool}, {40, Item::defEnergy}, {46, Item::tool}, {47, Item::tool},
        {63, Item::tool}, {54, Item::forge}, {55, Item::forge}, {56, Item::forge}, {57, Item::forge}};
    for (const auto& [id, type] : roles) EXPECT_EQ(ItemAt(id).type, type) << "item " << id;
    for (int seed : {9, 10, 11}) EXPECT_EQ(ItemAt(seed).type, Item::seed) << seed;
    for (int bag : {65, 66}) EXPECT_EQ(ItemAt(bag).useWhere, 0) << bag;  // opened in the blacksmith's inventory
    EXPECT_EQ(ItemAt(40).useWhere, 0);
    EXPECT_GT(ItemAt(2).itemAmount, 0);  // repel steps
    for (int tool : {30, 31, 46, 47}) EXPECT_GE(ItemAt(tool).toolDurability.y, 1.f) << tool;
    for (const auto& item : Pack().items) {
        SCOPED_TRACE("item " + std::to_string(item->itemID));
        EXPECT_TRUE(FourTexts(item->itemName) && FourTexts(item->itemInfos));
        // Relies on the numeric order of the item types: a type with a value above expItem fails
        // when its item has useWhere 1.
        if (item->useWhere == 1) {
            EXPECT_TRUE(item->type <= Item::expItem);  // tavern potions
        }
    }
}

// The house's quests craft crates (planks and nails) again and again: monsters of the road before them drop both,
// else no player could have them but from the quest rewards and the merchant's rare draw.
TEST(ContentPackTest, TheCratesPlanksAndNailsDropFromStoryMonsters) {
    constexpr int plank = 69, nails = 70;
    // Each ingredient needs a dropper of its own. A monster carries one item, so at least two
    // different monsters must be in the list for both passes to succeed. Monsters without an item
    // are passed over by the null check.
    for (int ingredient : {plank, nails}) {
        bool dropped = false;
        for (const auto& monster : Pack().storyMonsters)
            dropped = dropped || (monster->item && monster->item->itemID == ingredient);
        EXPECT_TRUE(dropped) << "no story monster drops item " << ingredient;
    }
}

TEST(ContentPackTest, QuestTiedItemsHaveRecipesOpenByTheirQuest) {
    // Pairs of item id and quest id. The recipe may open earlier than its quest but not later:
    // item 30 is tied to quest 15, so a start at 15 or 12 passes and 16 fails.
    const std::vector<std::pair<int, int>> ties = {{30, 15}, {46, 24}, {47, 27}, {2, 32}, {63, 41}, {31, 99}};
    for (const auto& [id, quest] : ties) {
        SCOPED_TRACE("item " + std::to_string(id));
        const Item& item = ItemAt(id);
        EXPECT_TRUE(item.isCraftable);
        EXPECT_LE(item.questIDStartCraft, quest);
        ASSERT_FALSE(item.itemsToCraft.empty());
        // The two lists run side by side, one amount for each ingredient.
        EXPECT_EQ(item.itemsToCraft.size(), item.itemAmtToCraft.size());
        EXPECT_LE(item.itemsToCraft.size(), 3u);  // the crafting menu shows three ingredient cells
    }
}

// Checks each quest by its position in the list, which serves as its id, then the fixed quests by
// number. The size is asserted first because those numbers are used as indexes.
TEST(ContentPackTest, MainQuestLineRunsFromZeroPastFiftySix) {
    const auto& quests = Pack().quests;
    ASSERT_GE(quests.size(), 58u);  // every quest up to 56 has a next one
    const int release = SceneValues()["saveLoad"]["currentRelease"];
    for (size_t id = 0; id < quests.size(); ++id) {
        SCOPED_TRACE("quest " + std::to_string(id));
        const Quest& quest = *quests[id];
        EXPECT_TRUE(FourTexts(quest.summaryTexts));
        EXPECT_GT(quest.goal.y, 0.f);
        EXPECT_FALSE(quest.qSentence.empty());
        const bool last = id + 1 == quests.size();
        if (quest.questType == Quest::QuestType::Release) {
            // For this type itemId is compared with the current release. With a current release of
            // 3, a release quest inside the line needs 3 or less, so that it can be passed, and
            // the last quest needs 4 or more, so that it still waits.
            EXPECT_EQ(quest.itemId <= release, !last);
        }
        if (quest.questType == Quest::QuestType::Item) {
            // The link must hold in both directions: quest 5 names an item, and that item's
            // questItemIndex must be 5. An itemId outside the list throws in ItemAt.
            EXPECT_EQ(ItemAt(quest.itemId).questItemIndex, static_cast<int>(id));
        }
    }
    EXPECT_EQ(quests.back()->questType, Quest::QuestType::Release);  // the line ends waiting for the next release
    EXPECT_EQ(quests[5]->questType, Quest::QuestType::Item);
    EXPECT_EQ(quests[7]->goal.y, 5.f);  // the dungeon tutorial ends on floor 5
    EXPECT_EQ(quests[9]->questType, Quest::QuestType::Hero);
    EXPECT_EQ(quests[20]->questType, Quest::QuestType::Hero);
}

TEST(ContentPackTest, KillQuestsHaveMonstersThatCountForThem) {
    const RecordSet& pack = Pack();
    for (size_t id = 0; id < pack.quests.size(); ++id) {
        // Quests of other types need no monster and are skipped.
        if (pack.quests[id]->questType != Quest::QuestType::Kills) continue;
        bool found = false;
        // One match is enough. The monster names the quest, not the other way round, so the list
        // is searched for the quest's position.
        for (const auto& monster : pack.storyMonsters) found |= monster->questKillIndex == static_cast<int>(id);
        EXPECT_TRUE(found) << "quest " << id;
    }
    ASSERT_GT(pack.storyMonsters.size(), 35u);
    // A monster's id must equal its position, so that looking it up by index finds the right
    // record. The size check above also covers the fixed index 35 below.
    for (size_t id = 0; id < pack.storyMonsters.size(); ++id) EXPECT_EQ(pack.storyMonsters[id]->id, static_cast<int>(id));
    EXPECT_EQ(pack.storyMonsters[35]->questKillIndex, 53);  // the fairy queen's fifty shadow sprites
}

TEST(ContentPackTest, DungeonHasMonstersForEveryFloorAndABossPerBlock) {
    const RecordSet& pack = Pack();
    const int deepest = SceneValues()["saveLoad"]["lowestDungLevel"];
    // Index floor + 1 must exist on the deepest floor too: with 40 floors the last index is 41,
    // which takes 42 entries.
    EXPECT_GE(static_cast<int>(pack.dungeonMonsters.size()), deepest + 2);  // entries up to floor + 1
    // Integer division counts the blocks of ten that have a floor below them: 40 gives 39 / 10 = 3
    // bosses, and 41 gives 4.
    EXPECT_GE(static_cast<int>(pack.dungeonBosses.size()), (deepest - 1) / 10);
    EXPECT_GE(deepest, 40);
    ASSERT_FALSE(pack.specialMonsters.empty());  // entry 0 is the lairs' elite
    // Pointers let one loop visit the four lists without copying them.
    for (const auto* list : {&pack.storyMonsters, &pack.dungeonMonsters, &pack.specialMonsters, &pack.dungeonBosses})
        for (const auto& monster : *list) {
            EXPECT_TRUE(monster->item) << "monster " << monster->id << " drops nothing";
            EXPECT_TRUE(FourTexts(monster->actorName));
        }
    for (const auto& boss : pack.dungeonBosses) EXPECT_TRUE(boss->isBoss);
}

// First gathers the picture names of items, heroes, weapons, abilities, monsters, quests and
// defence skills, then loads each distinct name once. The set removes repeats, so a picture shared
// by many records is scanned a single time.
TEST(ContentPackTest, EveryPictureIsADrawnSpriteSet) {
    const RecordSet& pack = Pack();
    std::set<std::string> names;
    for (const auto& item : pack.items) names.insert(item->itemImage);
    for (const auto& hero : pack.heroes) {
        // The walk pictures have no field of their own: their name is built from the id, as in
        // hero0_walk for hero 0.
        names.insert({hero->heroImage, hero->heroFace, "hero" + std::to_string(hero->id) + "_walk"});
        names.insert(hero->weapon->weapImages.begin(), hero->weapon->weapImages.end());
        for (const auto& ability : hero->abilities) names.insert(ability->aSprite.begin(), ability->aSprite.end());
    }
    for (const auto* list : {&pack.storyMonsters, &pack.dungeonMonsters, &pack.specialMonsters, &pack.dungeonBosses})
        for (const auto& monster : *list) {
            names.insert({monster->heroImage, monster->heroFace});
            for (const auto& ability : monster->abilities) names.insert(ability->aSprite.begin(), ability->aSprite.end());
        }
    for (const auto& quest : pack.quests) names.insert(quest->qSprite.begin(), quest->qSprite.end());
    for (const auto& skill : pack.defenceSkills) names.insert(skill->skillImage);
    names.erase("");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SpriteSetSummary summary = SummariseSpriteSet(name);
        // A set that fails to load ends the test with the loader's own message, and the names
        // after it in the set aren't tried in that run.
        ASSERT_TRUE(summary.loaded) << summary.error;
        EXPECT_EQ(summary.width, 16);
        EXPECT_EQ(summary.height, 16);
        EXPECT_GE(summary.fewestColours, 3);  // drawn, not a blank or single-colour square
    }
    // A failed load would leave frames at 0, so this also proves that the set exists.
    EXPECT_EQ(SummariseSpriteSet("hero0_walk").frames, 4);
}

TEST(ContentPackTest, EverySoundTheFightsNameIsASoundFileAndEverySkillHasOne) {
    // The sound names come from the scene values, and each must have a text file in the sounds
    // folder. The abilities are then checked against the length of the magic list.
    const nlohmann::json& helpers = SceneValues()["helpers"];
    for (const char* list : {"battleSounds", "magicSounds"})
        for (const std::string name : helpers[list])
            EXPECT_TRUE(std::filesystem::exists(dataFolder / "sounds" / (name + ".txt"))) << list << ": " << name;
    // Attacks by class: melee and mixed, ranged, magic and healing, the crossbow of hero 11.
    EXPECT_EQ(helpers["battleSounds"].size(), 4u);
    const size_t skillSounds = helpers["magicSounds"].size();
    // The sound type is used as an index, so it must lie below the list's size. The cast covers
    // negative values as well: -1 becomes the largest size_t and fails.
    for (const auto& hero : Pack().heroes)
        for (const auto& ability : hero->abilities)
            EXPECT_LT(static_cast<size_t>(ability->soundType), skillSounds) << hero->id << " " << ability->abiIndex;
}
