/*
 * Checks how an Actor's stats are derived from class, level, points, skill tree and stars, how
 * copies are made, and how saved text is read back. SetHeroStats is the centre: it runs the level
 * rule for each stat, adds tree and star bonuses, and brings current values in line with the new
 * maxima. Monster copies use the same class factors through GetLeveledMonsterClone. The expected
 * numbers are exact, so the place of each rounding step matters as much as the formula.
 */
#include <gtest/gtest.h>

#include "RecordFixtures.h"
#include "core/Ability.h"
#include "core/Item.h"

using CT = Actor::ClassType;

// The factors are, in order, health, magic, attack, physical defence and magical defence. A class
// value outside the known ones yields zeros instead of reading past a table.
TEST(ActorStats, ClassFactorsAndTheFactorlessClass) {
    Actor actor;
    actor.classType = CT::Mixed;
    EXPECT_EQ(actor.GetClassStatIncrease(), (std::array<float, 5>{3.0f, 0.75f, 0.7f, 0.25f, 0.25f}));
    actor.classType = static_cast<CT>(7);
    EXPECT_EQ(actor.GetClassStatIncrease(), (std::array<float, 5>{0.f, 0.f, 0.f, 0.f, 0.f}));
}

// Codes 0 to 4 combine level x class factor with the amount and round up; for health the amount is
// multiplied by the factor too. Code 2 depends on float arithmetic: 0.3f x 10 rounds to exactly 3,
// while in double it would stay slightly above 3 and round up to 4. Code 8 derives the lowest
// damage, three quarters of the highest.
TEST(ActorStats, LevelRulePerStatCode) {
    Actor actor;
    actor.classType = CT::Melee;
    actor.level = 10;
    struct Case { int code; float amount; float expected; };
    for (auto [code, amount, expected] : {Case{0, 2.f, 39.f},    // 3.25 x 10 + 3.25 x 2 = 39
                                          Case{1, 2.f, 7.f},     // 0.5 x 10 + 2
                                          Case{2, 0.f, 3.f},     // 0.3 x 10 rounds to 3 in single precision
                                          Case{3, 0.5f, 4.f},    // 3.5 + 0.5
                                          Case{4, 0.f, 2.f},     // 1.5 rounded up
                                          Case{5, 2.9f, 2.f},    // points truncated, no level part
                                          Case{7, -1.5f, -1.f},  // toward zero
                                          Case{8, 9.f, 7.f},     // 9 - 2.25 rounded up
                                          Case{9, 5.f, 0.f}}) {
        EXPECT_EQ(actor.LevelingAlgo(code, amount), expected) << "code " << code;
    }
}

