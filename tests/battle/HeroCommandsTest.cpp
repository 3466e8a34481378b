/*
 * Drives a hero's turn in a running battle by calling the same handlers the buttons use, then
 * checks health, magic, badges and what is shown. A test first starts a battle, then plays frames
 * until a hero may act, since a choice outside that turn has no effect. Picking a command puts
 * target markers on the slots it may hit, and choosing one of those slots carries the command out.
 * Pressing the queue strip instead drops the aim. Heroes and counters live in the shared save
 * data, so the tests compare against values read just before the action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "battle/BattleAbilities.h"
#include "battle/BattleWindow.h"
#include "castle/Badges.h"
#include "castle/DailyQuestMenu.h"
#include "core/A_AlterAttribute.h"
#include "core/A_EnemyUniques.h"
#include "core/A_Uniques.h"
#include "core/Actor.h"
#include "core/MessageWindow.h"
#include "core/PlayAnim.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "support/GameTest.h"

namespace {

// The random seed is fixed before a battle starts, so turn order and damage repeat from run to
// run. Tests that need a certain hero put it first in the party and make it the current player
// once a hero's turn has come.
class HeroCommandsTest : public GameTest {
protected:
    HeroCommandsTest() {
        Random::Shared().InitState(7);
        sl().currentQuest = 1;
        // Battles are fought long after the splash has gone: its timer would open the title over them.
        window(Windows::SplashWindow).Close();
    }

    BattleWindow& bw() { return static_cast<BattleWindow&>(window(Windows::BattleWindow)); }
    BattleAbilities& ba() { return *bw().ba; }

    // Three heroes of ids against three story monsters; each hero has both skills unlocked and full magic.
    void StartWith(std::vector<int> ids) {
        BattleWindow::ActorList party, monsters;
        for (int id : ids) {
            auto& hero = sl().heroActors[static_cast<size_t>(id)];
            // Weaker heroes are lifted to level 10 and their stats worked out again, before health
            // and magic are refilled from those stats. A hero already at 10 or above keeps its
            // level.
            if (hero->level < 10) {
                hero->level = 10;
                hero->SetHeroStats(false);
            }
            hero->ResetHealthMagic();
            // The tree must have 25 nodes before it is indexed. Node 4 unlocks the first skill,
            // node 14 the second.
            hero->skillTree.nodePoints.resize(25);
            hero->skillTree.nodePoints[4].x = hero->skillTree.nodePoints[14].x = 1.f;
            party.push_back(hero);
        }
        for (size_t k = 0; k < 3; ++k) {
            monsters.push_back(sl().storyMonsterList[k]->GetLeveledMonsterClone(false));
            // Current and maximum health are set together, so the monsters start at full health.
            // Tests may change them again after the battle has started.
            monsters.back()->health = monsters.back()->maxHealth = monsterHealth;
        }
        // The window is opened before the battle is started in it.
        manager().Open(WindowIndex(Windows::BattleWindow), false);
        bw().StartBattle(party, monsters, 0, {}, true);
    }

    // Plays until a hero's turn comes (or the battle ends).
    bool PlayToHeroTurn(double seconds = 30.0) {
        // At 20 frames a second the default 30 seconds allow about 600 frames. The state is
        // checked before a frame is run, so a turn that has already come costs no time.
        for (double t = 0.0; t < seconds; t += frame) {
            if (bw().isHeroTurn) return true;
            if (bw().battleOver) return false;
            RunFrames(1, frame);
        }
        // The loop checks before it steps, so a turn that comes on the last frame is caught here.
        return bw().isHeroTurn;
    }

    // The first slot of a side that a target marker offers, or -1.
    int OfferedSlot(bool heroSide) {
        // Markers 0 to 2 belong to the heroes and 3 to 5 to the monsters, but the result counts
        // within the side: a monster marker at 4 comes back as slot 1, which is what the choice
        // handlers take.
        for (int k = heroSide ? 0 : 3; k < (heroSide ? 3 : 6); ++k)
            if (bw().attackChoices[static_cast<size_t>(k)]->shownSelf()) return heroSide ? k : k - 3;
        return -1;
    }

    // A badge that does not exist counts as 0.
    int Badge(int id) { return sl().GetBadge(id) ? sl().GetBadge(id)->badgeCurrAmount : 0; }
    std::string Message() { return static_cast<MessageWindow&>(window(Windows::MessageWindow)).textInstance->text; }

    static constexpr double frame = 1.0 / 20.0;
    int monsterHealth = 300;  // the battles last for every skill
};

}  // namespace

TEST_F(HeroCommandsTest, TheSkillButtonsFollowTheTreeAndDimWithoutMana) {
    StartWith({0, 1, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    Actor& hero = *bw().currPlayer;
    const Ability& skill = *hero.abilities[0];
    EXPECT_TRUE(bw().actionButtons[1]->shownSelf());
    EXPECT_TRUE(bw().leftButton->shownSelf());
    EXPECT_EQ(bw().skillButtons[0]->skillImage->color.a, 1.f);
    // Two skills may share a picture: each button names its skill and what it costs.
    EXPECT_EQ(bw().skillButtons[0]->skillName->text, skill.GetAbilityName());
    EXPECT_EQ(bw().skillButtons[0]->manaCost->text, "Magic " + std::to_string(skill.GetManaCost()));
    // One point short of the cost is the nearest value that must dim the button. The group has to
    // be turned on again for the change to show.
    hero.magic = skill.GetManaCost() - 1;
    bw().TurnOnActionsGroup();
    EXPECT_FLOAT_EQ(bw().skillButtons[0]->skillImage->color.a, 0.2f);
    // Closing node 4 hides the first skill's button, while the left button stays because node 14
    // still holds a skill. It goes once both nodes are 0.
    hero.skillTree.nodePoints[4].x = 0.f;
    bw().TurnOnActionsGroup();
    EXPECT_FALSE(bw().actionButtons[1]->shownSelf());
    EXPECT_TRUE(bw().leftButton->shownSelf());
    hero.skillTree.nodePoints[14].x = 0.f;
    bw().TurnOnActionsGroup();
    EXPECT_FALSE(bw().leftButton->shownSelf());
}

TEST_F(HeroCommandsTest, ARefusedSkillSaysWhyAndTheTurnGoesOn) {
    StartWith({0, 1, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    Actor& hero = *bw().currPlayer;
    Ability& skill = *hero.abilities[1];
    hero.magic = skill.GetManaCost() - 1;
    // Choice 0 is the plain attack, so choices 1 and 2 stand for abilities 0 and 1.
    bw().OnPlayerButtonChoice(2);
    EXPECT_EQ(Message(), "Not enough mana");
    EXPECT_FALSE(bw().selectUnitOn);
    EXPECT_TRUE(bw().actionsGroup->shownSelf());
    // Magic is refilled first, otherwise the mana message would come again and the cooldown would
    // not be tested.
    hero.magic = hero.maxMagic;
    skill.CoolDown = {1.f, 3.f};
    bw().OnPlayerButtonChoice(2);
    EXPECT_EQ(Message(), "Skill is not ready yet.");
    EXPECT_TRUE(bw().isHeroTurn);
    EXPECT_EQ(OfferedSlot(false), -1);
}

TEST_F(HeroCommandsTest, CancellingTheAimCountsTheQuestButSpendsNothing) {
    StartWith({0, 1, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    Actor& hero = *bw().currPlayer;
    const int magic = hero.magic;
    const size_t queued = bw().battleQueue.size();
    // The daily quest counts the moment a skill is picked, not when it lands, so cancelling does
    // not take the count back.
    const float quest = sl().dqm->questAmounts[1].x;
    bw().OnPlayerButtonChoice(1);
    EXPECT_TRUE(bw().selectUnitOn);
    bw().OnBattleQueuePressed();
    EXPECT_FALSE(bw().selectUnitOn);
    EXPECT_EQ(OfferedSlot(false), -1);
    EXPECT_EQ(OfferedSlot(true), -1);
    EXPECT_EQ(hero.magic, magic);
    EXPECT_EQ(bw().battleQueue.size(), queued);
    EXPECT_TRUE(bw().isHeroTurn);
    // The count stops at its goal in y: with a goal of 3, a count of 2 becomes 3 and a count of 3
    // stays 3.
    EXPECT_EQ(sl().dqm->questAmounts[1].x, std::min(quest + 1.f, sl().dqm->questAmounts[1].y));
}

// The skills panel marks hero 2's leader passive only while hero 2 leads the party out on the map being played.
TEST_F(HeroCommandsTest, TheSkillsPanelMarksTheLeadersPassive) {
    StartWith({2, 0, 1});
    ASSERT_TRUE(PlayToHeroTurn());
    auto& leader = *sl().heroActors[2];
    auto& other = *sl().heroActors[0];
    leader.skillTree.nodePoints[19].x = 1.f;
    struct Case {
        GameMode playing;
        HeroMode out;
        int leaderSpot;
        bool marked;
    };
    for (const Case c : {Case{GameMode::Dungeon, HeroMode::Dungeon, 0, true},
                         Case{GameMode::Story, HeroMode::Story, 0, true},
                         Case{GameMode::Story, HeroMode::Dungeon, 0, false},   // leads the other map's party
                         Case{GameMode::Dungeon, HeroMode::Dungeon, 1, false}}) {  // second in line
        // The game mode is static and so shared by the whole program. It has to match the leader's
        // own mode, and the leader has to stand at spot 0.
        SaveLoad::currGameMode = c.playing;
        leader.currMode = other.currMode = c.out;
        leader.spotInMap = c.leaderSpot;
        // The two heroes swap spots 0 and 1, so exactly one of them leads in each case.
        other.spotInMap = 1 - c.leaderSpot;
        bw().OnLeftButtonPressed();
        EXPECT_EQ(bw().passiveActive->shownSelf(), c.marked) << static_cast<int>(c.playing) << c.leaderSpot;
        EXPECT_TRUE(bw().actionSubGroups[1]->shownSelf());
        // Leaves the skills panel, so the next case opens it afresh and the mark is worked out
        // again.
        bw().OnBattleQueuePressed();
    }
    // The last case left the hero second in line. Back at spot 0 with matching modes, the closed
    // node is the one reason left for the mark to be missing.
    leader.spotInMap = 0;
    leader.skillTree.nodePoints[19].x = 0.f;  // the leader node not taken
    bw().OnLeftButtonPressed();
    EXPECT_FALSE(bw().passiveActive->shownSelf());
}

// A tap on the scenery zooms the backdrop in; cancelling an aim with the queue strip zooms it back out.
TEST_F(HeroCommandsTest, ATapOnTheSceneryZoomsTheBackdropAndTheQueueStripZoomsBack) {
    StartWith({0, 1, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    SceneObject& backdrop = bw().bb->object();
    TapObject(*backdrop.FindChild("SkyDeco"));
    EXPECT_TRUE(bw().isGestureReady);
    RunSeconds(2.0, frame);
    // Five steps of 0.07 lead from 1 to 1.35. The tolerance is just over one step, so stopping a
    // step early or late still passes.
    EXPECT_NEAR(backdrop.localScale().x, 1.35f, 0.071f);  // grown in steps of 0.07
    EXPECT_NEAR(backdrop.localPosition().y, -36.4f, 0.1f);
    // An aim must be open for the queue strip to cancel, and the plain attack opens one without
    // needing mana.
    bw().OnPlayerButtonChoice(0);
    bw().OnBattleQueuePressed();
    RunSeconds(2.0, frame);
    EXPECT_NEAR(backdrop.localScale().x, 1.f, 0.071f);
    EXPECT_NEAR(backdrop.localPosition().y, 0.f, 0.1f);
    EXPECT_TRUE(bw().isGestureReady);
}

// A skill's frames play once on its target's slot, each for its frame time, then the effect hides.
TEST_F(HeroCommandsTest, ASkillPlaysItsFramesOnTheTargetSlotOnce) {
    StartWith({0, 1, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    Ability& bash = *bw().currPlayer->abilities[1];
    // Effect slots hold both sides, so the offset plus 1 is the second monster. The effect is
    // played directly, without spending the hero's turn.
    ba().PlaySkillImage(BattleAbilities::monsterSlotOffset + 1, bash);
    PlayAnim& fx = *ba().skillImages[BattleAbilities::monsterSlotOffset + 1];
    const size_t frames = SpriteSets::Load(bash.aSprite[0]).size();
    ASSERT_GE(frames, 2u);
    EXPECT_TRUE(fx.object().shownSelf());
    EXPECT_EQ(fx.GetComponent<Image>()->sprite, SpriteSets::Load(bash.aSprite[0])[0]);
    // One and a half frame times land in the middle of the second frame, away from the moment the
    // picture changes.
    RunSeconds(BattleAbilities::skillFrameTime * 1.5, 0.01);
    EXPECT_EQ(fx.GetComponent<Image>()->sprite, SpriteSets::Load(bash.aSprite[0])[1]);
    // Together with the wait before, this is one and a half frame times more than the whole run
    // needs. A looping effect would still be showing.
    RunSeconds(BattleAbilities::skillFrameTime * static_cast<double>(frames), 0.01);
    EXPECT_FALSE(fx.object().shownSelf());
    EXPECT_FALSE(ba().skillImages[0]->object().shownSelf());  // the other slots stay clear
}

TEST_F(HeroCommandsTest, ASkillOnAllMonstersCountsEachFallenOnceAndCostsAfterwards) {
    StartWith({1, 0, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    // The hero whose turn came may be any of the three, so the turn is handed to the first slot.
    bw().currPlayer = bw().heroList[0];  // the archer's rain of arrows hits every monster
    Actor& hero = *bw().currPlayer;
    Ability& rain = *hero.abilities[1];
    ASSERT_FALSE(dynamic_cast<A_AlterAttribute&>(rain).aOneOrMany);
    // Two monsters fall to any hit, while the third has health enough to keep the battle going
    // after the cast.
    bw().enemyList[0]->health = bw().enemyList[1]->health = 1;
    bw().enemyList[2]->health = 1000;
    bw().enemyList[2]->maxHealth = 1000;
    // One point above the cost must leave exactly 1, which shows that the price is paid once and
    // not once for each monster hit.
    hero.magic = rain.GetManaCost() + 1;
    const int badge0 = Badge(0), badge13 = Badge(13);
    bw().OnPlayerButtonChoice(2);
    bw().OnActionChoiceSelectedEnemy(OfferedSlot(false));
    EXPECT_EQ(hero.magic, 1);
    // Badge 0 rises by one for each monster felled, here two. Badge 13 rises by one for the whole
    // cast.
    EXPECT_EQ(Badge(0), badge0 + 2);
    EXPECT_EQ(Badge(13), badge13 + 1);
    EXPECT_FALSE(bw().isHeroTurn);
    EXPECT_EQ(rain.exp, 1);
    // A choice outside the hero's turn does nothing.
    const int health = bw().enemyList[2]->health;
    bw().OnActionChoiceSelectedEnemy(2);
    EXPECT_EQ(bw().enemyList[2]->health, health);
    ASSERT_TRUE(PlayToHeroTurn());
    bw().currPlayer = bw().heroList[0];
    // The second cast hits a side where two monsters already lie at 0 health. They must not be
    // counted again, so the badge moves only if the third falls now.
    bw().currPlayer->magic = 100;
    bw().OnPlayerButtonChoice(2);
    bw().OnActionChoiceSelectedEnemy(OfferedSlot(false));
    EXPECT_EQ(Badge(0), badge0 + 2 + (bw().enemyList[2]->health <= 0 ? 1 : 0));
}

TEST_F(HeroCommandsTest, ASkillEndingInAnAttackIsAimedAtAMonster) {
    StartWith({5, 0, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    bw().currPlayer = bw().heroList[0];
    ASSERT_TRUE(bw().currPlayer->abilities[0]->aTeamOrEnemy);  // the thief's backstab sharpens the thief itself
    bw().OnPlayerButtonChoice(1);
    // The skill's own flag says it works on the hero's side, yet the markers stand on the
    // monsters, because the attack that follows needs a target.
    EXPECT_EQ(OfferedSlot(true), -1);
    ASSERT_GE(OfferedSlot(false), 0);
    const int health = bw().enemyList[static_cast<size_t>(OfferedSlot(false))]->health;
    bw().OnActionChoiceSelectedEnemy(OfferedSlot(false));
    // Equal health is accepted too, so an attack that does no harm does not fail the test.
    EXPECT_LE(bw().currMonster->health, health);
    ASSERT_TRUE(PlayToHeroTurn());  // the turns go on
}

TEST_F(HeroCommandsTest, TheHealersOwnSideSkillAimsAtFallenHeroesOnly) {
    StartWith({3, 0, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    bw().currPlayer = bw().heroList[0];
    bw().OnPlayerButtonChoice(1);  // Raise Dead
    // With all heroes standing there is nobody to raise, so no hero slot is offered. The empty aim
    // still has to be cancelled before the skill is picked again.
    EXPECT_EQ(OfferedSlot(true), -1);
    bw().OnBattleQueuePressed();
    bw().heroList[2]->health = 0;
    bw().OnPlayerButtonChoice(1);
    EXPECT_EQ(OfferedSlot(true), 2);
    bw().OnActionChoiceSelectedHero(2);
    EXPECT_GT(bw().heroList[2]->health, 0);
    EXPECT_EQ(bw().weaponImages[2]->color.a, 1.f);
}

TEST_F(HeroCommandsTest, AnOverTimeHarmCountsDownOnItsTargetsTurnsAndEnds) {
    StartWith({5, 0, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    bw().currPlayer = bw().heroList[0];
    auto& monster = bw().enemyList[0];
    // Health of 500 lets the monster live through the cast and the three turns of poison.
    monster->maxHealth = monster->health = 500;
    bw().OnPlayerButtonChoice(2);  // poison: a fixed harm every turn for three turns
    bw().OnActionChoiceSelectedEnemy(0);
    ASSERT_EQ(monster->recurAbilities.size(), 1u);
    const float perTurn = monster->recurAbilities[0]->recurAmount;
    EXPECT_LT(perTurn, 0.f);
    // Read after the cast, so harm done by the cast itself is left out of the sums below.
    const int after = monster->health;
    for (int turn = 1; turn <= 3; ++turn) {
        EXPECT_FALSE(monster->ReduceRecurAbilityTurns());
        // The harm is cut to a whole number before it is multiplied: at -10.7 a turn, three turns
        // take 30, not 32.
        EXPECT_EQ(monster->health, after + static_cast<int>(perTurn) * turn);
    }
    // The third turn uses the effect up and takes it off the monster, so a fourth would do no
    // harm.
    EXPECT_TRUE(monster->recurAbilities.empty());
}

TEST_F(HeroCommandsTest, TheGuardLastsTheHeroesNextTwoTurns) {
    StartWith({0, 1, 2});
    ASSERT_TRUE(PlayToHeroTurn());
    bw().currPlayer = bw().heroList[0];
    bw().OnPlayerButtonChoice(1);  // guard: a unique on the own side
    bw().OnActionChoiceSelectedHero(OfferedSlot(true));
    EXPECT_TRUE(ba().IsUniqueActive(BattleAbilities::guardUnique));
    EXPECT_TRUE(bw().uniquesActiveObjs[0]->shownSelf());
    // The argument names the side whose turn has passed, 1 for monsters and 0 for heroes. No
    // frames run here, so these three calls alone count the guard down.
    ba().ReduceTurnsUniquesActive(1);  // monsters' turns do not count it
    ba().ReduceTurnsUniquesActive(0);
    EXPECT_TRUE(ba().IsUniqueActive(BattleAbilities::guardUnique));
    ba().ReduceTurnsUniquesActive(0);
    EXPECT_FALSE(ba().IsUniqueActive(BattleAbilities::guardUnique));
    EXPECT_FALSE(bw().uniquesActiveObjs[0]->shownSelf());
}

TEST_F(HeroCommandsTest, TheLastMonsterRaisesTheFallenAndOtherwiseAttacks) {
    StartWith({0, 1, 2});
    auto raise = std::make_shared<A_EnemyUniques>();
    raise->abilityType = 2;
    raise->uniqueID = 0;
    // All three monsters share the one ability object, so whichever is current has the raise at
    // hand.
    for (const auto& monster : bw().enemyList) monster->abilities = {raise};
    bw().currMonster = bw().enemyList[1];
    bw().enemyList[0]->health = 0;
    // A false result means the ability was not used and the monster is left to attack. It turns
    // true once the caster stands alone.
    EXPECT_FALSE(bw().OnMonsterAbility());  // two still stand
    bw().enemyList[2]->health = 0;
    EXPECT_TRUE(bw().OnMonsterAbility());
    // The raise takes some time to play out, so health and pictures are checked after three
    // seconds.
    RunSeconds(3.0, frame);
    for (size_t k : {0u, 2u}) {
        EXPECT_EQ(bw().enemyList[k]->health, bw().enemyList[k]->maxHealth) << k;
        EXPECT_TRUE(bw().enemyScripts[k]->object().shownInScene()) << k;
    }
}

// Every hero uses each of its two skills once, in parties of three; the same seed gives the same battle.
TEST_F(HeroCommandsTest, EveryHeroUsesEachSkillOnceTheSameWayTwice) {
    const auto fight = [this] {
        std::ostringstream log;
        // Takes heroes 0 to 2, then 3 to 5 and so on. One or two left over at the end would not
        // fill a party and are skipped.
        for (int first = 0; first + 2 < static_cast<int>(sl().heroActors.size()); first += 3) {
            // Seeded anew for each party, so the number of random values one battle used cannot
            // change the next.
            Random::Shared().InitState(21);
            StartWith({first, first + 1, first + 2});
            std::vector<int> used(3, 0);
            // The count is tested first, so no more frames are played once all three heroes have
            // used both skills. A battle that ends early also stops the loop.
            while (std::count(used.begin(), used.end(), 2) < 3 && PlayToHeroTurn()) {
                Actor& hero = *bw().currPlayer;
                const size_t slot = static_cast<size_t>(hero.battleIndex);
                // A hero that is done makes a plain attack, which passes the turn on to those who
                // still have skills to use.
                if (used[slot] == 2) {
                    bw().OnPlayerButtonChoice(0);
                    bw().OnActionChoiceSelectedEnemy(OfferedSlot(false));
                    continue;
                }
                const int skill = used[slot]++;
                hero.magic = hero.maxMagic;
                // Hero 3's first skill needs a fallen hero, so its neighbour is felled: slot 0
                // fells slot 1, and slot 2 wraps round to slot 0.
                if (hero.id == 3 && skill == 0) bw().heroList[(slot + 1) % 3]->health = 0;  // something to raise
                bw().OnPlayerButtonChoice(skill + 1);
                // Both sides are read before the choice is made, since carrying it out ends the
                // aim. A skill offering hero slots is used on them, any other on a monster.
                const int heroSlot = OfferedSlot(true), monsterSlot = OfferedSlot(false);
                if (heroSlot >= 0) bw().OnActionChoiceSelectedHero(heroSlot);
                else bw().OnActionChoiceSelectedEnemy(monsterSlot);
                log << hero.id << "." << skill << ":";
                for (const auto* side : {&bw().heroList, &bw().enemyList})
                    for (const auto& actor : *side) log << " " << actor->health;
                log << "\n";
            }
            // The battle is closed on both levels, result screen and window, so the next party can
            // open it again.
            bw().CloseBattleOverScreen(false);
            bw().Close();
        }
        return log.str();
    };
    const std::string once = fight();
    // Four parties of three heroes with two skills each make 24 lines. This comes before the
    // comparison, because two logs cut short in the same way would also be equal.
    EXPECT_EQ(std::count(once.begin(), once.end(), '\n'), 24) << once;
    EXPECT_EQ(once, fight());
}
