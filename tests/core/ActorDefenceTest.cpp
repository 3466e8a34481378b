/*
 * Checks what an Actor does as a tower in the defence mode: its price, reach and attack type, its
 * upgrades, and the resets around a match. ResetForDefence opens a match, OnUpgradeDefActor
 * changes the live stats during it, and ResetAfterDefence undoes those changes.
 */
#include <gtest/gtest.h>

#include "RecordFixtures.h"

using CT = Actor::ClassType;

// Reach grows by 16 a level from a start set by the class: class 4 at level 4 has 24 + 4 x 16 =
// 88. Numbers outside the five classes cost nothing and keep reach 16 at any level.
TEST(ActorDefence, TowerCostAndDistancePerClassAndLevel) {
    struct Case { int c; int level; int cost; int distance; int attackType; };
    for (auto [c, level, cost, distance, attackType] :
         {Case{0, 0, 80, 16, 0}, Case{0, 3, 239, 64, 0}, Case{1, 0, 100, 48, 1}, Case{1, 3, 298, 96, 1},
          Case{2, 0, 120, 32, 2}, Case{2, 1, 180, 48, 2}, Case{3, 0, 90, 32, 0}, Case{3, 2, 250, 64, 0},
          Case{4, 0, 70, 24, 2}, Case{4, 4, 254, 88, 2}, Case{5, 0, 0, 16, 0}, Case{-1, 3, 0, 16, 0}}) {
        Actor hero;
        hero.classType = static_cast<CT>(c);
        hero.def_level = level;
        EXPECT_EQ(hero.GetHeroDefenceCost(), cost) << c << " at " << level;
        EXPECT_EQ(hero.GetDefenceDistanceOnLevel(), distance) << c << " at " << level;
        EXPECT_EQ(hero.DefAttackType(), attackType) << c;
    }
}

// Damage gains a tenth of its upper bound on both ends: 20 adds 2, so {1, 20} becomes {3, 22}.
// Defence gains only in its current value, and zero stays zero.
TEST(ActorDefence, UpgradeRaisesDamageAndDefenceByATenthRoundedUp) {
    Actor tower;
    tower.attackRange = {6.f, 9.f};
    tower.magAttackRange = {1.f, 20.f};
    tower.phyDefence = {3.f, 5.f};
    tower.magDefence = {0.f, 0.f};
    tower.agility = {1.f, 1.f};
    tower.attackType = 1;
    tower.OnUpgradeDefActor();
    EXPECT_EQ(tower.attackRange, (Vec2{7.f, 10.f}));
    EXPECT_EQ(tower.magAttackRange, (Vec2{3.f, 22.f}));
    EXPECT_EQ(tower.phyDefence, (Vec2{4.f, 5.f}));
    EXPECT_EQ(tower.magDefence, (Vec2{0.f, 0.f}));
    EXPECT_FLOAT_EQ(tower.agility.x, 0.8f);
    // Agility drops only for attackType 1, so this second upgrade must leave it at 0.8.
    tower.attackType = 0;
    tower.OnUpgradeDefActor();
    EXPECT_FLOAT_EQ(tower.agility.x, 0.8f);
}

TEST(ActorDefence, AMatchStartsFreshAndEndsWithTheRangesOfBefore) {
    auto hero = MakeHero(CT::Ranged, 10, {5, 0, 2, 0, 0, 1, 0, 0});
    hero->SetHeroStats(false);
    const Vec2 before = hero->attackRange;
    hero->def_level = 3;
    hero->def_skillPoints = 2;
    hero->ResetForDefence();
    EXPECT_EQ(hero->def_level, 0);
    EXPECT_EQ(hero->def_skillPoints, 0);
    EXPECT_EQ(hero->def_health, hero->maxHealth);
    hero->OnUpgradeDefActor();
    hero->OnUpgradeDefActor();
    EXPECT_GT(hero->attackRange.y, before.y);
    hero->ResetAfterDefence();
    EXPECT_EQ(hero->attackRange, before);
    EXPECT_EQ(hero->phyDefence.x, hero->phyDefence.y);

    // A monster's lowest damage is 7.5 before rounding; the ordinary stats would round it up to 8,
    // the match start cuts it to 7.
    auto enemy = MakeMonster(CT::Magical, 20);
    enemy->SetHeroStats(false);
    enemy->ResetForDefence();
    EXPECT_EQ(enemy->magAttackRange, (Vec2{7.f, 10.f}));  // lowest at three quarters, truncated
    EXPECT_EQ(enemy->def_health, enemy->maxHealth);
}

// Both methods revive the actor, but only ResetHealthMagic fills magic.
TEST(ActorDefence, ResetHealthFillsBothHealths) {
    Actor actor;
    actor.maxHealth = 30;
    actor.maxMagic = 8;
    actor.dead = true;
    actor.ResetHealth();
    EXPECT_FALSE(actor.dead);
    EXPECT_EQ(actor.health, 30);
    EXPECT_EQ(actor.def_health, 30);
    EXPECT_EQ(actor.magic, 0);
    actor.dead = true;
    actor.ResetHealthMagic();
    EXPECT_EQ(actor.magic, 8);
    EXPECT_FALSE(actor.dead);
}