TEST(ActorStats, MonsterCopiesScaleByClassAndLevel) {
    struct Case { CT c; int level; int hp, mp, lo, hi, pd, md, exp, power, gold; };
    const Case cases[] = {
        {CT::Melee, 1, 4, 1, 1, 1, 1, 1, 1, 39, 1},        {CT::Melee, 10, 33, 5, 3, 3, 4, 2, 21, 102, 5},
        {CT::Melee, 37, 121, 19, 9, 12, 13, 6, 274, 308, 15}, {CT::Ranged, 10, 25, 8, 5, 6, 2, 2, 21, 100, 5},
        {CT::Ranged, 37, 93, 28, 18, 23, 8, 6, 274, 303, 15}, {CT::Magical, 10, 23, 15, 4, 5, 2, 4, 21, 108, 5},
        {CT::Magical, 37, 84, 56, 15, 19, 6, 13, 274, 330, 16}, {CT::Mixed, 10, 30, 8, 6, 7, 3, 3, 21, 115, 5},
        {CT::Mixed, 37, 111, 28, 20, 26, 10, 10, 274, 351, 17}, {CT::Healer, 1, 3, 2, 1, 1, 1, 1, 1, 39, 1},
        {CT::Healer, 10, 25, 12, 4, 5, 2, 4, 21, 107, 5},      {CT::Healer, 37, 93, 45, 15, 19, 6, 15, 274, 330, 16},
    };
    for (const Case& c : cases) {
        auto monster = MakeMonster(c.c, 1);
        auto copy = monster->GetLeveledMonsterClone(true, c.level);
        const std::string at = "class " + std::to_string(static_cast<int>(c.c)) + " level " + std::to_string(c.level);
        EXPECT_EQ(copy->level, c.level) << at;
        EXPECT_EQ(copy->maxHealth, c.hp) << at;
        EXPECT_EQ(copy->maxMagic, c.mp) << at;
        // Monsters get the same range for both damage kinds, so either kind of attack is equally
        // strong.
        EXPECT_EQ(copy->attackRange, (Vec2{float(c.lo), float(c.hi)})) << at;
        EXPECT_EQ(copy->magAttackRange, (Vec2{float(c.lo), float(c.hi)})) << at;
        EXPECT_EQ(copy->phyDefence, (Vec2{float(c.pd), float(c.pd)})) << at;
        EXPECT_EQ(copy->magDefence.y, float(c.md)) << at;
        EXPECT_EQ(copy->exp, c.exp) << at;
        EXPECT_EQ(copy->GetPower(), c.power) << at;
        EXPECT_EQ(copy->gold, c.gold) << at;
        // Scaling must happen on the copy. If it touched the template, later copies made from it
        // would start from the wrong level.
        EXPECT_EQ(monster->level, 1) << "the template keeps its level";
    }
}

// At level 10 the reward is 100 + 10 = 110 experience, against 21 for an ordinary monster, and 20
// gold against 5 for a Melee one.
TEST(ActorStats, BossCopiesPayLevelSquaredPlusTenAndMoreGold) {
    struct Case { int level; int exp; int gold; };
    for (auto [level, exp, gold] : {Case{1, 11, 7}, Case{10, 110, 20}, Case{37, 1379, 61}}) {
        auto boss = MakeMonster(CT::Melee, 1, true);
        auto copy = boss->GetLeveledMonsterClone(true, level);
        EXPECT_EQ(copy->exp, exp) << level;
        EXPECT_EQ(copy->gold, gold) << level;
    }
}

// With false the stats are copied as they stand, even the odd 999. With true and no level given,
// the copy is recomputed at the template's level 10, which replaces 999 by 21.
TEST(ActorStats, LeveledCloneUsesTheTemplatesOwnLevelAndRemembersIt) {
    auto monster = MakeMonster(CT::Melee, 10);
    monster->SetHeroStats(false);
    monster->exp = 999;
    auto same = monster->GetLeveledMonsterClone(false);
    EXPECT_EQ(same->exp, 999);
    // The link is read through lock(), so it is weak and does not keep the template alive. The
    // template points to itself, which with an owning pointer would be a cycle that is never
    // freed.
    EXPECT_EQ(same->originalActor.lock(), monster);
    EXPECT_EQ(monster->originalActor.lock(), monster);
    auto scaled = monster->GetLeveledMonsterClone(true);
    EXPECT_EQ(scaled->level, 10);
    EXPECT_EQ(scaled->exp, 21);
}

