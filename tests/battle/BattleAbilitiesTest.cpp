/*
 * Checks what stat-change abilities do to a fighter, in health, other stats, turns and tower
 * health. The tests go through DetermineAlterAmount, which changes the target in place and returns
 * the number to show; the two can differ, so both are checked. The fixture starts a practice
 * battle because some abilities read its queue and its fallen fighters, while the other targets
 * are loose actors made for one call. Rolls are scripted where a result depends on them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleAbilities.h"
#include "battle/BattleWindow.h"
#include "battle/PracticeBattle.h"
#include "core/A_AlterAttribute.h"
#include "core/A_EnemyAlter.h"
#include "core/A_Uniques.h"
#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/GameTest.h"

namespace {

class AbilitiesTest : public GameTest {
protected:
    AbilitiesTest() {
        Random::Shared().InitState(5);
        sl().currentQuest = 1;
        // Battles are fought long after the splash has gone: its timer would open the title over them.
        window(Windows::SplashWindow).Close();
        // The outcome is ignored, as no test here plays the battle to its end.
        PracticeBattle::Start(bw(), sl(), [](bool, bool) {});
    }
    ~AbilitiesTest() override { SaveLoad::currGameMode = GameMode::Story; }

    BattleWindow& bw() { return static_cast<BattleWindow&>(window(Windows::BattleWindow)); }
    BattleAbilities& ba() { return *bw().ba; }

    // A stat-change ability of a code with one amount (fixed) or one percentage.
    static std::shared_ptr<Ability> Change(int attribute, float v, bool percent, int basedOn = 0) {
        // Only one of the two lists gets a value, so the ability is either a fixed change or a
        // percentage.
        auto a = std::make_shared<A_AlterAttribute>();
        a->attribute = attribute;
        a->attributePercBasedOn = basedOn;
        (percent ? a->aAlterPercent : a->aAlterAmount)->assign({v});
        return a;
    }

    // The stat a case names: h health, m magic, a agility, l luck, d damage, p physical defence, md magic damage,
    // mf magic defence, ac accuracy.
    static float Stat(const Actor& actor, const std::string& name) {
        // Ranges are read at their x. An unknown name makes at() throw, so a slip in a table
        // cannot pass as a stat of 0.
        const std::map<std::string, float> stats = {
            {"h", static_cast<float>(actor.health)}, {"m", static_cast<float>(actor.magic)}, {"a", actor.agility.x},
            {"l", actor.luck}, {"d", actor.attackRange.x}, {"p", actor.phyDefence.x}, {"md", actor.magAttackRange.x},
            {"mf", actor.magDefence.x}, {"ac", actor.accuracy.x}};
        return stats.at(name);
    }

    static std::shared_ptr<Actor> Fighter(int health, int maxHealth) {
        auto actor = std::make_shared<Actor>();
        // Both healths start equal; a test of the defence match sets the tower's apart afterwards.
        actor->health = actor->def_health = health;
        actor->maxHealth = maxHealth;
        return actor;
    }
};

}  // namespace

TEST_F(AbilitiesTest, TheStatChangeOfEveryCodeAndBase) {
    // target: health 50 of 60, magic 10 of 40, every stat's maximum 20; caster: damage up to 30, magic damage up
    // to 16, defences 8 and 12 (its own defence amount is 8 plus its weapon's, none here).
    struct Case { const char* name; int code; bool percent; int base; float v; float shown; std::string after; };
    // The number shown is not always the change made. A heal of 30 on 50 of 60 shows 30 although
    // 10 fit, and fixed harm shows the caster's defence. For magic it is the new total: 10 plus 20
    // points shows 30. Luck shows 2.7 but is stored as 2. Rounding goes up for a heal: 15 percent
    // of 50 is 7.5, so 8.
    const std::vector<Case> cases = {
        {"heal fills to the top", 0, false, 0, 30.f, 30.f, "h60"},
        {"fixed harm shows the caster's defence", 0, false, 0, -30.f, 8.f, "h20"},
        {"percent of health rounds up", 0, true, 0, 15.f, 8.f, "h58"},
        {"percent of max health", 0, true, 1, 15.f, 9.f, "h59"},
        {"negative percent rounds down", 0, true, 1, -15.f, -9.f, "h41"},
        {"percent of the caster's damage", 0, true, 2, -50.f, -15.f, "h35"},
        {"percent of the caster's magic damage", 0, true, 3, -50.f, -8.f, "h42"},
        {"percent of the caster's defence", 0, true, 4, 50.f, 4.f, "h54"},
        {"percent of the caster's magic defence", 0, true, 5, 50.f, 6.f, "h56"},
        {"an unknown base is 0", 0, true, 9, 50.f, 0.f, "h50"},
        {"fixed magic divides the maximum", 1, false, 0, 20.f, 40.f, "m40"},
        {"fixed magic of 0 adds nothing", 1, false, 0, 0.f, 10.f, "m10"},
        {"percent magic adds points", 1, true, 0, 20.f, 30.f, "m30"},
        {"agility fixed", 2, false, 0, 3.f, 3.f, "a23"},
        {"agility percent of the maximum", 2, true, 0, 25.f, 5.f, "a25"},
        {"luck truncated", 3, false, 0, 2.7f, 2.7f, "l2"},
        {"damage percent", 4, true, 0, 50.f, 10.f, "d30"},
        {"physical defence", 5, false, 0, -4.f, -4.f, "p16"},
        {"magic damage percent", 6, true, 0, 10.f, 2.f, "md22"},
        {"magic defence", 7, false, 0, 6.f, 6.f, "mf26"},
        {"healing by effects: two effects", 9, false, 0, 10.f, 6.f, "h56"},
        {"accuracy", 10, false, 0, -5.f, -5.f, "ac85"},
        {"an unknown code", 13, false, 0, 50.f, 0.f, "h50"},
    };
    for (const Case& c : cases) {
        // Target and caster are made anew for each case, because the call changes the target and
        // one row must not feed the next.
        auto target = Fighter(50, 60);
        target->magic = 10;
        target->maxMagic = 40;
        target->agility = {20.f, 20.f};
        target->attackRange = {20.f, 20.f};
        target->phyDefence = {20.f, 20.f};
        target->magAttackRange = {20.f, 20.f};
        target->magDefence = {20.f, 20.f};
        target->accuracy = {90.f, 90.f};
        // These two effects are what the row for healing by effects counts.
        target->recurAbilities = {Change(2, 1.f, false), Change(2, 1.f, false)};
        // With 1 of 1 health, the caster would give a visibly different result if a percentage
        // were taken from its health instead of the target's.
        auto caster = Fighter(1, 1);
        // The upper end is the base, cut to a whole number: 30.9 counts as 30, and 50 percent of
        // it is 15.
        caster->attackRange = {25.f, 30.9f};
        caster->magAttackRange = {10.f, 16.f};
        caster->phyDefence = {8.f, 8.f};
        caster->magDefence = {12.f, 12.f};
        // A physical caster shows its physical defence, here 8, for fixed harm.
        caster->physOrMag = true;
        const float shown = ba().DetermineAlterAmount(*target, caster.get(), Change(c.code, c.v, c.percent, c.base));
        EXPECT_FLOAT_EQ(shown, c.shown) << c.name;
        // The letters before the first digit name the stat and the rest is its value: "md22"
        // splits into md and 22.
        const size_t digits = c.after.find_first_of("0123456789");
        EXPECT_EQ(Stat(*target, c.after.substr(0, digits)), std::stof(c.after.substr(digits))) << c.name;
    }
}

TEST_F(AbilitiesTest, AFixedHarmTakesAMonsterToZero) {
    auto monster = Fighter(20, 40);
    auto caster = Fighter(10, 10);
    caster->physOrMag = false;
    caster->magDefence = {5.f, 5.f};
    // A caster of the other kind shows its magic defence, 5. The harm itself would take 30 from 20
    // and stops at 0.
    EXPECT_EQ(ba().DetermineAlterAmount(*monster, caster.get(), Change(0, -30.f, false)), 5.f);
    EXPECT_EQ(monster->health, 0);
}

TEST_F(AbilitiesTest, AMissingCasterReadsNothingAndLogsOnce) {
    struct Case { int code; bool percent; int base; float v; float shown; int health; };
    // Without a caster there is no defence to show, so the fixed harm shows its own -12 and takes
    // 50 to 38. The other three need the caster for their amount, come out as 0 and leave the
    // health at 50.
    for (const Case& c : {Case{0, false, 0, -12.f, -12.f, 38}, Case{0, true, 2, 50.f, 0.f, 50}, Case{9, false, 0, 10.f, 0.f, 50},
                          Case{12, false, 0, 50.f, 0.f, 50}}) {
        auto target = Fighter(50, 60);
        // A new capture for each case, so the count of one line belongs to that call alone.
        LogCapture log;
        EXPECT_EQ(ba().DetermineAlterAmount(*target, nullptr, Change(c.code, c.v, c.percent, c.base)), c.shown) << c.code;
        EXPECT_EQ(target->health, c.health) << c.code;
        EXPECT_EQ(log.Lines().size(), 1u) << c.code;
    }
}

TEST_F(AbilitiesTest, ALostTurnTakesTheTargetsNextEntryOrItsGauge) {
    const auto monster = bw().enemyList[0];
    for (auto [v, taken] : {std::pair{100.f, true}, std::pair{0.f, false}}) {
        // The monster is queued twice. An amount of 100 takes one of its entries and leaves the
        // other, and an amount of 0 takes none. While it has an entry to lose, its gauge stays at
        // 12.
        bw().battleQueue = {bw().heroList[0], monster, monster};
        monster->moveGauge.x = 12.f;
        ba().DetermineAlterAmount(*monster, nullptr, Change(11, v, false));
        EXPECT_EQ(bw().battleQueue.size(), taken ? 2u : 3u) << v;
        EXPECT_EQ(monster->moveGauge.x, 12.f) << v;
    }
    // With no entry left to take, the loss falls on the gauge, which drops from 12 to 0.
    bw().battleQueue.clear();
    ba().DetermineAlterAmount(*monster, nullptr, Change(11, 100.f, false));
    EXPECT_EQ(monster->moveGauge.x, 0.f);
}

TEST_F(AbilitiesTest, DamageByTheFallenCountsEveryFallenFighter) {
    // One fighter of the battle is down, which is the factor of 1 in the expected damage.
    bw().enemyList[1]->health = 0;
    auto caster = Fighter(10, 10);
    caster->physOrMag = true;
    caster->attackRange = {10.f, 12.f};
    caster->accuracy = {1000.f, 1000.f};
    // The same script is played twice: first to learn the caster's two rolls, then for the
    // ability, which draws them in the same order.
    Random::Shared().Script({0.f, 0.f, 0.f, 1.f, 1.f, 1.f});
    const int g1 = caster->GetAttackDamage(), g2 = caster->GetAttackDamage();
    Random::Shared().Script({0.f, 0.f, 0.f, 1.f, 1.f, 1.f});
    auto target = Fighter(60, 60);
    const float dealt = ba().DetermineAlterAmount(*target, caster.get(), Change(12, 50.f, false));
    // Half of the first roll for each fallen fighter, plus the whole second roll. Rolls of 10 and
    // 12 would give 5 + 12 = 17 and leave 43 of the 60.
    EXPECT_FLOAT_EQ(dealt, 50.f * g1 * 1 / 100.f + g2);
    EXPECT_EQ(target->health, 60 - static_cast<int>(dealt));
}

TEST_F(AbilitiesTest, InTheDefenceMatchAHealChangesTheTowerHealthOnly) {
    SaveLoad::currGameMode = GameMode::Defence;
    auto tower = Fighter(50, 60);
    // The two healths are set apart. The heal takes this one from 20 to 50, and the ordinary
    // health, at 50 of 60, has room to rise if it were touched by mistake.
    tower->def_health = 20;
    auto guardHeal = Change(0, 30.f, false);
    guardHeal->uniqueID = 0;  // no second target in a match
    const int others = bw().enemyList[1]->health + bw().enemyList[2]->health;
    // No caster is needed, as a fixed heal gets its 30 from the ability alone.
    EXPECT_EQ(ba().DetermineAlterAmount(*tower, nullptr, guardHeal), 30.f);
    EXPECT_EQ(tower->def_health, 50);
    EXPECT_EQ(tower->health, 50);
    EXPECT_EQ(bw().enemyList[1]->health + bw().enemyList[2]->health, others);
}
