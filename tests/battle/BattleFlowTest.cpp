/*
 * Plays practice battles through the battle window's own handlers, from the first gauge to the
 * outcome. Gauges fill by agility and put fighters into the queue; the fighter at its head acts, a
 * hero only after the player's choice. Once a side is down the battle is over, and the result or
 * revive screen leads to the callback that hands the outcome back. The tests run the clock past
 * each pause before they check, and script the random source where one roll decides.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleWindow.h"
#include "battle/GenericBattleAction.h"
#include "core/Ability.h"
#include "battle/PracticeBattle.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/Item.h"
#include "core/MessageWindow.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "platform/Random.h"
#include "support/GameTest.h"

namespace {

class BattleTest : public GameTest {
protected:
    BattleTest() {
        // A fixed seed repeats the same rolls on each run; a test that needs a certain roll
        // scripts it on top.
        Random::Shared().InitState(11);
        // Not quest 0, in which running away cannot succeed.
        sl().currentQuest = 1;
    }

    BattleWindow& bw() { return static_cast<BattleWindow&>(window(Windows::BattleWindow)); }

    // The practice party against three fresh monster copies, with the outcome kept.
    void StartPractice() {
        // An empty outcome means that the battle has not been handed back yet, and PlayToTheEnd
        // stops as soon as it is filled. A test that starts another battle has to clear it first.
        PracticeBattle::Start(bw(), sl(), [this](bool won, bool ran) {
            outcome = won ? "won" : "lost";
            if (ran) outcome += ", ran";
        });
    }

    // The hero whose turn it is attacks the first living monster.
    void AttackFirstMonster() {
        // The action is chosen before its target; choice 0 is the attack.
        bw().OnPlayerButtonChoice(0);
        // The handler takes a position in the whole list, the fallen included, so the loop skips
        // the dead without renumbering the living.
        for (size_t k = 0; k < bw().enemyList.size(); ++k) {
            if (bw().enemyList[k]->alive()) {
                bw().OnActionChoiceSelectedEnemy(static_cast<int>(k));
                return;
            }
        }
    }

    // Plays until the battle hands its outcome back (heroes always attack), at most `seconds`; the log has a line per
    // hero turn with every fighter's health.
    std::string PlayToTheEnd(double seconds) {
        std::ostringstream log;
        // Time is counted in game seconds, so 600 of them are about 12000 frames. Running out of
        // time leaves the outcome empty, which a caller can tell from a finished battle.
        for (double t = 0.0; t < seconds && outcome.empty(); t += frame) {
            RunFrames(1, frame);
            if (bw().isHeroTurn) {
                // Written before the attack, so each line shows the state in which the hero had to
                // choose.
                log << bw().currPlayer->id << ":";
                for (const auto* side : {&bw().heroList, &bw().enemyList})
                    for (const auto& actor : *side) log << " " << actor->health;
                log << "\n";
                AttackFirstMonster();
            }
            // Both screens wait for an answer. Declining the revival and closing the result are
            // the two ways by which the outcome gets back to the loop.
            if (bw().reviveScreen->shownSelf()) bw().OnDeclineRevive();
            if (bw().battleOverMenu->shownSelf()) bw().CloseBattleOverScreen(false);
        }
        // The outcome goes last and without a line break, so a caller finds it after the final
        // one.
        log << outcome;
        return log.str();
    }

    // Plays on at 20 frames a second: battles take many seconds, and every frame draws the screen.
    void Play(double seconds) { RunSeconds(seconds, frame); }

    std::string DialogueText() {
        const auto& chars = static_cast<DisplayWindow&>(window(Windows::DisplayWindow)).charSet;
        return std::string(chars.begin(), chars.end());
    }

    static constexpr double frame = 1.0 / 20.0;
    std::string outcome;
};

}  // namespace

TEST_F(BattleTest, HeroesQueueBeforeMonstersAndTheFirstTurnComesOnce) {
    StartPractice();
    for (const auto* side : {&bw().heroList, &bw().enemyList})
        for (const auto& actor : *side) actor->agility = {10.f, 10.f};  // every gauge of 30 fills at the third tick
    bw().enemyList[2]->agility = {15.f, 15.f};                            // fills at the second tick
    RunFrames(12);
    ASSERT_EQ(bw().battleQueue.size(), 6u);
    std::vector<std::string> order;
    for (const auto& actor : bw().battleQueue) order.push_back((actor->isHero ? "h" : "m") + std::to_string(actor->battleIndex));
    // Monster 2 gains 15 a tick and has its 30 at the second. The others gain 10 and fill together
    // at the third, where the heroes go first and each side keeps its own order.
    EXPECT_EQ(order, (std::vector<std::string>{"m2", "h0", "h1", "h2", "m0", "m1"}));
    EXPECT_TRUE(bw().battleInProgress);
    EXPECT_FALSE(bw().isHeroTurn);
    // A turn waits a second before it begins, so 1.1 seconds take in the first turn and one more
    // second brings the next.
    Play(1.1);
    // The monster at the head took its turn, and the next turn is waiting its second.
    EXPECT_EQ(bw().battleQueue.front()->isHero, true);
    Play(1.0);
    EXPECT_TRUE(bw().isHeroTurn);
    EXPECT_EQ(bw().currPlayer, bw().heroList[0]);
}

TEST_F(BattleTest, AnAmbushHalfFillsTheMonstersGaugesExceptInAScriptedBattle) {
    struct Case { float draw; bool preDetermined; bool ambush; };
    // An ambush needs a draw below 0.2: 0.1 brings it and 0.2 itself does not. A predetermined
    // battle has none even on a draw of 0.
    for (auto [draw, preDetermined, ambush] : {Case{0.1f, false, true}, Case{0.2f, false, false}, Case{0.f, true, false}}) {
        // This roll is scripted through the window's own rand member, whereas the escape roll is
        // scripted through the shared source.
        bw().rand.Script({draw});
        manager().Open(WindowIndex(Windows::BattleWindow), false);
        // The monster is a levelled clone, so the gauge changes on the copy and not on the entry
        // in the story list.
        BattleWindow::ActorList party{sl().heroActors[0]}, monsters{sl().storyMonsterList[0]->GetLeveledMonsterClone(false)};
        bw().StartBattle(party, monsters, 0, {}, preDetermined);
        // Half of a full gauge of 30 is 15.
        EXPECT_EQ(monsters[0]->moveGauge.x, ambush ? 15.f : 0.f) << draw;
        EXPECT_EQ(party[0]->moveGauge.x, 0.f);
        EXPECT_EQ(DialogueText() == "The enemy ambushed you!", ambush) << draw;
        // Emptied by hand, or the ambush text of one case would still be read in the next.
        static_cast<DisplayWindow&>(window(Windows::DisplayWindow)).charSet.clear();
    }
}

TEST_F(BattleTest, AnEmptiedQueueMakesTheTurnWaitForTheGauge) {
    StartPractice();
    Play(6);
    ASSERT_TRUE(bw().isHeroTurn);
    // Multi-kills and lost turns can leave nothing queued while the next turn waits.
    bw().battleQueue.clear();
    AttackFirstMonster();
    // The attack ends the hero's turn without queueing anyone, so the next turn has no one to call
    // until a gauge has filled.
    EXPECT_TRUE(bw().battleQueue.empty());
    Play(8);
    EXPECT_FALSE(bw().battleQueue.empty());
    EXPECT_TRUE(bw().isHeroTurn || bw().battleOver || bw().currMonster);
}

TEST_F(BattleTest, AMonstersBlowThatDownsTheLastHeroEndsTheBattle) {
    StartPractice();
    Play(1.5);
    // All are set to 0 and the first is then raised to 1, so a single hit of at least one point
    // leaves no hero alive.
    for (const auto& hero : bw().heroList) hero->health = 0;
    bw().heroList.front()->health = 1;  // the last hero standing, at its last point
    // OnMonsterAction acts for currMonster, so it is set by hand instead of waiting for a
    // monster's turn to come round.
    bw().currMonster = bw().enemyList.front();
    bw().currMonster->accuracy = {1000.f, 1000.f};  // it cannot miss
    bw().OnMonsterAction();  // the blow ends the battle, and with it the turn of the hero it was aimed at
    EXPECT_TRUE(bw().battleOver);
    EXPECT_FALSE(bw().didWinBattle);
}

TEST_F(BattleTest, TheEndStopsEveryGaugeAndTurn) {
    StartPractice();
    Play(1.5);
    // Writing the health directly tells the battle nothing; it ends only when CheckIfAllAlive
    // looks at both sides.
    for (const auto& monster : bw().enemyList) monster->health = 0;
    bw().CheckIfAllAlive();
    ASSERT_TRUE(bw().battleOver);
    EXPECT_TRUE(bw().didWinBattle);
    // The end may leave entries in the queue. What counts is that their number stays the same
    // while time goes on.
    const auto queued = bw().battleQueue.size();
    bw().OnMonsterAction();  // a routine the ending action started acts no more
    Play(1.9);  // the end's pause, then the result screen's
    EXPECT_EQ(bw().battleQueue.size(), queued);
    EXPECT_FALSE(bw().isHeroTurn);
    EXPECT_FALSE(bw().battleInProgress);
    EXPECT_FALSE(bw().queueMenu->object().shownSelf());
    EXPECT_TRUE(bw().battleOverMenu->shownSelf());
    RunFrames(1);
    SaveShot("battle_won");
    // The result screen holds the outcome back until it is closed; closing it also ends the battle
    // state and hides the window.
    bw().CloseBattleOverScreen(false);
    EXPECT_EQ(outcome, "won");
    EXPECT_FALSE(sl().isInBattle);
    EXPECT_FALSE(Shown(Windows::BattleWindow));
}

TEST_F(BattleTest, LastHeroAndLastMonsterFallingTogetherLoses) {
    StartPractice();
    Play(0.5);
    for (const auto* side : {&bw().heroList, &bw().enemyList})
        for (const auto& actor : *side) actor->health = 0;
    // With both sides down the defeat takes precedence, so the revive screen follows and not the
    // result of a win.
    bw().CheckIfAllAlive();
    EXPECT_TRUE(bw().battleOver);
    EXPECT_FALSE(bw().didWinBattle);
    Play(1.1);
    EXPECT_TRUE(bw().reviveScreen->shownSelf());
}

TEST_F(BattleTest, RunningAwayNeverWorksInTheFirstQuestAndElseWithinTheOdds) {
    struct Case { int quest; float draw; bool escapes; };
    // In quest 0 even a draw of 0 fails. In quest 1 the draw has to be below 0.3: 0.29 escapes and
    // 0.3 does not.
    for (auto [quest, draw, escapes] : {Case{0, 0.f, false}, Case{1, 0.29f, true}, Case{1, 0.3f, false}}) {
        outcome.clear();
        sl().currentQuest = quest;
        StartPractice();
        Play(6);
        ASSERT_TRUE(bw().isHeroTurn) << quest << " " << draw;
        // Scripted only now, because the battle's own rolls during the six seconds would have used
        // it up.
        Random::Shared().Script({draw});
        bw().OnBattleQueuePressed();
        bw().OnPlayerButtonChoice(3);
        auto& message = static_cast<MessageWindow&>(window(Windows::MessageWindow));
        EXPECT_EQ(message.textInstance->text, escapes ? "You managed to escape!" : "Could not run away!");
        Play(1.1);
        // An escape is reported as won with the ran flag set, so a handler that cares about the
        // difference has to read both.
        EXPECT_EQ(outcome, escapes ? "won, ran" : "") << quest << " " << draw;
        if (!escapes) {
            bw().battleOverCallback.Invoke(false, false, false);  // leaves the practice battle
        }
    }
}

TEST_F(BattleTest, ReviveTakesAnItemBeforeAGemAndAQuarterOfHealth) {
    Item& reviveItem = *sl().inventory[4];
    struct Case { int items; int gems; int itemsAfter; int gemsAfter; bool revived; };
    // An item is spent first, even when there are gems; a gem is spent only without items; with
    // neither, nothing is revived.
    for (auto c : {Case{2, 5, 1, 5, true}, Case{0, 5, 0, 4, true}, Case{0, 0, 0, 0, false}}) {
        outcome.clear();
        reviveItem.itemQuantity = c.items;
        sl().gemStorage = c.gems;
        StartPractice();
        Play(0.5);
        for (const auto& hero : bw().heroList) hero->health = 0;
        bw().CheckIfAllAlive();
        Play(1.1);
        ASSERT_TRUE(bw().reviveScreen->shownSelf());
        RunFrames(1);
        SaveShot("battle_revive_offer");
        // The text sets the price of 1 against the stock it will be paid from: no items and 5 gems
        // read "1 / 5".
        EXPECT_EQ(bw().reviveText->text, "1 / " + std::to_string(c.items > 0 ? c.items : c.gems));
        bw().OnReviveButton();
        EXPECT_EQ(reviveItem.itemQuantity, c.itemsAfter);
        EXPECT_EQ(sl().gemStorage, c.gemsAfter);
        EXPECT_EQ(bw().reviveScreen->shownSelf(), !c.revived);
        EXPECT_EQ(bw().battleOver, !c.revived);
        // A press that cannot be paid for leaves the offer open, so the defeat is handed back only
        // after it is declined.
        if (!c.revived) {
            bw().OnDeclineRevive();
            EXPECT_EQ(outcome, "lost");
            continue;
        }
        // The division is between whole numbers, so a maximum of 30 would give 7.
        for (const auto& hero : bw().heroList) EXPECT_EQ(hero->health, hero->maxHealth / 4);
        // A second defeat ends the battle after a second, without an offer.
        for (const auto& hero : bw().heroList) hero->health = 0;
        bw().CheckIfAllAlive();
        Play(1.1);
        EXPECT_FALSE(bw().reviveScreen->shownSelf());
        EXPECT_EQ(outcome, "lost");
    }
}

TEST_F(BattleTest, ResultHandlersRunInTheOrderAdded) {
    std::vector<std::string> calls;
    BattleWindow::BattleOver callback;
    const int first = callback.Add([&](bool won, bool, bool) { calls.push_back(won ? "first won" : "first lost"); });
    // Declared before the handler that removes itself, because its number is known only once Add
    // has returned; the handler reads it by reference when it is called.
    int second = 0;
    second = callback.Add([&](bool, bool level, bool) {
        calls.push_back(level ? "second levelled" : "second");
        callback.Remove(second);  // a map removes its handler when it handles the outcome
    });
    callback.Add([&](bool, bool, bool ran) { calls.push_back(ran ? "third ran" : "third"); });
    // The second handler removes itself in the middle of this round, and the third must still be
    // called.
    callback.Invoke(true, true, false);
    callback.Remove(first);
    // The first and second are gone by now, so this round reaches only the third.
    callback.Invoke(false, false, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first won", "second levelled", "third", "third ran"}));
    EXPECT_TRUE(callback.HasHandlers());
}

TEST_F(BattleTest, AWholeBattlePlaysTheSameTwiceOnTheSameSeed) {
    Random::Shared().InitState(5);
    StartPractice();
    const std::string first = PlayToTheEnd(600);
    EXPECT_EQ(first.substr(first.rfind('\n') + 1), "won");
    outcome.clear();
    // Seeded again, because the first battle has already drawn from the source.
    Random::Shared().InitState(5);
    StartPractice();
    const std::string second = PlayToTheEnd(600);
    EXPECT_EQ(first, second);
    // More than three hero turns must be logged, so the equality above cannot come from two nearly
    // empty logs.
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 3);
    EXPECT_FALSE(sl().isInBattle);
}

TEST_F(BattleTest, TapsAttackAMonsterAndTheDamageFloatsOverIt) {
    StartPractice();
    Play(6);
    ASSERT_TRUE(bw().isHeroTurn);
    ASSERT_TRUE(bw().actionsGroup->shownInScene());
    // Kept now, as the acting hero's gauge is checked once the turn has passed on.
    const auto hero = bw().currPlayer;
    TapObject(*bw().actionButtons[0]);
    EXPECT_FALSE(bw().actionsGroup->shownSelf());
    // The monsters' markers follow the three heroes' in the same list, so monster 2 is found at 3
    // + 2.
    SceneObject& marker = *bw().attackChoices[3 + 2];  // the monster on the right
    ASSERT_TRUE(marker.shownInScene());
    const int before = bw().enemyList[2]->health;
    TapObject(marker);
    EXPECT_FALSE(bw().isHeroTurn);
    // currMonster also holds the target of a hero's attack, not just the monster whose turn it is.
    EXPECT_EQ(bw().currMonster, bw().enemyList[2]);
    DamageText& text = *bw().enemyDmgTexts[2];
    EXPECT_TRUE(text.object().shownSelf());
    // The roll is not scripted, so both results are allowed: the text has to show the health lost,
    // or MISS if none was.
    EXPECT_EQ(text.text->text, bw().enemyList[2]->health < before ? std::to_string(before - bw().enemyList[2]->health)
                                                                  : std::string("MISS"));
    EXPECT_EQ(hero->moveGauge.x, 0.f);
    RunFrames(6);
    SaveShot("battle_attack");
    EXPECT_GT(LitPixels(0, 0, 540, 960), 0);
}

TEST_F(BattleTest, TheKnightsGuardTakesTheHitAndTheReductionMakesWeakAttacksMiss) {
    StartPractice();
    // The practice party fights with the saved heroes themselves, so what is changed on these
    // records takes effect in the battle.
    Actor& knight = *sl().heroActors[0];
    Actor& jester = *sl().heroActors[2];
    const auto archeress = bw().heroList[1];
    auto monster = bw().enemyList[0];
    // Everything that could vary the hit is pinned: it cannot miss, its range is one value, luck 0
    // rules out a critical and there is no weapon to add to it.
    monster->physOrMag = true;
    monster->accuracy = {100.f, 100.f};
    monster->attackRange = {20.f, 20.f};
    monster->luck = 0.f;
    monster->weapon = nullptr;
    knight.phyDefence.x = 10.f;
    knight.abilities[0]->SetAmountOrPercent(50.f);
    bw().ba->uniquesActive[BattleAbilities::guardUnique] = {2.f, 1.f, 0.f};
    const int knightHealth = knight.health, archeressHealth = archeress->health;
    // The attack is aimed at the archeress; the guard moves it to the knight, whose index the
    // action then reports.
    bw().OnAction(monster->mainAction, monster, archeress);
    EXPECT_TRUE(monster->mainAction->IsGuardedAttack());
    EXPECT_EQ(monster->mainAction->GetKnightBID(), knight.battleIndex);
    EXPECT_EQ(bw().lastDamage, 4);  // through 10 defence 14, less 20, plus half of 20
    EXPECT_EQ(knight.health, knightHealth - 4);
    EXPECT_EQ(archeress->health, archeressHealth);
    EXPECT_EQ(bw().heroDmgTexts[static_cast<size_t>(knight.battleIndex)]->text->text, "4");

    // The guard is switched off first, or the knight would take this attack too.
    bw().ba->uniquesActive[BattleAbilities::guardUnique].y = 0.f;
    bw().ba->uniquesActive[BattleAbilities::reductionUnique] = {2.f, 1.f, 1.f};
    jester.abilities[1]->SetAmountOrPercent(10.f);
    monster->attackRange.x = 8.f;  // 8 less 10: nothing gets through
    bw().OnAction(monster->mainAction, monster, archeress);
    // A hit reduced to nothing counts as a miss, not as the least damage of 1 that defence alone
    // would leave.
    EXPECT_TRUE(monster->mainAction->DidMiss());
    EXPECT_EQ(archeress->health, archeressHealth);
    EXPECT_EQ(bw().heroDmgTexts[1]->text->text, "MISS");
}