// A clone takes over computed stats, but the state that belongs to a hero or to a running battle
// returns to fixed starting values.
TEST(ActorStats, CopiesShareRecordsAndDropHeroOnlyState) {
    auto hero = MakeHero(CT::Ranged, 5, {1, 1, 1, 1, 1, 1, 0, 0});
    hero->weapon = MakeWeapon({1, 1, 1, 0});
    hero->abilities = {MakeAbility({1, 2, 3, 4, 5})};
    hero->item = std::make_shared<Item>();
    hero->heroStars = 2;
    hero->attackType = 1;
    hero->boyGirlMonster = 0;
    hero->moveGauge = {12.f, 40.f};
    hero->recurAbilities.push_back(MakeAbility({1}));
    hero->SetHeroStats(false);
    auto copy = hero->Clone();
    // These compare pointers, so the copy uses the very same weapon, abilities and item. A change
    // to the weapon's level through one actor is seen by the other.
    EXPECT_EQ(copy->weapon, hero->weapon);
    EXPECT_EQ(copy->abilities[0], hero->abilities[0]);
    EXPECT_EQ(copy->item, hero->item);
    EXPECT_EQ(copy->maxHealth, hero->maxHealth);
    EXPECT_EQ(copy->agility, hero->agility);
    EXPECT_FALSE(copy->isHero);
    EXPECT_EQ(copy->heroStars, 0);
    EXPECT_EQ(copy->attackType, 0);
    EXPECT_EQ(copy->boyGirlMonster, 2);
    EXPECT_EQ(copy->moveGauge, (Vec2{0.f, 30.f}));
    EXPECT_TRUE(copy->recurAbilities.empty());
    EXPECT_TRUE(copy->skillTree.nodePoints.empty());
    EXPECT_EQ(copy->originalActor.lock(), hero);
}

TEST(ActorStats, HeroStatsPerClassWithPointsPassiveAndStars) {
    struct Case { CT c; bool phys; int grade; float node9Code; int stars;
                  int hp, mp, lo, hi; float pd, md, agility, luck, accuracy; int power; };
    const Case cases[] = {
        {CT::Melee, true, 2, 7.f, 0, 43, 6, 6, 7, 5, 3, 1.1f, 1, 90, 138},
        {CT::Ranged, true, 2, 7.f, 0, 33, 8, 7, 9, 4, 3, 1.1f, 1, 90, 130},
        {CT::Magical, false, 2, 7.f, 0, 30, 13, 6, 8, 4, 4, 1.1f, 1, 90, 132},
        {CT::Mixed, true, 2, 7.f, 0, 39, 8, 7, 9, 4, 3, 1.1f, 1, 90, 139},
        {CT::Healer, false, 2, 7.f, 0, 33, 11, 6, 8, 4, 4, 1.1f, 1, 90, 133},
        {CT::Melee, true, 0, 5.f, 2, 48, 7, 6, 7, 6, 3, 1.0f, 1, 80, 129},
        {CT::Ranged, true, 0, 5.f, 2, 37, 9, 7, 9, 4, 3, 1.2f, 1, 80, 118},
        {CT::Magical, false, 0, 5.f, 2, 33, 15, 6, 9, 4, 4, 1.0f, 1, 80, 122},
        {CT::Mixed, true, 0, 5.f, 2, 43, 9, 7, 10, 4, 3, 1.0f, 1, 80, 129},
        {CT::Healer, false, 0, 5.f, 2, 37, 13, 6, 8, 4, 5, 1.0f, 1, 80, 124},
    };
    for (const Case& c : cases) {
        auto hero = MakeHero(c.c, 7, {4, 2, 3, 2, 1, c.grade, 0, 0}, c.phys);
        hero->skillTree.nodePoints[0] = {2.f, 3.f, 0.f};  // two points of health
        hero->skillTree.nodePoints[1] = {1.f, 3.f, 2.f};  // one point of attack
        // The third value of this node is a code: 7 raises accuracy from 80 to 90, 5 adds 0.1
        // agility.
        hero->skillTree.nodePoints[9] = {1.f, 1.f, c.node9Code};
        hero->heroStars = c.stars;
        hero->SetHeroStats(false);
        const std::string at = "class " + std::to_string(static_cast<int>(c.c)) + " stars " + std::to_string(c.stars);
        EXPECT_EQ(hero->maxHealth, c.hp) << at;
        EXPECT_EQ(hero->maxMagic, c.mp) << at;
        // Only the range of the hero's own damage kind is compared. Stars lift just its upper
        // bound: Mixed goes from {7, 9} to {7, 10}.
        const Vec2 kind = c.phys ? hero->attackRange : hero->magAttackRange;
        EXPECT_EQ(kind, (Vec2{float(c.lo), float(c.hi)})) << at;
        EXPECT_EQ(hero->phyDefence.y, c.pd) << at;
        EXPECT_EQ(hero->magDefence.y, c.md) << at;
        EXPECT_FLOAT_EQ(hero->agility.y, c.agility) << at;
        EXPECT_EQ(hero->luck, c.luck) << at;
        EXPECT_EQ(hero->accuracy.y, c.accuracy) << at;
        EXPECT_EQ(hero->GetPower(), c.power) << at;
        // The remembered range is taken after the star bonus, as the Mixed hero with two stars
        // shows.
        EXPECT_EQ(hero->previousPhyAtt, hero->attackRange) << at;
    }
}

