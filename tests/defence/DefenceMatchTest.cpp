/*
 * Plays whole defence matches on a DefenceRunner, which supplies the map, the save and simulated
 * time. A typical test edits the level data, opens a kingdom and level, starts the match, runs
 * some seconds and reads the map's counters. The data must be changed before Open, because opening
 * copies hearts and coins from it. Results tests skip the fight and call the battle-over screen
 * directly with a chosen number of hearts. Times are picked to fall between events, so a check
 * does not depend on the exact frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/DamageText.h"
#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/DailyQuestMenu.h"
#include "core/Actor.h"
#include "core/GenericWindow.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "defence/Def_BattleOver.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceTile.h"
#include "map/MapMovementController.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "support/DefenceRunner.h"

namespace {
class DefenceMatchTest : public ::testing::Test {
protected:
    DefenceMap& map() { return run.map(); }
    SaveLoad& sl() { return run.sl(); }
    CustomDefMap& kingdom(int k) { return map().defenceMaps.at(static_cast<size_t>(k)); }
    Def_Levels& level(int k, int l) { return kingdom(k).defLevels.at(static_cast<size_t>(l)); }
    bool Shown(Windows which) {
        return run.session->scene().windows.at(static_cast<size_t>(WindowIndex(which)))->object().shownSelf();
    }
    bool ResultsShown() { return map().battleOverMenu->object().shownSelf(); }
    // Level 0 of kingdom 0 with these waves of its first enemy: (start second, release seconds, count).
    void Waves(std::initializer_list<std::tuple<int, float, int>> waves, float moveSpeed = 1.2f) {
        Def_Levels& l = level(0, 0);
        // A copy, so the new speed does not reach other waves that share this enemy. It has to be
        // taken before the clear below, and the level needs at least one wave to copy from.
        auto enemy = std::make_shared<DefenceEnemy>(*l.defWaves.at(0).defEnemy);
        enemy->moveSpeed = moveSpeed;
        l.defWaves.clear();
        for (auto [start, total, count] : waves) {
            DefenceWave wave;
            wave.waveStartTime = start;
            wave.waveTotalTime = total;
            wave.totalEnemies = count;
            wave.defEnemy = enemy;
            l.defWaves.push_back(wave);
        }
    }
    void KillAll() {
        for (DefenceEnemy* enemy : run.Enemies()) enemy->TakeDamage(99999, true, 0);
    }
    // Call it before Open, which turns the level into hearts: level 2 gives 5, against 3 in the
    // tests that leave it alone.
    void Walls(int level) { sl().buildings.at(7)->buildingLevel = level; }

    DefenceRunner run;
};
}  // namespace

TEST_F(DefenceMatchTest, OpeningLaysOutTheGridItsSlotsAndTheCastle) {
    run.Open(0, 0);
    EXPECT_TRUE(Shown(Windows::DefenceWindow));
    EXPECT_TRUE(map().startButton->shownSelf());
    const std::vector<int> kinds = kingdom(0).GetMapInt();
    int slots = 0;
    // These three tile kinds are the ones that take a defence button; the loop below checks that
    // no other tile has one.
    for (int kind : kinds) slots += kind == 25 || kind == 88 || kind == 90;
    EXPECT_EQ(static_cast<int>(map().defButtonParent->childCount()), slots);
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const bool slot = kinds[static_cast<size_t>(i)] == 25 || kinds[static_cast<size_t>(i)] == 88 ||
                          kinds[static_cast<size_t>(i)] == 90;
        EXPECT_EQ(map().GetDefenceTileButtonByID(i) != nullptr, slot) << i;
    }
    // Ten tiles to a row and 16 units to a tile: 23 is row 2, column 3, so x = 3 x 16 and y = -2 x
    // 16.
    EXPECT_EQ(map().GetTileLocation(23), (Vec3{48.f, -32.f, 0.f}));
    EXPECT_EQ(map().castleMarker->position(), map().GetTileLocation(kingdom(0).endTile));
    EXPECT_EQ(map().walkPath.back(), kingdom(0).endTile);
    EXPECT_EQ(map().currHealth, 3);
    EXPECT_EQ(map().defCoins, level(0, 0).startGold);
    // The text counts the waves still to come, so it starts at the full number and falls to 0.
    EXPECT_EQ(map().waveText->text, std::to_string(level(0, 0).defWaves.size()));
}

TEST_F(DefenceMatchTest, WavesLeaveAtTheirSecondsAndThePauseHoldsTheClock) {
    Waves({{0, 0.f, 1}, {0, 0.f, 1}, {10, 0.f, 1}}, 30.f);
    run.Open(0, 0);
    run.Start();
    run.Frame();
    EXPECT_EQ(map().waveText->text, "1");
    // Both waves of second 0 leave in the same frame; one wave does not wait for the other.
    EXPECT_EQ(run.Enemies().size(), 2u);
    run.RunSeconds(3.5);
    map().OpenPauseMenu();
    EXPECT_TRUE(map().pauseMenu->shownSelf());
    const int second = map().currWaveTime;
    // Far more than the ten seconds the third wave needs, so a clock that ignored the pause would
    // have released it.
    run.RunSeconds(30.0);
    EXPECT_LE(map().currWaveTime, second + 1);  // the second under way when it paused still ends
    EXPECT_EQ(map().waveText->text, "1");
    map().OnLeavePauseMenu();
    run.RunSeconds(5.0);
    EXPECT_EQ(map().waveText->text, "1");  // second 9 at most: the pause pushed the wave back
    // Unpaused time is now 3.5 + 5 + 2 = 10.5 s, just past the wave's second 10.
    run.RunSeconds(2.0);
    EXPECT_EQ(map().waveText->text, "0");
    EXPECT_EQ(run.Enemies().size(), 3u);
}

TEST_F(DefenceMatchTest, AWaveReleasesAtItsPaceWithIdsUniqueInTheMatch) {
    Waves({{0, 12.f, 8}}, 60.f);
    run.Open(0, 0);
    run.Start();
    // The gap is 12 / 8 = 1.5 s and the first enemy leaves at once. The checks at 1.4 s and 1.6 s
    // sit on either side of the second release, and by 12.2 s the eighth is out.
    for (auto [seconds, released] : {std::pair{1.4, 1u}, {0.2, 2u}, {1.4, 2u}, {0.2, 3u}, {9.0, 8u}}) {
        run.RunSeconds(seconds);
        EXPECT_EQ(run.Enemies().size(), released) << map().currWaveTime;
    }
    Waves({{0, 0.f, 30}}, 60.f);  // thirty more in one wave, on top of the eight
    // Running the wave routine by hand a second time would repeat ids if they were numbered within
    // a wave instead of across the match.
    map().StartRoutine(map().SpawnEnemyWave(0));
    run.RunSeconds(1.0);
    ASSERT_EQ(run.Enemies().size(), 38u);
    std::set<int> ids;
    for (DefenceEnemy* enemy : run.Enemies()) ids.insert(enemy->uniqueId);
    EXPECT_EQ(ids.size(), 38u);
    // Every id finds its own enemy, and taking one out leaves the others in the lists.
    DefenceEnemy* victim = run.Enemies()[11];
    // Read before the blow, since the enemy should not be touched once it has been taken out.
    const int id = victim->uniqueId;
    victim->TakeDamage(99999, true, 0);
    run.RunSeconds(0.2);
    EXPECT_FALSE(map().CheckIfEnemyExists(id));
    EXPECT_EQ(map().summonedEnemies.size(), 37u);
    for (DefenceEnemy* enemy : run.Enemies()) EXPECT_EQ(map().GetEnemyByUniqueID(enemy->uniqueId), enemy);
}

TEST_F(DefenceMatchTest, AWonMatchPaysGoldStarsAndTheFirstRewards) {
    run.Open(0, 0);
    const int energy = sl().defenceEnergy, gold = sl().goldStorage;
    const Def_Levels& played = level(0, 0);
    std::vector<int> owned;
    for (int s = 0; s < 3; ++s) owned.push_back(played.defItems[static_cast<size_t>(s)]->itemQuantity);
    Vec3& daily = sl().dqm->questAmounts[9];
    daily = {0.f, 5.f, 0.f};
    run.Start();
    // Every enemy falls as soon as it appears; the last wave leaves at second 12.
    ASSERT_TRUE(run.RunUntil([&] { KillAll(); return map().matchIsOver; }, 60.0));
    EXPECT_GE(map().currWaveTime, played.defWaves.back().waveStartTime);
    EXPECT_EQ(sl().defenceEnergy, energy - 1);
    // The results come about a second after the end, so they are still hidden here and shown 1.05
    // s later.
    EXPECT_FALSE(ResultsShown());
    run.RunSeconds(1.05);
    ASSERT_TRUE(ResultsShown());
    EXPECT_EQ(sl().goldStorage, gold + 5);
    EXPECT_EQ(map().battleOverMenu->goldText->text, "5");
    // No enemy reached the castle, so the three hearts are intact and give three stars. As the
    // level had none before, each star also pays one of its item.
    EXPECT_EQ(played.stars, 3);
    for (const Ref<SceneObject>& star : map().battleOverMenu->stars) EXPECT_TRUE(star->shownSelf());
    for (int s = 0; s < 3; ++s) EXPECT_EQ(played.defItems[static_cast<size_t>(s)]->itemQuantity, owned[static_cast<size_t>(s)] + 1);
    EXPECT_EQ(daily.x, 1.f);
    EXPECT_TRUE(map().battleOverMenu->winSwords->shownSelf());
    EXPECT_FALSE(map().battleOverMenu->failParent->shownSelf());
    // Expected coins are the starting gold plus the reward of each enemy in the level, since none
    // got through.
    int coins = played.startGold;
    for (const DefenceWave& wave : played.defWaves) coins += wave.totalEnemies * wave.defEnemy->defCoinReward;
    EXPECT_EQ(map().defCoins, coins);
}

TEST_F(DefenceMatchTest, TheLastHeartLosesTheMatchAndPaysNothing) {
    Walls(2);  // five hearts
    // Five enemies against five hearts: the last arrival brings the hearts and the enemy count to
    // zero together. If the win were tested first, a lost match would count as won.
    Waves({{0, 0.5f, 5}}, 0.3f);
    run.Open(0, 0);
    const int gold = sl().goldStorage;
    EXPECT_EQ(map().currHealth, 5);
    run.Start();
    // The fifth arrival is also the last enemy: the loss comes first and the end runs once.
    ASSERT_TRUE(run.RunUntil([&] { return map().matchIsOver; }, 60.0));
    EXPECT_EQ(map().currHealth, 0);
    EXPECT_EQ(map().totalEnemyCount, 0);
    for (const Ref<SceneObject>& heart : map().healthImages) EXPECT_FALSE(heart->shownSelf());
    run.RunSeconds(1.1);
    ASSERT_TRUE(ResultsShown());
    EXPECT_TRUE(map().battleOverMenu->failParent->shownSelf());
    EXPECT_TRUE(map().battleOverMenu->loseSword->shownSelf());
    EXPECT_EQ(map().battleOverMenu->goldText->text, "0");
    // A loss leaves the stored gold and the stars of the level as they were.
    EXPECT_EQ(sl().goldStorage, gold);
    EXPECT_EQ(level(0, 0).stars, 0);
}

TEST_F(DefenceMatchTest, AnEnemyThatArrivesAndIsKilledInOneFrameCountsOnce) {
    Waves({{0, 4.f, 2}}, 0.4f);
    run.Open(0, 0);
    run.Start();
    // Run to the frame the first enemy sets off onto the castle tile, then hit it in that frame.
    DefenceEnemy* first = nullptr;
    ASSERT_TRUE(run.RunUntil([&] {
        for (const Ref<SceneObject>& entry : map().summonedEnemies)
            if (auto* enemy = entry->GetComponent<DefenceEnemy>(); enemy->hasArrived) first = enemy;
        return first != nullptr;
    }, 60.0));
    EXPECT_EQ(first->moveController->currentTile, kingdom(0).endTile);
    const int coins = map().defCoins;
    // The blow is refused, as the return value shows. Otherwise the enemy would cost a heart, pay
    // coins and lower the enemy count twice.
    EXPECT_FALSE(first->TakeDamage(99999, true, 0));
    run.RunSeconds(0.1);
    EXPECT_EQ(map().currHealth, 2);
    EXPECT_EQ(map().defCoins, coins);
    EXPECT_EQ(map().totalEnemyCount, 1);  // the other one still walks: no early win
    EXPECT_FALSE(map().matchIsOver);
}

TEST_F(DefenceMatchTest, ALevelWithoutEnemiesIsWonOnceItsWavesAreOut) {
    // There is no kill or arrival here to trigger the win, so the release of the waves has to lead
    // to it. At 1 s the second wave is pending and the match must go on; at 2.5 s it is out.
    Waves({{0, 0.f, 0}, {2, 0.f, 0}});
    run.Open(0, 0);
    run.Start();
    run.RunSeconds(1.0);
    EXPECT_FALSE(map().matchIsOver);
    run.RunSeconds(1.5);
    EXPECT_TRUE(map().matchIsOver);
    run.RunSeconds(1.1);
    EXPECT_TRUE(ResultsShown());
}

TEST_F(DefenceMatchTest, ASecondStartOfOneMatchDoesNothing) {
    Waves({{0, 0.f, 1}, {3, 0.f, 1}}, 30.f);
    run.Open(0, 0);
    const int energy = sl().defenceEnergy;
    run.Start();
    run.RunSeconds(1.5);
    // The second start comes 1.5 s into the match. It must not take another energy, start a second
    // clock or send the waves again.
    run.Start();
    run.RunSeconds(1.0);
    EXPECT_EQ(sl().defenceEnergy, energy - 1);
    EXPECT_EQ(map().currWaveTime, 2);  // one clock
    run.RunSeconds(1.5);
    // At 4 s both waves have left; a doubled start would show more than two enemies.
    EXPECT_EQ(run.Enemies().size(), 2u);
}

TEST_F(DefenceMatchTest, LeavingMidWaveRestoresTheHeroesAndClearsTheMap) {
    Waves({{0, 20.f, 10}}, 2.f);
    run.Open(0, 0);
    ASSERT_FALSE(map().currHeroes.empty());
    Actor& hero = *map().currHeroes.front();
    // Taken by value before the change, as the figure the hero has to return to.
    const Vec2 attack = hero.previousPhyAtt;
    hero.attackRange = {attack.x + 7.f, attack.y + 7.f};  // as upgrades in the match leave it
    run.Start();
    run.RunSeconds(5.0);
    // An enemy leaves every 2 s, so at 5 s the wave is half way and its routine is still waiting
    // to release more.
    ASSERT_FALSE(run.Enemies().empty());
    map().CloseToCastle();
    run.Frame();
    EXPECT_EQ(hero.attackRange, attack);
    EXPECT_TRUE(map().summonedEnemies.empty());
    EXPECT_EQ(map().mapContainer->childCount(), 0u);
    EXPECT_EQ(map().defButtonParent->childCount(), 0u);
    EXPECT_TRUE(Shown(Windows::CastleWindow));
    EXPECT_FALSE(Shown(Windows::DefenceWindow));
    const int second = map().currWaveTime;
    run.RunSeconds(3.0);
    EXPECT_EQ(map().currWaveTime, second);  // the clock stopped with the match
    // The release routine must have stopped too; otherwise new enemies would appear on the emptied
    // map during these three seconds.
    EXPECT_EQ(map().mapContainer->childCount(), 0u);
}

// The hearts left are the stars earned: 1, 2 or 3. Only stars beyond the level's previous best
// pay, each with the item at its own position, and each adds one to badge 18.
TEST_F(DefenceMatchTest, TheGradeFollowsTheHeartsAndStarsPayOnlyTheirFirstTime) {
    run.Open(0, 0);
    Def_Levels& played = level(0, 0);
    Def_BattleOver& results = *map().battleOverMenu;
    const auto owned = [&](int s) { return played.defItems[static_cast<size_t>(s)]->itemQuantity; };
    const int before[] = {owned(0), owned(1), owned(2)};
    Badges& badge = *sl().GetBadge(18);
    const int counted = badge.badgeCurrAmount;

    map().currHealth = 1;
    results.OpenDefBattleOverScreen(true);
    EXPECT_EQ(played.stars, 1);
    EXPECT_TRUE(results.stars[0]->shownSelf());
    EXPECT_FALSE(results.stars[1]->shownSelf());
    EXPECT_EQ(owned(0), before[0] + 1);
    EXPECT_EQ(owned(1), before[1]);

    map().currHealth = 2;
    results.OpenDefBattleOverScreen(true);
    EXPECT_EQ(played.stars, 2);
    // Going from one star to two pays the second item alone; the first was paid with the earlier
    // result.
    EXPECT_EQ(owned(1), before[1] + 1);
    EXPECT_EQ(owned(2), before[2]);
    results.OpenDefBattleOverScreen(true);  // no new star: gold only
    EXPECT_EQ(owned(1), before[1] + 1);
    EXPECT_EQ(badge.badgeCurrAmount, counted + 2);

    map().currHealth = 3;
    results.OpenDefBattleOverScreen(true);
    EXPECT_EQ(played.stars, 3);
    EXPECT_EQ(owned(2), before[2] + 1);
    EXPECT_EQ(badge.badgeCurrAmount, counted + 3);
}

TEST_F(DefenceMatchTest, GoldGrowsWithTheKingdomAndTheLevel) {
    run.Open(2, 3);
    std::set<std::string> paid;
    // The gold is drawn at random, so repeated results collect the possible amounts. With three
    // equally likely values, the chance that 40 draws miss one is below one in a million.
    for (int i = 0; i < 40; ++i) {
        map().battleOverMenu->OpenDefBattleOverScreen(true);
        paid.insert(map().battleOverMenu->goldText->text);
    }
    EXPECT_EQ(paid, (std::set<std::string>{"15", "16", "17"}));
}

TEST_F(DefenceMatchTest, TheFifthLevelsOfTheFirstKingdomsStartTheirMainQuests) {
    for (int k : {0, 1}) {
        // Kingdoms 0 and 1 use main quests 36 and 37. A goal.x of 0 is a quest not yet started,
        // and winning sets it to 1.
        Quest& quest = *sl().mainQuests.at(static_cast<size_t>(36 + k));
        quest.goal.x = 0.f;
        run.Open(k, 0);
        map().kingdomLevel = 4;  // the fifth level, as the results read it
        map().battleOverMenu->OpenDefBattleOverScreen(false);
        EXPECT_EQ(quest.goal.x, 0.f);
        map().battleOverMenu->OpenDefBattleOverScreen(true);
        EXPECT_EQ(quest.goal.x, 1.f);
        // A quest already further along must keep its progress: another win must not set it back
        // to 1.
        quest.goal.x = 2.f;
        map().battleOverMenu->OpenDefBattleOverScreen(true);
        EXPECT_EQ(quest.goal.x, 2.f);
        map().CloseToCastle();
        // Leaves a frame for the closing to finish before the next kingdom is opened.
        run.Frame();
    }
}

TEST_F(DefenceMatchTest, DamageTextsComeFromAPoolThatGrowsWhenAllAreBusy) {
    run.Open(0, 0);
    const size_t pool = map().dmgTxts.size();
    const Actor& hero = *map().currHeroes.front();
    // The loop asks for one text more than the pool holds, without running a frame, so none comes
    // free and the pool grows by one.
    for (size_t i = 0; i <= pool; ++i) map().SummonDmgText(hero, *map().castleMarker, "12", false, false);
    EXPECT_EQ(map().dmgTxts.size(), pool + 1);
    // Still no text is free, so this adds another at the back, where the next line finds it. The
    // last flag marks a miss and replaces the empty text.
    map().SummonDmgText(hero, *map().castleMarker, "", false, true);
    EXPECT_EQ(map().dmgTxts.back()->text->text, "MISS");
    run.RunSeconds(3.0);
    map().SummonDmgText(hero, *map().castleMarker, "7", false, false);
    // After three seconds the earlier texts have finished and one is used again, so the size stays
    // at pool + 2.
    EXPECT_EQ(map().dmgTxts.size(), pool + 2);
}

TEST_F(DefenceMatchTest, VisitTileRedrawsASquareThatWrapsAtTheRowEdges) {
    run.Open(0, 0);
    std::vector<int> redrawn;
    // Repaint every tile with nothing, then see which ones the square gives their pictures back.
    const std::vector<Sprite> sheet = map().islandTileSprites;
    // The list keeps its length, so picture indices stay in range while the tiles are painted with
    // nothing.
    map().islandTileSprites.assign(sheet.size(), Sprite{});
    map().DecorateAllTiles();
    map().islandTileSprites = sheet;
    map().VisitTile(10);
    for (int i = 0; i < 100; ++i)
        if (map().mapContainer->child(static_cast<size_t>(i)).GetComponent<SpriteRenderer>()->sprite) redrawn.push_back(i);
    // The neighbours are found by adding -11 to 11 to the index, with no look at the column. Tile
    // 10 starts a row, so 9 and 19 at the ends of other rows are drawn as well, and -1 is left
    // out.
    EXPECT_EQ(redrawn, (std::vector<int>{0, 1, 9, 10, 11, 19, 20, 21}));
}

TEST_F(DefenceMatchTest, ASummonerCallsItsKindEveryFewStepsWithIdsOfTheirOwn) {
    Def_Levels& l = level(0, 0);
    std::shared_ptr<DefenceEnemy> summoner;
    // The weaver of the content: summons every skillDelay walking steps.
    for (const CustomDefMap& k : map().defenceMaps)
        for (const Def_Levels& lv : k.defLevels)
            for (const DefenceWave& w : lv.defWaves)
                if (w.defEnemy->summonKind) summoner = std::make_shared<DefenceEnemy>(*w.defEnemy);
    ASSERT_TRUE(summoner->summonKind);
    summoner->moveSpeed = 1.f;
    l.defWaves = {DefenceWave{0, 0.f, summoner, 1}};
    run.Open(0, 0);
    run.Start();
    const int delay = summoner->defSkill->skillDelay;
    // At one step a second the first step falls at second 0. With a delay of 5, the fifth comes at
    // second 4: the check at 3.5 s sees one enemy and the one at 4.5 s sees two.
    run.RunSeconds(delay - 1.5);  // step `delay` comes at second delay - 1
    EXPECT_EQ(run.Enemies().size(), 1u);
    run.RunSeconds(1.0);
    ASSERT_EQ(run.Enemies().size(), 2u);
    // The called enemy joins the count, so killing the summoner alone does not win the match.
    EXPECT_EQ(map().totalEnemyCount, 2);
    DefenceEnemy& first = *run.Enemies()[0];
    DefenceEnemy& called = *run.Enemies()[1];
    EXPECT_NE(called.uniqueId, first.uniqueId);
    // Called onto the weaver's tile, it walks on from there with it.
    EXPECT_EQ(called.moveController->currentTile, first.moveController->currentTile);
    EXPECT_EQ(called.moveController->currentTile, map().walkPath[static_cast<size_t>(delay - 1)]);
    // The same path index means that the newcomer continues along the route instead of walking it
    // from the beginning.
    EXPECT_EQ(called.moveController->lastMoveIndex, first.moveController->lastMoveIndex);
    run.RunSeconds(static_cast<double>(delay));
    // One more delay brings exactly one more enemy.
    EXPECT_EQ(run.Enemies().size(), 3u);
}

TEST_F(DefenceMatchTest, AShortScreenScrollsATallGridDownAndBackIn27Frames) {
    Device::SetScreenSize(960, 540);
    run.Open(4, 0);
    SceneObject& camera = map().mainCam->object();
    EXPECT_EQ(map().mainCam->orthographicSize, 80.f);
    EXPECT_EQ(camera.position().y, -71.f);
    EXPECT_TRUE(map().mapMoveButton->shownSelf());
    // The grid is taller than this view, so the button moves the camera between two ends: down
    // first, then back. The distance of 81 units over 27 frames is 3 a frame, which is also the
    // tolerance on the end position.
    for (auto [endY, turned] : {std::pair{-152.f, 180.f}, {-71.f, 0.f}}) {
        map().MoveMapButton();
        EXPECT_FALSE(map().mapMoveButton->shownSelf());
        int frames = 0;
        // The button is hidden while the camera moves, so its return marks the end. The limit of
        // 100 keeps a stuck move from hanging the test.
        while (!map().mapMoveButton->shownSelf() && frames < 100) {
            run.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, 27);
        EXPECT_NEAR(camera.position().y, endY, 3.f);
        EXPECT_EQ(map().mapMoveButton->localRotation(), turned);
        EXPECT_EQ(camera.position().x, 71.f);
    }
    // The screen size is static state that outlasts the fixture, so the small landscape size must
    // not stay for later tests.
    Device::SetScreenSize(540, 960);
}

TEST_F(DefenceMatchTest, AFigureStillMovingWhenTheMatchIsLeftPausedEndsCleanly) {
    // The move waits on the paused match with a condition that holds the map; ending the scene stops it there,
    // which once released that reference twice.
    Waves({{0, 1.f, 2}});
    run.Open(0, 0);
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty(); }, 5.0));
    DefenceEnemy* enemy = run.Enemies().front();
    // The map passed last ties the move to the match, so pausing the map holds it.
    enemy->StartRoutine(Helpers::MoveObjectCo(&enemy->object(), Vec3{0.f, 0.f, 0.f}, 5.f, &map()));
    run.RunSeconds(0.5);
    // No expectation follows: the test passes if the fixture can then be destroyed with the move
    // still suspended.
    map().paused = true;
    run.RunSeconds(0.5);
}
