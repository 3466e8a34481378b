/*
 * Checks what a won battle pays out and how the result screen shows it. A test sets the game mode,
 * prepares heroes and monsters, scripts the random draws and calls SetBattleOverScreen, which
 * fills the labels and credits gold and drops. Experience goes to the heroes over the following
 * frames, or all together when CloseBattleOverMenu is called, so tests run frames before reading
 * levels. Heroes, inventory and the game mode are shared state that outlasts a single call, which
 * is why helpers and loops reset them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/ItemGain.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/CampModeMenu.h"
#include "map/CustomMap.h"
#include "map/MapEnemy.h"
#include "map/MapMode.h"
#include "map/StoryMap.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"

namespace {

// Opens the battle window with its result menu shown and records what the battle-over callback
// reports. The helpers reach into the live save data, so what a test changes on a hero stays
// changed until something sets it back.
class BattleResultTest : public GameTest {
protected:
    BattleResultTest() {
        Random::Shared().InitState(5);
        manager().Open(WindowIndex(Windows::BattleWindow), false);
        bw().battleOverMenu->SetShown(true);
        bw().battleOverCallback.Add([this](bool won, bool didLevel, bool) {
            ++results;
            lastWon = won;
            lastLevel = didLevel;
        });
        // Every hero starts outside both parties. Only those later passed through Hero() join one,
        // so a leader's passive cannot come from a hero the test did not choose.
        for (const auto& hero : sl().heroActors) hero->currMode = HeroMode::Castle;
    }
    // The game mode is static and outlives the fixture. Without this a test that chose Story would
    // leave it set for the next one.
    ~BattleResultTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    BattleWindow& bw() { return static_cast<BattleWindow&>(window(Windows::BattleWindow)); }
    CampBattleOverMenu& menu() { return *bw().bom; }
    // The first authored stage-series spot of the story levels.
    MapMode& FirstSpot() {
        // Levels without a stage series are skipped, because front() on an empty list is
        // undefined. If none has one, the throw ends the test with a reason.
        for (const auto& level : sl().sm->storyMaps)
            if (!level->campModes.empty()) return *level->campModes.front();
        throw std::logic_error("no stage series");
    }

    // Hero `id` at level 1 without experience, in the story party at a spot, with a health.
    std::shared_ptr<Actor> Hero(int id, int health, int spot) {
        // This copies the pointer, not the hero: the party holds the same actor as the save data.
        // Level, experience and health are therefore reset on each call, but luck and skill points
        // are not.
        auto hero = sl().heroActors[static_cast<size_t>(id)];
        hero->level = 1;
        hero->exp = 0;
        hero->health = health;
        hero->maxHealth = 40;
        hero->battleIndex = spot;
        hero->spotInMap = spot;
        // The hero joins the party of the current game mode, so currGameMode has to be set before
        // Hero() is called.
        hero->currMode = SaveLoad::currGameMode == GameMode::Story ? HeroMode::Story : HeroMode::Dungeon;
        return hero;
    }
    // The hero leads with its leader passive learnt.
    static void LearnPassive(Actor& hero) {
        // Index 19 needs at least 20 entries; a longer list is kept as it is.
        if (hero.skillTree.nodePoints.size() < 20) hero.skillTree.nodePoints.resize(20);
        hero.skillTree.nodePoints[19].x = 1.f;
    }
    static std::shared_ptr<Actor> Monster(int gold, int exp) {
        auto monster = std::make_shared<Actor>();
        // Id 1 keeps an ordinary monster out of the quest count, which looks for id 35.
        monster->id = 1;
        monster->gold = gold;
        monster->exp = exp;
        return monster;
    }

    int results = 0;
    bool lastWon = false, lastLevel = false;
};

// Each row is one won battle. Experience is summed over the monsters, divided in whole numbers
// among the living heroes, and raised to the number of monsters if it falls below that. Gold is
// summed and credited to the current mode only.
TEST_F(BattleResultTest, ThePayOutSumsSharesAndAddsTheBonuses) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> monsters;  // gold, experience
        std::vector<int> healths;                   // of heroes 0, 1, 2
        int leader;                                 // hero id leading with its passive, or -1
        float luck, draw;                           // the leader's luck and the lucky draw
        GameMode mode;
        std::string gold, lucky;                    // shown; lucky empty when hidden
        // credited is the shown gold plus the lucky bonus; expEach is what a hero with health left
        // receives.
        int credited, expEach;
    };
    // In the second row 5 experience over two living heroes gives 2, raised to 3 for three
    // monsters. The experience passive adds a tenth but at least 1, so 4 becomes 5 and 9 becomes
    // 10. With the gold passive 7 becomes 8, and the lucky half of that, 4, makes 12. Luck needs a
    // draw strictly below it: 1.99 against 2 wins, 2 does not.
    const std::vector<Case> cases = {
        {"one monster", {{10, 6}}, {30, 30, 30}, -1, 0.f, 0.f, GameMode::Story, "10", "", 10, 2},
        {"raised to the monster count", {{1, 2}, {1, 2}, {1, 1}}, {30, 30, 0}, -1, 0.f, 0.f, GameMode::Story, "3", "",
         3, 3},
        {"at least one", {{0, 0}}, {30, 30, 30}, -1, 0.f, 0.f, GameMode::Story, "0", "", 0, 1},
        {"experience passive", {{0, 4}}, {30}, 10, 0.f, 0.f, GameMode::Story, "0", "", 0, 5},
        {"experience passive, a tenth below one", {{0, 9}}, {30}, 10, 0.f, 0.f, GameMode::Story, "0", "", 0, 10},
        {"gold passive and lucky", {{7, 1}}, {30}, 9, 1.f, 0.f, GameMode::Story, "8", "+4", 12, 1},
        {"lucky with no gold", {{0, 1}}, {30}, -1, 1.f, 0.5f, GameMode::Story, "0", "+1", 1, 1},
        {"lucky just below the luck", {{10, 1}}, {30}, -1, 2.f, 1.99f, GameMode::Story, "10", "+5", 15, 1},
        {"draw at the luck is not lucky", {{10, 1}}, {30}, -1, 2.f, 2.f, GameMode::Story, "10", "", 10, 1},
        {"dungeon", {{9, 3}}, {30, 30}, -1, 0.f, 0.f, GameMode::Dungeon, "9", "", 9, 1},
        {"dungeon ignores the story party's passive", {{10, 1}}, {30}, 9, 0.f, 5.f, GameMode::Dungeon, "10", "", 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLoad::currGameMode = c.mode;
        for (const auto& hero : sl().heroActors) hero->currMode = HeroMode::Castle;
        BattleWindow::ActorList party, monsters;
        // The leader takes slot 0 and the first health of the row. Without a leader the slots are
        // simply heroes 0, 1 and 2.
        const int firstId = c.leader >= 0 ? c.leader : 0;
        for (size_t k = 0; k < c.healths.size(); ++k)
            party.push_back(Hero(k == 0 ? firstId : static_cast<int>(k), c.healths[k], static_cast<int>(k)));
        if (c.leader >= 0) LearnPassive(*party[0]);
        party[0]->luck = c.luck;
        for (auto [gold, exp] : c.monsters) monsters.push_back(Monster(gold, exp));
        // Both totals are cleared, so the checks below can also show that the other mode was
        // credited nothing.
        sl().lastStoryGold = sl().lastDungeonGold = 0;
        // A passive in the wrong mode does not count: the story party is not the dungeon party.
        if (c.mode == GameMode::Dungeon && c.leader >= 0) party[0]->currMode = HeroMode::Story;
        Random::Shared().Script({c.draw});
        // Closing the menu at the end of the previous row hid it, so it is shown again.
        bw().battleOverMenu->SetShown(true);
        menu().SetBattleOverScreen(party, monsters, true);
        EXPECT_EQ(menu().gold->text, c.gold);
        EXPECT_EQ(menu().luckyGoldAmount->object().shownSelf(), !c.lucky.empty());
        if (!c.lucky.empty()) {
            EXPECT_EQ(menu().luckyGoldAmount->text, c.lucky);
        }
        EXPECT_EQ(menu().exp->text, std::to_string(c.expEach));
        EXPECT_EQ(c.mode == GameMode::Story ? sl().lastStoryGold : sl().lastDungeonGold, c.credited);
        EXPECT_EQ(c.mode == GameMode::Story ? sl().lastDungeonGold : sl().lastStoryGold, 0);
        EXPECT_EQ(menu().passiveActiveGoblin->shownSelf(), c.leader == 9 && c.mode == GameMode::Story);
        EXPECT_EQ(menu().passiveActiveKobold->shownSelf(), c.leader == 10);
        // Closing pays out experience the bars have not yet filled in, so the heroes can be
        // checked after one frame.
        menu().CloseBattleOverMenu();
        RunFrames(1);
        // The largest share in the table is 10, below the 12 that level 1 needs. No hero levels
        // up, and exp equals the share exactly. Fallen heroes stay at 0.
        for (size_t k = 0; k < party.size(); ++k)
            EXPECT_EQ(party[k]->exp, c.healths[k] > 0 ? c.expEach : 0) << "hero slot " << k;
        // The heroes are reused by the next row, where a passive left learnt would change the
        // result.
        for (const auto& hero : party) hero->skillTree.nodePoints.clear();
    }
}

// The third hero has no health and takes no share, so 70 experience is split in two. Closing after
// a single frame must carry both heroes through two level-ups, although the bars had no time to
// fill.
TEST_F(BattleResultTest, ClosingAtOncePaysEveryHeroAllItsExperience) {
    SaveLoad::currGameMode = GameMode::Story;
    // 35 each: level 1 needs 12, level 2 needs 18, and 5 are left over.
    BattleWindow::ActorList party{Hero(0, 30, 0), Hero(1, 30, 1), Hero(2, 0, 2)};
    Random::Shared().Script({5.f});
    menu().SetBattleOverScreen(party, {Monster(0, 70)}, true);
    RunFrames(1);
    menu().CloseBattleOverMenu();
    RunFrames(1);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(party[k]->level, 3) << k;
        EXPECT_EQ(party[k]->exp, 5) << k;
    }
    EXPECT_EQ(party[2]->level, 1);
    // The callback must run once for the battle, not once for each hero or level gained.
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(lastLevel);
    EXPECT_FALSE(menu().object().shownSelf());
}

TEST_F(BattleResultTest, TheDropsRevealLeavesEveryRowOfTheResultScreenReadable) {
    SaveLoad::currGameMode = GameMode::Story;
    auto monster = Monster(12, 4);
    // The monster carries the inventory's own entry, so the rarity set next changes the shared
    // item.
    monster->item = sl().inventory.at(3);
    monster->item->itemRarity = 6;  // always dropped
    menu().SetBattleOverScreen({Hero(0, 30, 0), Hero(1, 30, 1), Hero(2, 30, 2)}, {monster}, true);
    RunFrames(2);
    SceneObject& reveal = *sl().itemGainObj->object().Find("Glow");
    // A hidden reveal could not cover anything, so the overlap checks mean something only once it
    // is on screen.
    ASSERT_TRUE(reveal.shownInScene());
    for (const char* row : {"Title", "ResultHero0/Level", "ResultHero1/Level", "ResultHero2/Level", "Gold", "Exp",
                            "Reward0Back", "Reward3Back", "ContinueButton"}) {
        SceneObject& shown = *menu().object().Find(row);
        EXPECT_FALSE(ScreenRectOf(shown).Overlaps(ScreenRectOf(reveal))) << row;
        EXPECT_TRUE(shown.shownInScene()) << row;
    }
    menu().CloseBattleOverMenu();
}

TEST_F(BattleResultTest, TheBarsFillInChunksAndLevelUpOnTheWay) {
    SaveLoad::currGameMode = GameMode::Story;
    BattleWindow::ActorList party{Hero(0, 30, 0)};
    Random::Shared().Script({5.f});
    menu().SetBattleOverScreen(party, {Monster(0, 30)}, true);  // 12 to level 2, 18 to level 3: exactly full
    // The first chunk has filled the bar to 12 of 12, but the level-up has not happened yet, so
    // the hero stays at level 1 and the arrow stays hidden.
    RunSeconds(0.35);
    EXPECT_EQ(party[0]->level, 1);
    EXPECT_EQ(party[0]->exp, 12);
    EXPECT_FALSE(menu().lvlUpAnims[0]->shownSelf());
    RunSeconds(0.5);
    EXPECT_EQ(party[0]->level, 2);
    EXPECT_TRUE(menu().lvlUpAnims[0]->shownSelf());
    EXPECT_EQ(menu().heroLvls[0]->text, "2");
    // The flag stays false while a chunk is still to be paid and turns true after the last one.
    EXPECT_FALSE(menu().waitForLeveling);
    RunSeconds(0.7);
    // The second chunk filled level 2 exactly: that completes it, and nothing is left.
    EXPECT_EQ(party[0]->level, 3);
    EXPECT_EQ(party[0]->exp, 0);
    EXPECT_TRUE(menu().waitForLeveling);
    // Everything has been paid by now, so closing must not pay it a second time: the level stays
    // 3.
    menu().CloseBattleOverMenu();
    RunFrames(1);
    EXPECT_EQ(party[0]->level, 3);
    EXPECT_EQ(results, 1);
}

// The arrow over a hero who levelled up hides as its animation ends, so the next battle opens without it, and it
// rises again at the next level-up.
TEST_F(BattleResultTest, TheLevelUpArrowHidesAsItsAnimationEndsAndRisesAgainAtTheNextLevelUp) {
    SaveLoad::currGameMode = GameMode::Story;
    SceneObject& arrow = *menu().lvlUpAnims[0];
    // Hero() puts the hero back to level 1 in each round, so the same level-up comes at the same
    // time and the second round shows that the arrow can rise again.
    for (int battle = 0; battle < 2; ++battle) {
        BattleWindow::ActorList party{Hero(0, 30, 0)};
        bw().battleOverMenu->SetShown(true);
        Random::Shared().Script({5.f});
        menu().SetBattleOverScreen(party, {Monster(0, 30)}, true);
        RunSeconds(0.85);
        EXPECT_TRUE(arrow.shownSelf()) << "battle " << battle;
        // These 2.5 seconds outlast the arrow's animation while the menu is still open, so it is
        // the animation's end that hides the arrow, not the closing.
        RunSeconds(2.5);
        EXPECT_FALSE(arrow.shownSelf()) << "battle " << battle;
        menu().CloseBattleOverMenu();
        RunSeconds(0.5);
    }
}

TEST_F(BattleResultTest, ARepeatedStageSeriesGivesItsFixedRewards) {
    SaveLoad::currGameMode = GameMode::Story;
    const auto& inv = sl().inventory;
    // A stage of a stage series won to its end, fought again from the story map's stage menu.
    MapMode& spot = FirstSpot();
    // A current level equal to the number of levels marks the series as finished, which makes this
    // fight a repeat.
    spot.currentLevel = spot.GetNumberOfLevels();
    spot.repeatItems = {inv[1], inv[2], inv[3]};
    sl().sm->cmm->mode = &spot;
    sl().sm->battleType = 1;
    auto monster = Monster(5, 1);
    monster->item = inv[4];
    // The quantities are read first because rewards are added to these same inventory entries.
    const int drop = inv[4]->itemQuantity, second = inv[2]->itemQuantity, third = inv[3]->itemQuantity;
    Random::Shared().Script({5.f, 0.f, 1.f});  // not lucky, the drop rolled, then element 1 of the repeats
    menu().SetBattleOverScreen({Hero(0, 30, 0)}, {monster}, true);
    // The repeat rewards replace the monster's own drop, so its count stays put. The third repeat
    // item is given and listed first, and the draw of 1 adds inv[2].
    EXPECT_EQ(inv[4]->itemQuantity, drop);
    EXPECT_EQ(inv[3]->itemQuantity, third + 1);
    EXPECT_EQ(inv[2]->itemQuantity, second + 1);
    EXPECT_EQ(sl().lastStoryGold, 5);
    ASSERT_EQ(menu().items.size(), 2u);
    EXPECT_EQ(menu().items[0], inv[3]);

    // A spot with too few repeat rewards keeps the battle's own drop.
    spot.repeatItems.pop_back();
    // Two repeat items are left, so no draw is needed to pick one, and the monster's drop is
    // credited again.
    Random::Shared().Script({5.f, 0.f});
    menu().SetBattleOverScreen({Hero(0, 30, 0)}, {monster}, true);
    EXPECT_EQ(inv[4]->itemQuantity, drop + 1);
}

// A win over monster 35 raises the goal by one while it is from 1 to 50. A goal of 50 still moves
// to 51 and then stops; 0 stays 0, and monster 34 changes nothing.
TEST_F(BattleResultTest, AWonBattleAgainstMonster35CountsForTheFairyQueenOnlyWhileHerGoalIsOneToFifty) {
    MapEnemy& queen = *sl().sm->SummonRecord(25, 0);  // the scripted monster of level 25's first summon
    struct Case { int monster, goal, after; };
    for (auto [monster, goal, after] :
         {Case{35, 3, 4}, Case{34, 3, 3}, Case{35, 1, 2}, Case{35, 50, 51}, Case{35, 51, 51}, Case{35, 0, 0}}) {
        queen.questGoal = goal;
        auto fallen = Monster(1, 1);
        fallen->id = monster;
        menu().SetBattleOverScreen({Hero(0, 30, 0)}, {fallen}, true);
        EXPECT_EQ(queen.questGoal, after) << "monster " << monster << ", goal " << goal;
    }
}

}  // namespace
