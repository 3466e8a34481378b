/*
 * Pins the arithmetic of Weapon: stats, fortify chance, level changes, material costs and display
 * texts. Most tests are tables of level and evolve stage with the expected numbers. FortifyWeapon
 * is tested through the shared random generator, which is scripted with one draw where the outcome
 * must be exact and seeded where only the spread matters. The stats are derived values: they
 * follow level and stage when SetLevelStats runs, and a successful fortify leaves them up to date.
 */
#include <gtest/gtest.h>

#include <limits>

#include "RecordFixtures.h"
#include "platform/Random.h"

// A stat is its increase times (level + 1 + 10 x stage). Level 3 at stage 1 gives a factor of 14,
// so damage is 2 x 14 = 28. Attack speed ignores the level and is its increase times the stage.
TEST(Weapon, StatsPerLevelAndStage) {
    Weapon weapon;
    weapon.statIncreaseAmounts = {2.f, 1.f, 1.f, 0.1f};
    struct Case { int level; int stage; int damage, phy, mag; float speed; };
    for (auto [level, stage, damage, phy, mag, speed] :
         {Case{1, 0, 4, 2, 2, 0.f}, Case{3, 1, 28, 14, 14, 0.1f}, Case{10, 2, 62, 31, 31, 0.2f},
          Case{10, 3, 82, 41, 41, 0.3f}}) {
        weapon.level = level;
        weapon.evolveLevel = stage;
        weapon.SetLevelStats();
        EXPECT_EQ(weapon.damage, damage) << level << "/" << stage;
        EXPECT_EQ(weapon.phyDefence, phy);
        EXPECT_EQ(weapon.magDefence, mag);
        EXPECT_FLOAT_EQ(weapon.attSpeed, speed);
    }
}

TEST(Weapon, StatsRoundHalvesToEven) {
    Weapon weapon;
    weapon.statIncreaseAmounts = {1.25f, 0.5f, 1.5f, 0.f};
    weapon.level = 1;  // x 2: 2.5, 1, 3
    weapon.SetLevelStats();
    // A tie goes to the even neighbour: 2.5 becomes 2, while below 1.5 becomes 2 and 4.5 becomes
    // 4. Rounding halves upwards would give 3 here.
    EXPECT_EQ(weapon.damage, 2);
    weapon.level = 2;  // x 3: 3.75, 1.5, 4.5
    weapon.SetLevelStats();
    EXPECT_EQ(weapon.damage, 4);
    EXPECT_EQ(weapon.phyDefence, 2);
    EXPECT_EQ(weapon.magDefence, 4);
}

// The chance is 100 - 5 x level - 10 x stage, with a floor of 5. Axe 10/2 gives 100 - 50 - 20 =
// 30, and Axe 18/3 would be -20 and is lifted to 5. The exception is the Sword at level 1, stage
// 0, which gets 100 instead of 95.
TEST(Weapon, FortifyChance) {
    struct Case { const char* name; int level; int stage; int chance; };
    for (auto [name, level, stage, chance] :
         {Case{"Sword", 1, 0, 100}, Case{"Sword", 1, 1, 85}, Case{"Sword", 2, 0, 90}, Case{"Axe", 1, 0, 95},
          Case{"Axe", 10, 2, 30}, Case{"Axe", 18, 3, 5}, Case{"Axe", 10, 3, 20}, Case{"Axe", 40, 0, 5}}) {
        Weapon weapon;
        weapon.name = name;
        weapon.level = level;
        weapon.evolveLevel = stage;
        EXPECT_EQ(weapon.FortifyChance(), chance) << name << " " << level << "/" << stage;
    }
}

// The draw must be strictly below the chance: level 4 has 80 %, so 79 succeeds and 80 fails. From
// level 10 a success moves to the next stage and restarts at level 1, but at stage 3 the level
// simply goes on to 11.
TEST(Weapon, FortifySucceedsBelowTheChanceAndEvolvesAfterLevelTen) {
    struct Case { int level; int stage; float draw; bool success; int newLevel; int newStage; };
    for (auto [level, stage, draw, success, newLevel, newStage] :
         {Case{10, 1, 0.f, true, 1, 2}, Case{10, 3, 0.f, true, 11, 3}, Case{4, 0, 79.f, true, 5, 0},
          Case{4, 0, 80.f, false, 4, 0}, Case{10, 2, 30.f, false, 10, 2}}) {
        auto weapon = MakeWeapon({1.f, 1.f, 1.f, 0.1f});
        weapon->level = level;
        weapon->evolveLevel = stage;
        Random::Shared().Script({draw});
        EXPECT_EQ(weapon->FortifyWeapon(), success) << level << "/" << stage << " draw " << draw;
        EXPECT_EQ(weapon->level, newLevel);
        EXPECT_EQ(weapon->evolveLevel, newStage);
        if (success) {
            // With a damage increase of 1, damage equals the stat factor, so this proves that a
            // success recomputes the stats for the new level and stage.
            EXPECT_EQ(weapon->damage, newLevel + 1 + 10 * newStage);
        }
    }
}

