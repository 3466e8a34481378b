/*
 * Checks the arithmetic of a single attack: defence, guarding, criticals, misses, weakened hits
 * and the health they are taken from. Two static formulas are tested directly; the other attack
 * tests run Action on plain actors, with the rolls scripted into the shared random source. The
 * actors' ranges hold one value and draw nothing, so each script has two rolls, first the hit and
 * then the critical. The last test covers the turn counters of the unique abilities.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/AttackBattleAction.h"
#include "battle/BattleWindow.h"
#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace {

// A fighter whose damage roll always gives `raw` (accuracy 100 never misses; a range of one value).
Actor Attacker(int raw, bool physical = true, float luck = 0.f) {
    Actor a;
    a.physOrMag = physical;
    a.accuracy = {100.f, 100.f};
    // Both ranges get the same value, so the kind of attack changes only which defence it meets.
    a.attackRange = a.magAttackRange = {static_cast<float>(raw), static_cast<float>(raw)};
    a.luck = luck;
    return a;
}

Actor Target(bool hero, float phyDefence, float magDefence = 0.f, int health = 100) {
    Actor t;
    t.isHero = hero;
    t.phyDefence = {phyDefence, phyDefence};
    t.magDefence = {magDefence, magDefence};
    // Both healths start equal, so a test can tell which of them a hit was taken from.
    t.health = t.maxHealth = health;
    t.def_health = health;
    return t;
}

struct ModeGuard {
    // A destructor restores the mode even when a failed assertion leaves the test early.
    ~ModeGuard() { SaveLoad::currGameMode = GameMode::Dungeon; }
};

}  // namespace

TEST(AttackBattleAction, DamageAgainstDefenceIsAtLeastOneAndAtMost9999) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { int raw; float defence; int damage; };
    // The ordinary cases fit raw * raw / (raw + defence), rounded up: 10 against 30 is 100 / 40 =
    // 2.5, so 3. When raw and defence add up to zero or less, or the defence is not a number, the
    // raw hit goes through whole.
    for (auto [raw, defence, damage] : {Case{10, 10.f, 5}, Case{10, 0.f, 10}, Case{10, 30.f, 3}, Case{0, 0.f, 1},
                                        Case{0, 10.f, 1}, Case{1, 1000.f, 1}, Case{100000, 0.f, 9999},
                                        Case{10, -5.f, 20},     // a lowered defence lets more through
                                        Case{10, -10.f, 10},    // nothing to share: the whole hit
                                        Case{10, -25.f, 10}, Case{10, inf, 1}, Case{10, nan, 10}}) {
        EXPECT_EQ(AttackBattleAction::HitDamage(raw, defence), damage) << raw << " against " << defence;
    }
}

TEST(AttackBattleAction, GuardingKnightTakesAtLeastOne) {
    struct Case { int raw; float defence; int amount; int taken; };
    // The results fit the damage through defence, less the raw hit, plus the given percentage of
    // it. Raw 20 against 10 lets 14 through: at 50 percent 14 - 20 + 10 = 4, at 100 percent 14,
    // and at 0 percent -6, raised to 1. The huge hit times 100 would not fit in a 32-bit int.
    for (auto [raw, defence, amount, taken] : {Case{20, 10.f, 50, 4}, Case{20, 10.f, 100, 14}, Case{20, 10.f, 0, 1},
                                               Case{0, 0.f, 50, 1}, Case{2000000000, 0.f, 100, 9999}}) {
        EXPECT_EQ(AttackBattleAction::GuardDamage(raw, defence, amount), taken) << raw << " " << amount;
    }
}

TEST(AttackBattleAction, HitUsesTheDefenceOfTheAttackersKind) {
    // A bare scene object is enough for Action here; no battle window is needed.
    auto window = SceneObject::Create("Window");
    AttackBattleAction action;
    struct Case { bool physical; int damage; };
    for (auto [physical, damage] : {Case{true, 5}, Case{false, 3}}) {
        Actor attacker = Attacker(10, physical);
        // The two defences differ so that the wrong one would show: 10 against 10 deals 5, 10
        // against 30 deals 3.
        Actor target = Target(false, 10.f, 30.f);
        Random::Shared().Script({0.f, 15.f});  // hit, no critical (a range of one value draws nothing)
        action.Action(attacker, target, *window);
        EXPECT_FALSE(action.DidMiss());
        EXPECT_FALSE(action.IsCritical());
        EXPECT_EQ(action.DmgAmount(), damage);
        EXPECT_EQ(target.health, 100 - damage);
    }
}

TEST(AttackBattleAction, CriticalAddsAQuarterTruncatedAndAMissStaysAMiss) {
    auto window = SceneObject::Create("Window");
    AttackBattleAction action;
    Actor attacker = Attacker(10, true, 2.f);
    Actor target = Target(false, 0.f);
    Random::Shared().Script({0.f, 1.99f});  // critical: below luck 2
    action.Action(attacker, target, *window);
    EXPECT_TRUE(action.IsCritical());
    EXPECT_EQ(action.DmgAmount(), 12);  // 12.5 truncated
    Random::Shared().Script({0.f, 2.f});  // not below luck 2
    action.Action(attacker, target, *window);
    EXPECT_FALSE(action.IsCritical());
    EXPECT_EQ(action.DmgAmount(), 10);

    attacker.accuracy = {-100.f, -100.f};
    const int before = target.health;
    // The critical is rolled even when the hit has failed, so both flags can be set; a caller has
    // to look at DidMiss before trusting IsCritical.
    Random::Shared().Script({0.f, 0.f});  // the hit roll fails, the critical succeeds
    action.Action(attacker, target, *window);
    EXPECT_TRUE(action.DidMiss());
    EXPECT_TRUE(action.IsCritical());
    EXPECT_EQ(action.DmgAmount(), 0);
    EXPECT_EQ(target.health, before);
}

TEST(AttackBattleAction, AttackPercentAppliesToOneHitOnAMonster) {
    auto window = SceneObject::Create("Window");
    AttackBattleAction action;
    struct Case { int raw; bool heroTarget; int damage; };
    // 0.4 of 10 is 4, and 0.4 of 1 is held at 1. A hero takes the full 10, yet the percentage is
    // used up all the same and returns to 1.
    for (auto [raw, heroTarget, damage] : {Case{10, false, 4}, Case{1, false, 1}, Case{10, true, 10}}) {
        Actor attacker = Attacker(raw);
        Actor target = Target(heroTarget, 0.f);
        action.SetAttackPercent(0.4f);
        Random::Shared().Script({0.f, 15.f});
        action.Action(attacker, target, *window);
        EXPECT_EQ(action.DmgAmount(), damage) << raw;
        EXPECT_EQ(action.attPerc, 1.f);
    }
    Actor attacker = Attacker(10);
    Actor target = Target(false, 0.f);
    Random::Shared().Script({0.f, 15.f});
    action.Action(attacker, target, *window);
    EXPECT_EQ(action.DmgAmount(), 10);  // the next call is at full strength again
}

TEST(AttackBattleAction, DefenceMatchTakesTheDefenceHealth) {
    ModeGuard mode;
    SaveLoad::currGameMode = GameMode::Defence;
    auto window = SceneObject::Create("Window");
    AttackBattleAction action;
    Actor attacker = Attacker(30);
    // The hit of 30 is more than the 20 points left: the defence health stops at 0, not at -10.
    Actor target = Target(false, 0.f, 0.f, 20);
    Random::Shared().Script({0.f, 15.f});
    action.Action(attacker, target, *window);
    EXPECT_EQ(target.def_health, 0);
    EXPECT_EQ(target.health, 20);
}

TEST(AttackBattleAction, UniqueEffectsCountDownOnTheirSide) {
    auto window = SceneObject::Create("Window");
    auto& abilities = window->CreateChild("Abilities").AddComponent<BattleAbilities>();
    // In each entry x counts the turns left, y is 1 while the effect is on and z is the side whose
    // countdown it follows. Entry 0 goes from 2 to 1, still on, and then to 0, which switches it
    // off. Entry 1 goes from 0 to -1 and so misses that point.
    abilities.uniquesActive = {{2.f, 1.f, 0.f}, {0.f, 1.f, 1.f}, {0.f, 0.f, 0.f}};
    abilities.ReduceTurnsUniquesActive(1);
    EXPECT_TRUE(abilities.IsUniqueActive(1));  // turned on with 0 turns: below 0, still on
    abilities.ReduceTurnsUniquesActive(0);
    EXPECT_TRUE(abilities.IsUniqueActive(0));
    abilities.ReduceTurnsUniquesActive(0);
    EXPECT_FALSE(abilities.IsUniqueActive(0));
    // There are three entries; a position beyond them reads as inactive.
    EXPECT_FALSE(abilities.IsUniqueActive(7));
    abilities.ResetUniqueAbilities();
    EXPECT_FALSE(abilities.IsUniqueActive(1));
    // The reset switches the effect off but keeps its side.
    EXPECT_EQ(abilities.uniquesActive[1].z, 1.f);
}
