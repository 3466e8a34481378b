/*
 * Checks the battle arithmetic of Actor: damage, hit rolls, defence, cooldowns, timed effects and
 * the reset after a battle. Most tests fill the fields of a bare Actor by hand, so only the
 * formula under test decides the result; the reset tests take a built monster or hero and run
 * SetHeroStats first. Two pieces of shared state matter. Random::Shared() supplies the draws and
 * is scripted or seeded before a roll is judged, and SaveLoad::currGameMode decides which health
 * AlterStat changes, so tests of effects set it through PlayedMode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RecordFixtures.h"
#include "core/SaveLoad.h"
#include "platform/Random.h"

using CT = Actor::ClassType;

// TakeDamage and TakeDefDamage follow the same rule on separate health pools. The result tells
// whether the pool is at zero after the call, not whether this hit emptied it: health 0 with
// damage 0 still gives true.
TEST(ActorBattle, DamageAndMagicNeverGoBelowZero) {
    struct Case { int health; int value; int left; bool gone; };
    // The last case would reach -4294967294 in a plain int subtraction, which overflows, so the
    // clamp to zero has to work without computing that difference in an int.
    for (auto [health, value, left, gone] : {Case{3, 5, 0, true}, Case{9, 5, 4, false}, Case{0, 0, 0, true},
                                             Case{-2147483647, 2147483647, 0, true}}) {
        Actor actor;
        actor.health = health;
        // The 77 is a marker in the other pool: if a hit leaked from one health into the other,
        // this value would change.
        actor.def_health = 77;
        EXPECT_EQ(actor.TakeDamage(value), gone);
        EXPECT_EQ(actor.health, left);
        EXPECT_EQ(actor.def_health, 77);
        Actor tower;
        tower.def_health = health;
        tower.health = 77;
        EXPECT_EQ(tower.TakeDefDamage(value), gone);
        EXPECT_EQ(tower.def_health, left);
        EXPECT_EQ(tower.health, 77);
    }
    Actor actor;
    actor.magic = 4;
    actor.DecreaseMagic(6);
    EXPECT_EQ(actor.magic, 0);
    actor.health = 1;
    EXPECT_TRUE(actor.alive());
    actor.health = 0;
    EXPECT_FALSE(actor.alive());
}

// A roll hits when the draw is below accuracy + 100. Accuracy 80 puts the limit at 180, so 179
// hits and 180 misses; accuracy -100 puts it at 0, where even a draw of 0 misses. A miss is
// reported as -1, which callers must tell apart from damage.
TEST(ActorBattle, HitRollAgainstAccuracy) {
    Actor actor;
    actor.physOrMag = true;
    // Equal bounds fix the damage at 3, so -1 can only come from the hit roll.
    actor.attackRange = {3.f, 3.f};
    struct Case { float accuracy; float draw; bool hits; };
    for (auto [accuracy, draw, hits] : {Case{100.f, 199.f, true}, Case{-100.f, 0.f, false}, Case{80.f, 179.f, true},
                                        Case{80.f, 180.f, false}, Case{90.f, 189.f, true}, Case{90.f, 190.f, false}}) {
        actor.accuracy = {accuracy, accuracy};
        Random::Shared().Script({draw});
        EXPECT_EQ(actor.GetAttackDamage() != -1, hits) << accuracy << " draw " << draw;
    }
}

// Accuracy 100 puts the hit limit at 200, and the test counts on no roll missing, since a single
// -1 would break the expected values.
TEST(ActorBattle, DamageDrawExcludesTheUpperBoundAndAddsTheWeapon) {
    Random::Shared().InitState(3);
    Actor actor;
    actor.accuracy = {100.f, 100.f};
    actor.weapon = std::make_shared<Weapon>();
    actor.weapon->damage = 2;
    actor.physOrMag = true;
    actor.attackRange = {3.f, 3.f};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(actor.GetAttackDamage(), 5);
    // With the upper bound excluded only 3 and 4 can be drawn, and the weapon's 2 makes them 5 and
    // 6.
    actor.attackRange = {3.9f, 5.9f};  // bounds truncated: 3 to 5
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(actor.GetAttackDamage());
    EXPECT_EQ(seen, (std::set<int>{5, 6}));
    // The other damage kind reads magAttackRange: 1 is the only value below the bound 2, and the
    // same weapon damage is added, giving 3.
    actor.physOrMag = false;
    actor.magAttackRange = {1.f, 2.f};
    EXPECT_EQ(actor.GetAttackDamage(), 3);
}

// Swapped bounds must not fail or return a constant. The larger bound is still the excluded one,
// so 9 is missing from the expected set while 6 is in it.
TEST(ActorBattle, ReversedDamageBoundsDrawBetweenThemTheOtherWay) {
    Random::Shared().InitState(5);
    Actor actor;
    actor.accuracy = {100.f, 100.f};
    actor.physOrMag = true;
    actor.attackRange = {9.f, 6.f};  // an ability raised the lowest damage above the highest
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(actor.GetAttackDamage());
    EXPECT_EQ(seen, (std::set<int>{6, 7, 8}));
}

// Consecutive calls have to advance the generator rather than repeat one value. The fixed seed
// makes the run repeatable, and the limits of 25 and 75 leave wide room around the expected 50
// misses.
TEST(ActorBattle, RollsInTheSameMomentDiffer) {
    Random::Shared().InitState(11);
    Actor actor;
    actor.accuracy = {0.f, 0.f};  // half of all rolls hit
    actor.physOrMag = true;
    actor.attackRange = {1.f, 50.f};
    std::set<int> seen;
    int misses = 0;
    for (int i = 0; i < 100; ++i) {
        const int roll = actor.GetAttackDamage();
        misses += roll == -1;
        seen.insert(roll);
    }
    EXPECT_GT(misses, 25);
    EXPECT_LT(misses, 75);
    // The set also holds the -1 of the misses, so more than 10 entries means at least ten
    // different damage values.
    EXPECT_GT(seen.size(), 10u);
}

// Both getters read the lower bound and truncate toward zero, so 4.7 gives 4 and -1.5 gives -1,
// not -2. The weapon's defence is added after that: 5 + 3 = 8 and -1 + 4 = 3. The first calls run
// before a weapon is assigned, so its absence must be tolerated.
TEST(ActorBattle, LowestDamageAndDefenceAmounts) {
    Actor actor;
    actor.physOrMag = true;
    actor.attackRange = {4.7f, 9.f};
    actor.magAttackRange = {2.2f, 3.f};
    EXPECT_EQ(actor.GetDistractedAttack(), 4);
    actor.physOrMag = false;
    EXPECT_EQ(actor.GetDistractedAttack(), 2);
    actor.phyDefence = {5.9f, 9.f};
    actor.magDefence = {-1.5f, 2.f};
    EXPECT_EQ(actor.GetDefenseAmount(true), 5);
    EXPECT_EQ(actor.GetDefenseAmount(false), -1);
    actor.weapon = std::make_shared<Weapon>();
    actor.weapon->phyDefence = 3;
    actor.weapon->magDefence = 4;
    EXPECT_EQ(actor.GetDefenseAmount(true), 8);
    EXPECT_EQ(actor.GetDefenseAmount(false), 3);
}

TEST(ActorBattle, AbsorbedPartOfAnAttack) {
    struct Case { float defence; int attack; int absorbed; };
    for (auto [defence, attack, absorbed] :
         {Case{10.f, 10, 5}, Case{0.f, 10, 0}, Case{3.f, 10, 2},  // 10/13 x 10 = 7.69 -> 8 gets through
          Case{30.f, 10, 7},                                      // 2.5 -> 3 gets through
          Case{0.f, 0, 0}, Case{-10.f, 10, 0}, Case{-12.f, 10, 0}, Case{5.f, -5, 0}, Case{-3.f, 0, 0}}) {
        Actor actor;
        actor.phyDefence = {defence, defence};
        actor.magDefence = {defence, defence};
        EXPECT_EQ(actor.GetDefAmount(true, attack), absorbed) << defence << " vs " << attack;
        EXPECT_EQ(actor.GetDefAmount(false, attack), absorbed) << defence << " vs " << attack;
    }
}

// A negative defence must not amplify an attack: with -25 the plain formula would give a negative
// result, and the full 10 is expected instead. A defence that is not a number also counts as none.
// The 3e9 case needs a clamp before the conversion, because converting an out-of-range float to
// int is undefined.
TEST(ActorBattle, DamageThroughADefence) {
    EXPECT_EQ(Actor::GetDamageThrough(10.f, 10.f), 5);
    EXPECT_EQ(Actor::GetDamageThrough(10.f, 0.f), 10);
    EXPECT_EQ(Actor::GetDamageThrough(0.f, 0.f), 0);    // nothing to share: no division by zero
    EXPECT_EQ(Actor::GetDamageThrough(10.f, -10.f), 10);
    EXPECT_EQ(Actor::GetDamageThrough(10.f, -25.f), 10);
    EXPECT_EQ(Actor::GetDamageThrough(3e9f, 0.f), 2147483647);  // no overflow into an int
    EXPECT_EQ(Actor::GetDamageThrough(10.f, std::nanf("")), 10);
}

// In CoolDown, x is the progress and y the goal, and the ability is ready when they are equal.
// Each call adds one: the first ability goes 0, 1, 2 and then stays. ResetAbilityCoolDown makes
// all of them ready at once, and the null slot must be stepped over by both methods.
TEST(ActorBattle, CooldownsCountUpToReadyAndSkipAbsentAbilities) {
    Actor monster;
    monster.abilities = {MakeAbility({1}), nullptr, MakeAbility({1}), MakeAbility({1})};
    monster.abilities[0]->CoolDown = {0.f, 2.f};
    monster.abilities[2]->CoolDown = {2.f, 2.f};
    monster.abilities[3]->CoolDown = {1.f, 3.f};
    monster.ReduceAbilityCoolDowns();
    EXPECT_EQ(monster.abilities[0]->CoolDown.x, 1.f);
    EXPECT_EQ(monster.abilities[2]->CoolDown.x, 2.f);
    monster.ReduceAbilityCoolDowns();
    monster.ReduceAbilityCoolDowns();
    EXPECT_EQ(monster.abilities[0]->CoolDown.x, 2.f) << "stops at ready";
    monster.abilities[3]->CoolDown.x = 0.f;
    monster.ResetAbilityCoolDown();
    for (size_t i : {0u, 2u, 3u}) EXPECT_EQ(monster.abilities[i]->CoolDown.x, monster.abilities[i]->CoolDown.y);
}

// The reset brings back current values and drops running effects, but leaves luck and health as
// the battle left them. With true, a monster's lowest damage becomes three quarters of its
// highest, truncated: 6.75 gives 6. With false, the range returns to the {3, 3} of its level.
TEST(ActorBattle, ResetAfterBattleRestoresCurrentValues) {
    auto monster = MakeMonster(CT::Melee, 10);
    monster->SetHeroStats(false);
    monster->attackRange = {5.f, 9.f};
    monster->phyDefence.x = 0.f;
    monster->agility.x = 0.2f;
    monster->accuracy.x = 10.f;
    monster->luck = 4.f;
    monster->health = 3;
    monster->recurAbilities.push_back(MakeAbility({1}));
    monster->ResetVectorStatsAfterBattle(true);
    EXPECT_EQ(monster->attackRange, (Vec2{6.f, 9.f}));
    EXPECT_EQ(monster->phyDefence.x, monster->phyDefence.y);
    EXPECT_EQ(monster->agility.x, 1.f);
    EXPECT_EQ(monster->accuracy.x, 90.f);
    EXPECT_EQ(monster->luck, 4.f);
    EXPECT_EQ(monster->health, 3);
    EXPECT_TRUE(monster->recurAbilities.empty());
    monster->ResetVectorStatsAfterBattle(false);
    EXPECT_EQ(monster->attackRange, (Vec2{3.f, 3.f}));
}

// The star bonus raises only the upper bound. The reset works from the value without stars: the
// highest is 10 again, and the lowest is 7.5 rounded up to 8.
TEST(ActorBattle, HeroStarBonusOnDamageLastsUntilTheNextReset) {
    auto hero = MakeHero(CT::Mixed, 10, {0, 0, 3, 0, 0, 1, 0, 0});
    hero->heroStars = 3;
    hero->SetHeroStats(false);
    EXPECT_EQ(hero->attackRange.y, 12.f);  // ceil(7 + 3) + ceil(0.15 x 10)
    hero->ResetVectorStatsAfterBattle(false);
    EXPECT_EQ(hero->attackRange, (Vec2{8.f, 10.f}));
    EXPECT_EQ(hero->magAttackRange, (Vec2{8.f, 10.f}));
}

namespace {

// Runs a test in a game mode and puts the mode back.
struct PlayedMode {
    explicit PlayedMode(GameMode mode) : before(SaveLoad::currGameMode) { SaveLoad::currGameMode = mode; }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT, so
    // its mode cannot leak into later tests.
    ~PlayedMode() { SaveLoad::currGameMode = before; }
    GameMode before;
};

// Builds a timed effect. The attribute is a stat code as taken by AlterStat; everyTurn true
// applies the amount on each turn, false means it was applied once and is taken back at the end.
std::shared_ptr<Ability> Effect(int attribute, float amount, int turns, bool everyTurn) {
    auto effect = MakeAbility({1});
    effect->attribute = attribute;
    effect->recurAmount = amount;
    effect->turns = turns;
    effect->everyTurnOrOnce = everyTurn;
    return effect;
}

}  // namespace

// Walks the codes that change battle stats other than health and magic. Only the current value x
// moves: code 5 with -3 takes physical defence from 4 to 1. Codes 8, 9, 11 and -1 must leave all
// checked stats alone.
TEST(ActorBattle, StatChangeCodes) {
    PlayedMode mode(GameMode::Story);
    struct Case { int code; float amount; };
    for (auto [code, amount] : {Case{2, 0.5f}, Case{3, 2.f}, Case{4, 1.5f}, Case{5, -3.f}, Case{6, 2.f}, Case{7, 4.f},
                                Case{8, 9.f}, Case{9, 9.f}, Case{10, -20.f}, Case{11, 5.f}, Case{-1, 5.f}}) {
        Actor actor;
        actor.maxHealth = 40;
        actor.health = 20;
        actor.agility = {1.f, 1.f};
        actor.luck = 1.f;
        actor.attackRange = {2.f, 5.f};
        actor.magAttackRange = {3.f, 6.f};
        actor.phyDefence = {4.f, 4.f};
        actor.magDefence = {5.f, 5.f};
        actor.accuracy = {80.f, 80.f};
        actor.AlterStat(code, amount, 0);
        EXPECT_EQ(actor.agility.x, code == 2 ? 1.5f : 1.f) << code;
        EXPECT_EQ(actor.luck, code == 3 ? 3.f : 1.f) << code;
        EXPECT_EQ(actor.attackRange.x, code == 4 ? 3.5f : 2.f) << code;
        EXPECT_EQ(actor.phyDefence.x, code == 5 ? 1.f : 4.f) << code;
        EXPECT_EQ(actor.magAttackRange.x, code == 6 ? 5.f : 3.f) << code;
        EXPECT_EQ(actor.magDefence.x, code == 7 ? 9.f : 5.f) << code;
        EXPECT_EQ(actor.accuracy.x, code == 10 ? 60.f : 80.f) << code;
        EXPECT_EQ(actor.health, 20) << code;
        EXPECT_EQ(actor.attackRange.y, 5.f) << "maxima stay";
    }
}

// Code 0 is health and code 1 magic. Amounts lose their fraction before they are added: -2.7 takes
// 2, so 40 becomes 38, and 6.9 adds 6 to 5. The amounts of 3e9 do not fit an int, so they must be
// limited before conversion.
TEST(ActorBattle, HealthAndMagicChangesAreTruncatedAndClamped) {
    PlayedMode mode(GameMode::Dungeon);
    Actor actor;
    actor.maxHealth = 40;
    actor.health = 10;
    actor.maxMagic = 12;
    actor.magic = 5;
    actor.AlterStat(0, 500.f);
    EXPECT_EQ(actor.health, 40);
    actor.AlterStat(0, -2.7f);
    EXPECT_EQ(actor.health, 38);
    actor.AlterStat(0, -99.f);
    EXPECT_EQ(actor.health, 0);
    actor.AlterStat(1, 6.9f);
    EXPECT_EQ(actor.magic, 11);
    actor.AlterStat(1, 3e9f);
    EXPECT_EQ(actor.magic, 12);
    actor.AlterStat(1, -3e9f);
    EXPECT_EQ(actor.magic, 0);
}

// The tower health still has maxHealth as its ceiling. The later effect takes 45 from 40 and ends
// at 0, which counts as death although the ordinary health is still 10.
TEST(ActorBattle, InTowerDefenceHealthChangesGoToTheTowerHealth) {
    PlayedMode mode(GameMode::Defence);
    Actor actor;
    actor.maxHealth = 40;
    actor.health = 10;
    actor.def_health = 5;
    actor.AlterStat(0, 500.f);
    EXPECT_EQ(actor.def_health, 40);
    EXPECT_EQ(actor.health, 10);
    actor.AddRecurringAbility(Effect(0, -45.f, 2, true));
    EXPECT_TRUE(actor.ReduceRecurAbilityTurns()) << "the tower health is the one that counts";
    EXPECT_EQ(actor.def_health, 0);
    EXPECT_EQ(actor.health, 10);
}

// Health runs 16, 12, 8 and the effect is removed with its third action, so the fourth call finds
// nothing to apply.
TEST(ActorBattle, EveryTurnEffectActsEachTurnThenEnds) {
    PlayedMode mode(GameMode::Dungeon);
    Actor actor;
    actor.maxHealth = 40;
    actor.health = 20;
    actor.AddRecurringAbility(Effect(0, -4.f, 3, true));
    for (int turn = 1; turn <= 3; ++turn) {
        EXPECT_FALSE(actor.ReduceRecurAbilityTurns());
        EXPECT_EQ(actor.health, 20 - 4 * turn);
    }
    EXPECT_TRUE(actor.recurAbilities.empty());
    actor.ReduceRecurAbilityTurns();
    EXPECT_EQ(actor.health, 8);
}

// AddRecurringAbility does not apply the amount itself. Without the AlterStat call before it, the
// undo at the end would take 3 from a stat that never gained it and leave 2.
TEST(ActorBattle, OnceEffectIsUndoneWhenItEnds) {
    PlayedMode mode(GameMode::Dungeon);
    Actor actor;
    actor.phyDefence = {5.f, 5.f};
    actor.AlterStat(5, 3.f);  // the ability applies it when it starts
    actor.AddRecurringAbility(Effect(5, 3.f, 2, false));
    actor.ReduceRecurAbilityTurns();
    EXPECT_EQ(actor.phyDefence.x, 8.f);
    EXPECT_EQ(actor.recurAbilities.size(), 1u);
    actor.ReduceRecurAbilityTurns();
    EXPECT_EQ(actor.phyDefence.x, 5.f);
    EXPECT_TRUE(actor.recurAbilities.empty());
}

// Removing an entry during the walk must not make the next one miss its turn. The first effect
// ends at once and the null entry is dropped, yet both remaining effects go down by one. An
// expired every-turn effect keeps what it gave, so physical defence stays 1.
TEST(ActorBattle, EveryEffectLosesATurnEvenAfterOneExpires) {
    PlayedMode mode(GameMode::Dungeon);
    Actor actor;
    actor.maxHealth = 50;
    actor.health = 50;
    actor.AddRecurringAbility(Effect(5, 1.f, 1, true));
    actor.AddRecurringAbility(Effect(2, 1.f, 3, true));
    actor.AddRecurringAbility(nullptr);
    actor.AddRecurringAbility(Effect(7, 1.f, 4, true));
    actor.ReduceRecurAbilityTurns();
    // A wrong size has to stop the test here, since the lines below index into the list.
    ASSERT_EQ(actor.recurAbilities.size(), 2u);
    EXPECT_EQ(actor.recurAbilities[0]->turns, 2);
    EXPECT_EQ(actor.recurAbilities[1]->turns, 3);
    EXPECT_EQ(actor.phyDefence.x, 1.f);
    EXPECT_EQ(actor.agility.x, 1.f);
    EXPECT_EQ(actor.magDefence.x, 1.f);
}

// Reaching exactly zero counts as death, even with turns of the effect left.
TEST(ActorBattle, DeathByAnEffectIsReported) {
    PlayedMode mode(GameMode::Dungeon);
    Actor actor;
    actor.maxHealth = 10;
    actor.health = 3;
    actor.AddRecurringAbility(Effect(0, -3.f, 5, true));
    EXPECT_TRUE(actor.ReduceRecurAbilityTurns());
    EXPECT_EQ(actor.health, 0);
}