TEST(Weapon, FortifyRollsDoNotRepeatWithinAMoment) {
    // Many attempts at once: with a generator reseeded from the clock they would all draw the same number.
    Random::Shared().InitState(7);
    int successes = 0;
    for (int i = 0; i < 200; ++i) {
        Weapon weapon;
        weapon.level = 10;  // 50 %
        successes += weapon.FortifyWeapon() ? 1 : 0;
    }
    // Two hundred attempts at 50 % average 100, with a standard deviation near 7, so the bounds
    // leave a wide margin. Identical draws would give 0 or 200.
    EXPECT_GT(successes, 60);
    EXPECT_LT(successes, 140);
}

// One of the first two needs is the level and the other half of it rounded up, both plus 2 x
// stage; isMagical swaps them. Physical 4/1 gives 4 + 2 = 6 and 2 + 2 = 4. The third is the level.
// The fourth is twice the level plus 15 at stage 0 or 30 x stage above it: 5/2 gives 10 + 60 = 70.
TEST(Weapon, NextLevelMaterialsTakeHalfTheLevelRoundedUp) {
    struct Case { bool magical; int level; int stage; std::array<int, 4> needs; };
    for (auto [magical, level, stage, needs] :
         {Case{false, 5, 0, {5, 3, 5, 25}}, Case{true, 5, 2, {7, 9, 5, 70}}, Case{false, 1, 0, {1, 1, 1, 17}},
          Case{true, 10, 3, {11, 16, 10, 110}}, Case{false, 4, 1, {6, 4, 4, 38}}}) {
        Weapon weapon;
        weapon.isMagical = magical;
        weapon.level = level;
        weapon.evolveLevel = stage;
        EXPECT_EQ(weapon.GetNextLevelMaterials(), needs) << magical << " " << level << "/" << stage;
    }
}

TEST(Weapon, ALevelNearTheIntRangeFromADamagedSaveSaturates) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    struct Case { bool magical; int level; int stage; int chance; std::array<int, 4> needs; int fortified; };
    // Sums that leave the int range stop at its ends instead of wrapping. The halved need still
    // fits: most is odd, so its half rounds up to most / 2 + 1, and stage 3 adds 6. In the second
    // row the level is past 10 at stage 1, so fortifying evolves the weapon to level 1.
    for (auto [magical, level, stage, chance, needs, fortified] :
         {Case{false, most, 3, 5, {most, most / 2 + 7, most, most}, most},
          Case{true, most - 1, 1, 5, {most / 2 + 2, most, most - 1, most}, 1},
          Case{false, least, 0, most, {least, least / 2, least, least}, least + 1}}) {
        auto weapon = MakeWeapon({1.f, 1.f, 1.f, 0.1f});
        weapon->isMagical = magical;
        weapon->level = level;
        weapon->evolveLevel = stage;
        EXPECT_EQ(weapon->FortifyChance(), chance) << level;
        EXPECT_EQ(weapon->GetNextLevelMaterials(), needs) << level;
        weapon->SetLevelStats();  // as the load does with every weapon
        Random::Shared().Script({0.f});
        EXPECT_TRUE(weapon->FortifyWeapon()) << level;
        EXPECT_EQ(weapon->level, fortified) << level;
    }
}

TEST(Weapon, PictureOfTheStageAndTexts) {
    Weapon weapon;
    weapon.weapImages = {"w0", "w1", "w2", "w3"};
    weapon.evolveLevel = 2;
    EXPECT_EQ(weapon.GetWeaponImage(), "w2");
    weapon.evolveLevel = 4;
    // Stage 4 is one past the four pictures and yields an empty name rather than an out-of-range
    // read.
    EXPECT_EQ(weapon.GetWeaponImage(), "");
    weapon.damage = 28;
    weapon.phyDefence = 14;
    weapon.magDefence = -1;
    weapon.attSpeed = 0.1f;
    EXPECT_EQ(weapon.GetWeaponTextInfo(), (std::array<std::string, 4>{"28", "14", "-1", "0.1"}));
    weapon.attSpeed = 2.f;
    // Speeds are written without trailing zeros, so 2.f is "2" and not "2.0".
    EXPECT_EQ(weapon.GetWeaponTextInfo()[3], "2");
    EXPECT_EQ(weapon.GetDamage(), 28);
}