// The grade sets base agility: 0.9, 1.0 or 1.1 for 0, 1 and 2. The passive node counts only once
// it holds a point, and its code picks the stat: 5 agility, 6 luck, 7 accuracy. Grade 2 with code
// 5 gives 1.1 + 0.1 = 1.2, but stays at 1.1 while the node is empty.
TEST(ActorStats, PassiveNodeAndAgilityGrades) {
    struct Case { int grade; Vec3 node9; float agility, luck, accuracy; };
    for (auto [grade, node9, agility, luck, accuracy] :
         {Case{1, {1, 1, 7}, 1.0f, 1, 90}, Case{1, {0, 1, 7}, 1.0f, 1, 80}, Case{0, {0, 1, 5}, 0.9f, 1, 80},
          Case{2, {0, 1, 5}, 1.1f, 1, 80}, Case{2, {1, 1, 5}, 1.2f, 1, 80}, Case{1, {1, 1, 6}, 1.0f, 2, 80}}) {
        auto hero = MakeHero(CT::Melee, 3, {0, 0, 0, 0, 0, grade, 0, 0});
        hero->skillTree.nodePoints[9] = node9;
        hero->SetHeroStats(false);
        EXPECT_FLOAT_EQ(hero->agility.y, agility) << grade << " " << node9.z;
        EXPECT_EQ(hero->agility.x, hero->agility.y);
        EXPECT_EQ(hero->luck, luck);
        EXPECT_EQ(hero->accuracy.y, accuracy);
    }
}

// The list has seven entries, for codes 0 to 6, so the node with code 7 must be skipped rather
// than written past the end. Node points are truncated: 2.9 counts as 2.
TEST(ActorStats, TreeStatsSumNodesByCodeAndSkipCodesBeyondTheList) {
    auto hero = MakeHero(CT::Melee, 1, {1, 0, 0, 0, 0, 1, 4, 6});
    hero->skillTree.nodePoints[0] = {2.f, 3.f, 0.f};
    hero->skillTree.nodePoints[3] = {3.f, 3.f, 0.f};
    hero->skillTree.nodePoints[5] = {2.9f, 3.f, 3.f};
    hero->skillTree.nodePoints[9] = {1.f, 1.f, 7.f};  // accuracy counts through the passive only
    hero->ApplyAllTreeStats();
    EXPECT_EQ(hero->treeStats, (std::vector<int>{5, 0, 0, 2, 0, 0, 0}));
    // Own points and tree points add up: 1 + 5 = 6. A code beyond the known stats, such as 12,
    // gives 0.
    EXPECT_EQ(hero->GetTotalStatPoints(0), 6);
    EXPECT_EQ(hero->GetTotalStatPoints(3), 2);
    EXPECT_EQ(hero->GetTotalStatPoints(6), 4);  // codes 5 to 7: own points only
    EXPECT_EQ(hero->GetTotalStatPoints(7), 6);
    EXPECT_EQ(hero->GetTotalStatPoints(12), 0);
}

