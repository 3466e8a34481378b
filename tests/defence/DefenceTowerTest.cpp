#include <gtest/gtest.h>

#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "defence/Def_HeroChoice.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceTile.h"
#include "map/MapMovementController.h"
#include "map/Player.h"
#include "platform/SceneObject.h"
#include "support/DefenceRunner.h"

namespace {
constexpr int slotByTheRoad = 23;  // kingdom 0: beside the road's first bend

class DefenceTowerTest : public ::testing::Test {
protected:
    DefenceMap& map() { return run.map(); }
    SaveLoad& sl() { return run.sl(); }
    Def_Levels& level() { return map().defenceMaps.at(0).defLevels.at(0); }
    // Level 0 of kingdom 0 with one wave of its first enemy: count of them, a step every `moveSpeed` s.
    void Wave(int count, float moveSpeed, int health = 0) {
        auto enemy = std::make_shared<DefenceEnemy>(*level().defWaves.at(0).defEnemy);
        enemy->moveSpeed = moveSpeed;
        if (health > 0) {
            enemy->enemyActor = std::make_shared<Actor>(*enemy->enemyActor);
            enemy->enemyActor->health = enemy->enemyActor->maxHealth = health;
        }
        level().defWaves = {DefenceWave{0, 2.f * static_cast<float>(count), enemy, count}};
    }
    Actor& TeamHero(size_t i) { return *map().currHeroes.at(i); }
    // Taps the slot and the hero's choice button, then waits for the figure.
    Player* Place(size_t teamIndex, int tile) {
        map().GetDefenceTileButtonByID(tile)->TileClicked();
        map().heroChoiceButtons.at(teamIndex)->HeroChosen();
        run.RunSeconds(0.6);
        SceneObject* figure = TeamHero(teamIndex).defPlayerObject.get();
        return figure ? figure->GetComponent<Player>() : nullptr;
    }

    DefenceRunner run;
};
}  // namespace

TEST_F(DefenceTowerTest, PlacingCostsThePriceAndAFullSlotOrAPoorPurseRefuses) {
    Wave(1, 5.f);
    run.Open(0, 0);
    Actor& knight = TeamHero(0);
    ASSERT_EQ(knight.GetHeroDefenceCost(), 80);
    const int coins = map().defCoins;
    DefenceTile& slot = *map().GetDefenceTileButtonByID(slotByTheRoad);
    slot.TileClicked();
    EXPECT_TRUE(map().heroChoiceMenu->shownSelf());
    map().heroChoiceButtons[0]->HeroChosen();
    EXPECT_EQ(map().defCoins, coins - 80);
    EXPECT_EQ(knight.def_level, 1);
    EXPECT_FALSE(map().heroChoiceMenu->shownSelf());
    // Before the figure stands there a tap does nothing.
    slot.TileClicked();
    EXPECT_FALSE(map().upgradeMenu->shownSelf());
    EXPECT_FALSE(map().heroChoiceMenu->shownSelf());
    run.RunSeconds(0.6);
    ASSERT_TRUE(knight.defPlayerObject);
    EXPECT_EQ(knight.defPlayerObject->GetComponent<MapMovementController>()->currentTile, slotByTheRoad);
    // A taken slot takes no second hero.
    map().currSelectedTile = slotByTheRoad;
    map().SpawnHeroButtons(1);
    EXPECT_EQ(TeamHero(1).def_level, 0);
    EXPECT_EQ(map().defCoins, coins - 80);
    // Too few coins: nothing spent.
    map().defCoins = 10;
    map().currSelectedTile = 46;
    map().heroChoiceButtons[1]->HeroChosen();
    EXPECT_EQ(TeamHero(1).def_level, 0);
    EXPECT_EQ(map().defCoins, 10);
    // The placed hero's slot opens its upgrade menu, with its range around it.
    slot.TileClicked();
    EXPECT_TRUE(map().upgradeMenu->shownSelf());
    EXPECT_TRUE(map().distanceBox->shownSelf());
}

TEST_F(DefenceTowerTest, UpgradesCostMoreEachTimeAndGrowTheRange) {
    run.Open(0, 0);
    Actor& archer = TeamHero(1);
    ASSERT_EQ(archer.classType, Actor::ClassType::Ranged);
    map().defCoins = 1000;
    Place(1, slotByTheRoad);
    const float agility = archer.agility.x;
    for (auto [price, range] : {std::pair{166, 80}, {232, 96}}) {
        const int coins = map().defCoins;
        map().OpenUpgradeMenu(archer.id, slotByTheRoad);
        map().OnUpgradeHeroButton();
        EXPECT_EQ(coins - map().defCoins, price);
        EXPECT_EQ(archer.GetDefenceDistanceOnLevel(), range);
    }
    EXPECT_NEAR(archer.agility.x, agility - (archer.attackType == 1 ? 0.4f : 0.f), 1e-4f);
    map().defCoins = 10;
    map().OpenUpgradeMenu(archer.id, slotByTheRoad);
    map().OnUpgradeHeroButton();
    EXPECT_EQ(archer.def_level, 3);
    EXPECT_EQ(map().defCoins, 10);
}

TEST_F(DefenceTowerTest, AMeleeTowerHoldsUpOneEnemyAndFightsIt) {
    Wave(3, 0.5f, 100000);
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    run.Start();
    run.RunSeconds(8.0);
    int held = 0;
    for (DefenceEnemy* enemy : run.Enemies()) held += enemy->isAttackingHero && enemy->playerTarget.get() == knight;
    EXPECT_EQ(held, 1);
    EXPECT_EQ(knight->meleeList.size(), 1u);
    EXPECT_TRUE(knight->hasTarget);
    ASSERT_FALSE(run.Enemies().empty());
}
