/*
 * Checks the arena, where hired heroes are picked for a level and then fight its monsters in real
 * time. The fixture opens the campaign window, and the tests call its handlers in a player's
 * order: a level, then heroes, then the check that opens the battle screen. The battle is reached
 * through that window, and each unit in it carries the actor it fights with. One test lets a fight
 * run to its end; others set up a single unit and drive it by hand.
 */
#include <gtest/gtest.h>

#include "battle/ArenaUnit.h"
#include "battle/CampBattleWindow.h"
#include "battle/CampaignLevel.h"
#include "battle/CampaignWindow.h"
#include "battle/Enemy.h"
#include "battle/Hero.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"

namespace {
class ArenaTest : public GameTest {
protected:
    ArenaTest() {
        manager().Open(WindowIndex(Windows::CampaignWindow), true);
        RunFrames(1);
    }
    // A cast to a reference throws if another class of window sits there, so a wrong window fails
    // at once.
    CampaignWindow& arena() { return dynamic_cast<CampaignWindow&>(window(Windows::CampaignWindow)); }
    CampBattleWindow& fight() { return *arena().battle; }
    // Hires the first `count` heroes at level 1.
    void Hire(int count) {
        // Heroes are unlocked from position 0, so a larger call after a smaller one resets the
        // earlier heroes as well. The window is refreshed last, once the records have changed.
        for (int id = 0; id < count; ++id) sl().heroActors[static_cast<size_t>(id)]->ResetHeroForUnlock();
        arena().InitObjectsHeroChoices();
    }
    bool arenaShown() { return arena().campaignBattleScreen->shownSelf(); }
};
}  // namespace

TEST(ArenaUnit, HealthColoursChangeAtTheirThresholds) {
    struct Case { float fraction; Color color; };
    const Color green{0.f, 1.f, 0.f, 1.f}, yellow{1.f, 0.92156863f, 0.015686275f, 1.f}, orange{1.f, 0.55f, 0.f, 1.f},
        red{1.f, 0.f, 0.f, 1.f};
    // The cases sit on both sides of each boundary. 0.6 already counts as yellow and 0.2 as red,
    // but 0.4 still belongs to yellow, the colour above it.
    for (auto [fraction, color] : {Case{1.f, green}, Case{0.61f, green}, Case{0.6f, yellow}, Case{0.4f, yellow},
                                   Case{0.39f, orange}, Case{0.21f, orange}, Case{0.2f, red}, Case{0.f, red}}) {
        EXPECT_EQ(ArenaUnit::HealthColor(fraction), color) << fraction;
    }
}

TEST_F(ArenaTest, LevelButtonsHoldTheirFixedMonstersAndTheirPower) {
    const auto& monsters = sl().storyMonsterList;
    // Each inner list holds positions in storyMonsterList. A monster may appear twice in a level,
    // and then its power counts twice.
    const std::vector<std::vector<int>> expected = {{0, 0, 0}, {1, 0, 1}, {1, 1}};
    ASSERT_EQ(arena().levels.size(), 3u);
    for (size_t level = 0; level < 3; ++level) {
        const CampaignLevel& button = *arena().levels[level];
        int power = 0;
        ASSERT_EQ(button.GetMonsterList().size(), expected[level].size());
        for (size_t m = 0; m < expected[level].size(); ++m) {
            EXPECT_EQ(button.GetMonsterList()[m], monsters[static_cast<size_t>(expected[level][m])]);
            power += monsters[static_cast<size_t>(expected[level][m])]->GetPower();
        }
        EXPECT_EQ(button.power->text, std::to_string(power));
        EXPECT_EQ(button.level->text, std::to_string(level + 1));
        // The level at index 2 has two monsters, so its third picture stays hidden.
        EXPECT_EQ(button.monsters[2]->object().shownSelf(), expected[level].size() == 3) << level;
    }
}

TEST_F(ArenaTest, EveryMonsterOfALevelButtonLiesInsideItAndClearOfItsTexts) {
    for (const Ref<CampaignLevel>& level : arena().levels) {
        SceneObject& button = level->object();
        for (const Ref<Image>& monster : level->monsters) {
            // A picture without a monster is hidden, so where it lies does not matter.
            if (!monster->object().shownInScene()) continue;
            EXPECT_TRUE(WhollyInside(monster->object(), button)) << button.name << "/" << monster->object().name;
            for (const char* text : {"LevelLabel", "LevelNumber", "PowerLabel", "Power"})
                EXPECT_FALSE(ScreenRectOf(monster->object()).Overlaps(ScreenRectOf(*button.FindChild(text))))
                    << button.name << "/" << monster->object().name << " over " << text;
        }
    }
}