// Passing true makes SetHeroStats a level-up: the level rises by one, experience restarts, and the
// hero is revived with full health and magic. The step from 0 to 1 is the recruiting and gives no
// point; 4 to 5 gives one.
TEST(ActorStats, LevelUpStepGivesPointsExceptWhenRecruited) {
    auto hero = MakeHero(CT::Melee, 0, {0, 0, 0, 0, 0, 1, 0, 0});
    hero->SetHeroStats(true);
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(hero->points, 0);
    hero->level = 4;
    hero->exp = 7;
    hero->health = 1;
    hero->dead = true;
    hero->SetHeroStats(true);
    EXPECT_EQ(hero->level, 5);
    EXPECT_EQ(hero->points, 1);
    EXPECT_EQ(hero->exp, 0);
    EXPECT_FALSE(hero->dead);
    EXPECT_EQ(hero->health, hero->maxHealth);
    EXPECT_EQ(hero->magic, hero->maxMagic);
}

// After a recomputation with false the current values may not exceed the new maxima. Level 2
// allows 6.5 rounded up to 7 health and 0.5 x 2 = 1 magic.
TEST(ActorStats, HealthAndMagicAreLoweredToNewMaxima) {
    auto hero = MakeHero(CT::Melee, 2, {0, 0, 0, 0, 0, 1, 0, 0});
    hero->health = 500;
    hero->magic = 3;
    hero->SetHeroStats(false);
    EXPECT_EQ(hero->health, 7);  // ceil(6.5)
    EXPECT_EQ(hero->magic, 1);
}

// Three stars add 15 percent, rounded up: 6 to 40 health, and 0.75 becomes 1 for a defence of 5.
// The bonus is added to the values as they stand, so SetStarStats has to follow the base
// computation and not be run twice on the same numbers.
TEST(ActorStats, StarsRaiseHealthMagicAndTheClassStat) {
    auto hero = MakeHero(CT::Melee, 0, {});
    hero->maxHealth = 40;
    hero->maxMagic = 10;
    hero->phyDefence = {5.f, 5.f};
    hero->heroStars = 3;
    hero->SetStarStats();
    EXPECT_EQ(hero->maxHealth, 46);
    EXPECT_EQ(hero->maxMagic, 12);  // 1.5 rounded up
    EXPECT_EQ(hero->phyDefence.y, 6.f);
    // Ranged heroes gain agility instead, here 0.2 for two stars, without rounding to whole
    // numbers.
    auto ranged = MakeHero(CT::Ranged, 0, {});
    ranged->agility = {1.f, 1.f};
    ranged->heroStars = 2;
    ranged->SetStarStats();
    EXPECT_FLOAT_EQ(ranged->agility.y, 1.2f);
    ranged->heroStars = 0;
    ranged->maxHealth = 40;
    ranged->SetStarStats();
    EXPECT_EQ(ranged->maxHealth, 40);
}

// The pair holds tokens, then gold. The token price of the first star differs by hero, 5 for id 0
// and 15 for id 4. At three stars, or with a negative count, there is no next star and both prices
// are zero.
TEST(ActorStats, StarCosts) {
    struct Case { int id; int stars; std::pair<int, int> cost; };
    for (auto [id, stars, cost] : {Case{0, 0, {5, 100}}, Case{4, 0, {15, 100}}, Case{0, 1, {60, 500}},
                                   Case{3, 2, {150, 1000}}, Case{3, 3, {0, 0}}, Case{3, -1, {0, 0}}}) {
        Actor hero;
        hero.id = id;
        hero.heroStars = stars;
        EXPECT_EQ(hero.GetTokenAndGoldNeededCount(), cost) << id << " " << stars;
    }
}

// One gain can pass several levels, and each pays a point. The four needs sum to exactly 100, so
// meeting a need exactly counts as filling it and leaves 0. The result tells whether at least one
// level was gained.
TEST(ActorStats, ExperienceLevelsUpAsOftenAsItFills) {
    auto hero = MakeHero(CT::Melee, 1, {0, 0, 0, 0, 0, 1, 0, 0});
    EXPECT_EQ(hero->MaxExpCurrentLevel(), 12);
    EXPECT_TRUE(hero->GainExp(100));  // 12 + 18 + 28 + 42
    EXPECT_EQ(hero->level, 5);
    EXPECT_EQ(hero->exp, 0);
    EXPECT_EQ(hero->points, 4);
    EXPECT_FALSE(hero->GainExp(59));
    EXPECT_EQ(hero->exp, 59);
    EXPECT_TRUE(hero->GainExp(3));  // 62 needs 60: 2 carried over
    EXPECT_EQ(hero->level, 6);
    EXPECT_EQ(hero->exp, 2);
}

// Each term is cut to a whole number on its own. Cutting only the final sum would give 51 here,
// not 49. Accuracy is counted relative to 80, so a poor value lowers the power: 2 x (75 - 80) =
// -10.
TEST(ActorStats, PowerCountsWeaponAndNegativeAccuracy) {
    Actor actor;
    actor.maxHealth = 11;  // 16.5 -> 16
    actor.maxMagic = 3;    // 4.5 -> 4
    actor.physOrMag = false;
    actor.magAttackRange = {1.f, 4.f};
    actor.weapon = std::make_shared<Weapon>();
    actor.weapon->damage = 2;         // 3 x (4 + 2) = 18
    actor.phyDefence = {0.f, 1.5f};   // 3
    actor.magDefence = {0.f, 2.f};    // 4
    actor.agility = {0.f, 0.9f};      // 4.5 -> 4
    actor.weapon->attSpeed = 0.3f;    // 1.5 -> 1
    actor.accuracy = {0.f, 75.f};     // -10
    actor.luck = 1.f;                 // 3
    actor.weapon->phyDefence = 1;     // 2 x (1 + 2) = 6
    actor.weapon->magDefence = 2;
    EXPECT_EQ(actor.GetPower(), 16 + 4 + 18 + 3 + 4 + 4 + 1 - 10 + 3 + 6);
    const std::vector<float> stats = actor.GetHeroStats();
    ASSERT_EQ(stats.size(), 11u);
    // With physOrMag false this entry is the highest magical damage, without the weapon's 2. Entry
    // 8 is the power computed above.
    EXPECT_EQ(stats[2], 4.f);
    EXPECT_EQ(stats[7], 75.f);
    EXPECT_EQ(stats[8], 49.f);
}

// Recruiting brings a hero back to level 1 and clears progress in abilities, weapon, tree and
// stars. The hero's own stat points remain and count in the new health. The weapon is reset in
// level only; its evolveLevel stays and still feeds its damage.
TEST(ActorStats, RecruitedHeroStartsAfresh) {
    auto hero = MakeHero(CT::Healer, 9, {2, 2, 2, 2, 2, 1, 0, 0}, false);
    hero->weapon = MakeWeapon({1, 1, 1, 0.1f});
    hero->weapon->level = 7;
    hero->weapon->evolveLevel = 1;
    // The null entry checks that the reset of the abilities steps over an empty slot.
    hero->abilities = {MakeAbility({1, 2, 3, 4, 5}), nullptr};
    hero->abilities[0]->level = 3;
    hero->abilities[0]->exp = 12;
    hero->skillTree.nodePoints[2] = {3.f, 3.f, 0.f};
    hero->points = 4;
    hero->heroStars = 2;
    hero->exp = 40;
    hero->ResetHeroForUnlock();
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(hero->points, 0);
    EXPECT_EQ(hero->abilities[0]->level, 0);
    EXPECT_EQ(hero->abilities[0]->exp, 0);
    EXPECT_EQ(hero->weapon->level, 1);
    EXPECT_EQ(hero->weapon->evolveLevel, 1);
    EXPECT_EQ(hero->weapon->damage, 12);  // 1 x (1 + 1 + 10)
    EXPECT_EQ(hero->skillTree.nodePoints[2].x, 0.f);
    EXPECT_EQ(hero->heroStars, 0);
    EXPECT_EQ(hero->exp, 0);
    EXPECT_EQ(hero->maxHealth, 9);  // the stars of before still count in this computation: ceil(7.5) + ceil(0.8)
    EXPECT_EQ(hero->health, hero->maxHealth);
    EXPECT_EQ(hero->magic, hero->maxMagic);
}