// The number needed is the smaller of three and the heroes hired: with two hired one is too few,
// with five hired three will do.
TEST_F(ArenaTest, BattleNeedsEveryHiredHeroUpToThreeAndAFourthChoiceReplacesTheThird) {
    arena().RemoveLastHero();  // nothing chosen: nothing happens
    EXPECT_TRUE(arena().heroChoices.empty());
    arena().LevelChoiceButton(0);
    arena().CheckBattlePreReqs();
    EXPECT_FALSE(arenaShown()) << "no hero chosen";

    Hire(2);
    arena().HeroSelection(0);
    arena().CheckBattlePreReqs();
    EXPECT_FALSE(arenaShown()) << "two hired, one chosen";
    arena().HeroSelection(0);  // taken back
    EXPECT_TRUE(arena().heroChoices.empty());
    EXPECT_FALSE(arena().heroChoiceFaces[0]->object().shownSelf());

    Hire(5);
    // The first three picks fill the places. Hero 3 then pushes out the latest pick, hero 2, so
    // {0, 1, 2} becomes {0, 1, 3}.
    for (int id : {0, 1, 2, 3}) arena().HeroSelection(id);
    EXPECT_EQ(arena().heroChoices, (std::vector<int>{0, 1, 3}));
    EXPECT_TRUE(arena().heroChoiceFaces[2]->object().shownSelf());
    arena().CheckBattlePreReqs();
    EXPECT_TRUE(arenaShown()) << "five hired: three is enough";
    EXPECT_EQ(fight().playerList.size(), 3u);
}

TEST_F(ArenaTest, ALevelIsFoughtToItsEndOnceWithClonesAndTheResultFollowsThreeSecondsLater) {
    Hire(3);
    const auto hero = sl().heroActors[0];
    const int recordHealth = hero->health;
    arena().LevelChoiceButton(0);
    arena().HeroSelection(0);
    arena().HeroSelection(1);
    arena().HeroSelection(2);
    arena().CheckBattlePreReqs();
    ASSERT_TRUE(arenaShown());

    // At most 240 steps of half a second, two minutes of game time; a fight that does not end
    // fails the assertion below instead of hanging the test.
    for (int t = 0; t < 240 && !fight().battleOver; ++t) RunSeconds(0.5);
    ASSERT_TRUE(fight().battleOver);
    EXPECT_EQ(hero->health, recordHealth) << "the record fights through a clone";
    const bool heroesWon = fight().GetAliveEnemies().empty();
    // The two results must differ, so exactly one side is empty: both sides down fails here just
    // as two surviving sides would.
    EXPECT_NE(heroesWon, fight().GetAliveHeroes().empty());
    EXPECT_FALSE(arena().battleOverMenu->shownSelf());
    // The loop may have run up to half a second past the end of the fight; 3.1 more seconds pass
    // the three-second delay in either case.
    RunSeconds(3.1);
    EXPECT_TRUE(arena().battleOverMenu->shownSelf());
    EXPECT_FALSE(arenaShown());
    arena().BackButton(2);
    EXPECT_TRUE(arena().levelChoiceMenu->shownSelf());
    EXPECT_FALSE(arena().battleOverMenu->shownSelf());
}

TEST_F(ArenaTest, BlowsAreTheBoundsOfTheRangeAndBarsFollowHealth) {
    Hire(1);
    arena().LevelChoiceButton(2);
    arena().HeroSelection(0);
    arena().CheckBattlePreReqs();
    Hero& hero = *fight().heroObjs[0];
    Enemy& monster = *fight().enemyObjs[0];
    // Whole numbers lie between 3 and 9, so a roll spread over the range would soon give one of
    // them. Only the two ends are accepted.
    hero.currActor->attackRange = {3.f, 9.f};
    // Eight blows of at most 9 take 72 points, so the monster outlives the loop and no blow is cut
    // short by its death.
    monster.currActor->maxHealth = 1000;
    monster.currActor->health = 1000;
    for (int blow = 0; blow < 8; ++blow) {
        // Set again before each blow, so the test does not depend on the attack leaving the target
        // in place.
        hero.currentTarget = 0;
        const int before = monster.currActor->health;
        hero.AttackTarget();
        const int dealt = before - monster.currActor->health;
        EXPECT_TRUE(dealt == 3 || dealt == 9) << dealt;
    }
    monster.currActor->health = 300;  // 0.3 of the bar
    monster.UpdateHealth();
    EXPECT_FLOAT_EQ(monster.healthBar->localScale().x, 0.3f);
    // 300 of 1000 is 0.3, between 0.2 and 0.4, which makes the bar orange.
    EXPECT_EQ(monster.healthBar->GetComponent<Image>()->color, ArenaUnit::HealthColor(0.3f));
    monster.currActor->maxHealth = 0;  // no maximum: an empty bar, not a division by zero
    monster.UpdateHealth();
    EXPECT_EQ(monster.healthBar->localScale().x, 0.f);
    hero.currActor->health = hero.currActor->maxHealth;
    hero.UpdateHealth();
    EXPECT_EQ(hero.healthBar->localScale().y, 1.f);
}

TEST_F(ArenaTest, AHeroWaitsItsAgilityBetweenAttacks) {
    Hire(1);
    arena().LevelChoiceButton(2);
    arena().HeroSelection(0);
    arena().CheckBattlePreReqs();
    Hero& hero = *fight().heroObjs[0];
    for (auto& enemy : fight().enemyObjs) enemy->StopAttackingGameOver();  // only the hero moves
    hero.StopAttackingGameOver();
    // The x of agility is the wait in seconds. It changes after the battle's own routine has
    // stopped and before the new one starts, so the new wait is 2.5 from its beginning.
    hero.currActor->agility.x = 2.5f;
    hero.StartRoutine(hero.NormalAttack());
    const float home = hero.object().position().y;
    // The two checks bracket the wait: 2.4 seconds fall short of 2.5, and 2.6 are past it.
    RunSeconds(2.4);
    EXPECT_EQ(hero.object().position().y, home) << "still waiting";
    RunSeconds(0.2);
    EXPECT_GT(hero.object().position().y, home) << "hopping";
}