// The text is a comma-separated list with one number per node, in node order. A part that is not a
// number is read as 0 and still takes its place, so the 3 after the x lands on the third node.
TEST(ActorStats, SkillTreeTextSetsTheNodesItHas) {
    auto hero = MakeHero(CT::Melee, 0, {});
    hero->skillTree.nodePoints[0].x = 2.f;
    hero->SetSkillTreeData("1,2,3");
    EXPECT_EQ(hero->skillTree.nodePoints[0].x, 2.f) << "a hero not yet recruited keeps its tree";
    hero->level = 3;
    hero->skillTree.nodePoints[5].x = 1.f;
    hero->SetSkillTreeData("1,x,3");
    EXPECT_EQ(hero->skillTree.nodePoints[0].x, 1.f);
    EXPECT_EQ(hero->skillTree.nodePoints[1].x, 0.f);
    EXPECT_EQ(hero->skillTree.nodePoints[2].x, 3.f);
    EXPECT_EQ(hero->skillTree.nodePoints[5].x, 1.f) << "nodes past a short text stay";
    std::string longText;
    // Forty numbers for 25 nodes: the surplus must be ignored, neither growing the list nor
    // writing past it.
    for (int i = 0; i < 40; ++i) longText += "1,";
    hero->SetSkillTreeData(longText);
    EXPECT_EQ(hero->skillTree.nodePoints.size(), 25u);
    EXPECT_EQ(hero->skillTree.nodePoints[24].x, 1.f);
}

// Saved numbers are limited to the range from 0 to the node's maximum, so the first and last
// values end at 3 and -5 ends at 0.
TEST(ActorStats, SkillTreeTextIsHeldToEachNodesMaximum) {
    auto hero = MakeHero(CT::Melee, 3, {5, 5, 5, 5, 5, 5});  // every node takes up to 3 points
    hero->SetSkillTreeData("1000000000,-5,2,2147483647");
    EXPECT_EQ(hero->skillTree.nodePoints[0].x, 3.f);
    EXPECT_EQ(hero->skillTree.nodePoints[1].x, 0.f);
    EXPECT_EQ(hero->skillTree.nodePoints[2].x, 2.f);
    EXPECT_EQ(hero->skillTree.nodePoints[3].x, 3.f);
}

// Levels come first, then "!", then experience, each list in ability order. A word is read as 0,
// so the second ability has experience 0 while the 7 after it still reaches the third.
TEST(ActorStats, AbilityTextSetsLevelsAndExperienceThatArePresent) {
    auto hero = MakeHero(CT::Melee, 0, {});
    hero->abilities = {MakeAbility({1}), MakeAbility({1}), MakeAbility({1})};
    hero->SetAbilityData("1,2,0!5,word,7");
    EXPECT_EQ(hero->abilities[1]->level, 2);
    EXPECT_EQ(hero->abilities[0]->exp, 5);
    EXPECT_EQ(hero->abilities[1]->exp, 0);
    EXPECT_EQ(hero->abilities[2]->exp, 7);
    hero->SetAbilityData("3");  // no "!" part: only the first level is there
    EXPECT_EQ(hero->abilities[0]->level, 3);
    EXPECT_EQ(hero->abilities[1]->level, 2);
    EXPECT_EQ(hero->abilities[0]->exp, 5);
    // Both lists are longer than the three abilities, and the extra numbers must be dropped.
    hero->SetAbilityData("4,4,4,4,4!9,9,9,9");
    EXPECT_EQ(hero->abilities[2]->level, 4);
    EXPECT_EQ(hero->abilities[2]->exp, 9);
    hero->abilities[1] = nullptr;
    hero->SetAbilityData("");
    EXPECT_EQ(hero->abilities[0]->level, 0);
    EXPECT_EQ(hero->abilities[2]->level, 4);
}
