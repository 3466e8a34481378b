#include <gtest/gtest.h>

#include "core/A_AlterAttribute.h"
#include "core/Actor.h"
#include "defence/Aoe_DefSkill.h"
#include "defence/Shoot_DefSkill.h"
#include "defence/Def_HeroChoice.h"
#include "defence/Def_Levels.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceTile.h"
#include "map/Player.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Device.h"
#include "platform/PointerListener.h"
#include "platform/SceneObject.h"
#include "support/DefenceRunner.h"

namespace {
constexpr int slotByTheRoad = 23;

class DefenceSkillTest : public ::testing::Test {
protected:
    DefenceMap& map() { return run.map(); }
    Actor& Knight() { return *map().currHeroes.at(0); }
    DefenceTile& Slot() { return *map().GetDefenceTileButtonByID(slotByTheRoad); }
    // The knight stands by the road with a whole-map skill that takes 5 health from every enemy.
    Player& PlaceKnightWithHarm() {
        // Three enemies a step every 5 s: they stay on the map a while.
        Def_Levels& level = map().defenceMaps.at(0).defLevels.at(0);
        auto walker = std::make_shared<DefenceEnemy>(*level.defWaves.at(0).defEnemy);
        walker->moveSpeed = 5.f;
        walker->enemyActor = std::make_shared<Actor>(*walker->enemyActor);
        walker->enemyActor->health = walker->enemyActor->maxHealth = 500;
        level.defWaves = {DefenceWave{0, 6.f, walker, 3}};
        run.Open(0, 0);
        auto harm = std::make_shared<A_AlterAttribute>();
        harm->def_SkillType = 3;
        harm->aTeamOrEnemy = false;
        harm->attribute = 0;
        harm->aAlterAmount->push_back(-5.f);
        Knight().abilities = {harm};
        Slot().TileClicked();
        map().heroChoiceButtons.at(0)->HeroChosen();
        run.RunSeconds(0.6);
        return *Knight().defPlayerObject->GetComponent<Player>();
    }
    static PointerEvent At(float x, float y) { return PointerEvent{0, {x, y}, {x, y}, {}, 0.f}; }

    DefenceRunner run;
};
}  // namespace

TEST_F(DefenceSkillTest, AWholeMapHarmNeedsFullPointsAndHitsEveryEnemyOnce) {
    PlaceKnightWithHarm();
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return run.Enemies().size() >= 2; }, 10.0));
    DefenceTile& slot = Slot();
    // Eight points start no aim.
    Knight().def_skillPoints = 8;
    slot.OnBeginDrag(At(10.f, 10.f));
    EXPECT_FALSE(slot.isCasting);
    Knight().def_skillPoints = 9;
    slot.OnBeginDrag(At(10.f, 10.f));
    ASSERT_TRUE(slot.isCasting);
    EXPECT_TRUE(map().skillBox->shownSelf());
    std::vector<std::pair<DefenceEnemy*, int>> before;
    for (DefenceEnemy* enemy : run.Enemies()) before.emplace_back(enemy, enemy->enemyActor->def_health);
    slot.OnDrag(At(20.f, 20.f));
    slot.OnEndDrag(At(20.f, 20.f));
    EXPECT_FALSE(slot.isCasting);
    EXPECT_EQ(Knight().def_skillPoints, 0);
    EXPECT_FALSE(map().skillBox->shownSelf());
    for (auto [enemy, health] : before) EXPECT_EQ(enemy->enemyActor->def_health, std::max(health - 5, 0));
}

TEST_F(DefenceSkillTest, TheCancelLineKeepsThePointsAndTheAimLeavesThePauseAlone) {
    Player& knight = PlaceKnightWithHarm();
    Knight().abilities[0]->aTeamOrEnemy = true;  // a team skill meets the heroes by their tile while aimed
    DefenceTile& slot = Slot();
    EXPECT_FLOAT_EQ(slot.skillStopPercent, static_cast<float>(Device::screenHeight()) * 0.88f);
    Knight().def_skillPoints = 9;
    map().paused = true;  // the pause menu is open
    slot.OnBeginDrag(At(10.f, 10.f));
    const BoxCollider2D& range = *knight.object().GetComponent<BoxCollider2D>();
    EXPECT_FLOAT_EQ(range.size.x, 16.f);
    slot.OnDrag(At(10.f, slot.skillStopPercent + 1.f));
    EXPECT_TRUE(slot.skillStopOn);
    slot.OnDrag(At(10.f, slot.skillStopPercent));
    EXPECT_FALSE(slot.skillStopOn);
    slot.OnDrag(At(10.f, slot.skillStopPercent + 1.f));
    slot.OnEndDrag(At(10.f, slot.skillStopPercent + 1.f));
    EXPECT_EQ(Knight().def_skillPoints, 9);
    EXPECT_TRUE(map().paused);
    EXPECT_FALSE(slot.isCasting);
    EXPECT_FLOAT_EQ(range.size.x, static_cast<float>(Knight().GetDefenceDistanceOnLevel()));
}

TEST_F(DefenceSkillTest, TheWholeMapAimGrowsEachPhysicsStepUpToItsSize) {
    PlaceKnightWithHarm();
    Knight().def_skillPoints = 9;
    Slot().OnBeginDrag(At(10.f, 10.f));
    run.RunSeconds(0.1);
    const float grown = map().skillBox->localScale().x;
    EXPECT_GT(grown, 1.f);
    EXPECT_FLOAT_EQ(std::fmod(grown - 1.f, DefenceTile::wholeMapGrowth), 0.f);
    run.RunSeconds(5.0);
    EXPECT_GE(map().skillBox->localScale().x, DefenceTile::wholeMapScale);
    EXPECT_LT(map().skillBox->localScale().x, DefenceTile::wholeMapScale + DefenceTile::wholeMapGrowth);
}

TEST_F(DefenceSkillTest, AnAreaAtTheFingerHitsTheEnemiesUnderItOnce) {
    PlaceKnightWithHarm();
    Ability& area = *Knight().abilities[0];
    area.def_SkillType = 2;
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty(); }, 10.0));
    DefenceEnemy& enemy = *run.Enemies().front();
    const std::shared_ptr<Actor> foe = enemy.enemyActor;
    const int health = foe->def_health;
    Knight().def_skillPoints = 9;
    DefenceTile& slot = Slot();
    // Released over the enemy, the area lands on it.
    const Vec3 over = map().mainCam->WorldToScreenPoint(enemy.object().position());
    slot.OnBeginDrag(At(over.x, over.y));
    slot.OnDrag(At(over.x, over.y));
    EXPECT_NEAR(map().skillBox->position().x, enemy.object().position().x, 0.01f);
    slot.OnEndDrag(At(over.x, over.y));
    ASSERT_EQ(Knight().def_skillPoints, 0);
    run.RunSeconds(0.1);
    EXPECT_EQ(foe->def_health, health - 5);
    const int once = foe->def_health;
    run.RunSeconds(0.2);
    EXPECT_EQ(foe->def_health, once);
}

TEST(DefenceAreaSkill, AFixedAmountMeetsTheEnemysDefence) {
    EXPECT_EQ(Aoe_DefSkill::FixedAmountAgainst(30, 10.f), 23);
    EXPECT_EQ(Aoe_DefSkill::FixedAmountAgainst(5, -5.f), 0);  // no defence left to share it
    EXPECT_EQ(Aoe_DefSkill::FixedAmountAgainst(0, 0.f), 0);
}

TEST_F(DefenceSkillTest, ASkillShotStopsAtTheFirstEnemyOrPiercesAndNeedsADirection) {
    Player& knight = PlaceKnightWithHarm();
    knight.SetMeleeToIdle();  // resting: only the shot touches the enemies
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty(); }, 10.0));
    const auto shots = [&] {
        int count = 0;
        for (const SceneObject* child : map().skillParent->Children())
            count += child && !child->IsDestroyed() && child->GetComponent<Shoot_DefSkill>() != nullptr;
        return count;
    };
    struct Case { int subType; bool aimAtEnemy; bool flyingOn; };
    for (const Case c : {Case{0, true, false}, Case{2, true, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.subType);
        Knight().abilities[0]->def_SkillType = 0;
        Knight().abilities[0]->def_subSkillType = c.subType;
        DefenceEnemy& enemy = *run.Enemies().front();
        const std::shared_ptr<Actor> foe = enemy.enemyActor;
        const int health = foe->def_health;
        const Vec3 from = map().mainCam->WorldToScreenPoint(map().GetTileLocation(slotByTheRoad));
        const Vec3 to = c.aimAtEnemy ? map().mainCam->WorldToScreenPoint(enemy.object().position()) : from;
        Knight().def_skillPoints = 9;
        DefenceTile& slot = Slot();
        slot.OnBeginDrag(At(from.x, from.y));
        slot.OnDrag(At(to.x, to.y));
        slot.OnEndDrag(At(to.x, to.y));
        EXPECT_EQ(Knight().def_skillPoints, 0);
        run.RunSeconds(0.1);
        if (!c.aimAtEnemy) {
            EXPECT_EQ(shots(), 0);  // released on the hero: nothing flies
            continue;
        }
        ASSERT_TRUE(run.RunUntil([&] { return foe->def_health < health; }, 2.0));
        run.Frame();
        EXPECT_EQ(shots(), c.flyingOn ? 1 : 0);
        run.RunSeconds(Shoot_DefSkill::lifetime);
        EXPECT_EQ(shots(), 0);
    }
}

TEST_F(DefenceSkillTest, TheSkillSwitchNeedsTheSecondSkillAndThenAimsIt) {
    PlaceKnightWithHarm();
    auto second = std::make_shared<A_AlterAttribute>();
    second->def_SkillType = 2;
    Knight().abilities.push_back(second);
    Knight().skillTree.nodePoints.assign(20, Vec3{});
    Slot().TileClicked();  // the upgrade menu of the knight's slot
    const Player& figure = *Knight().defPlayerObject->GetComponent<Player>();
    map().OnSkillChange();
    EXPECT_TRUE(figure.isMainSkillSelected);  // the second skill is not learnt
    Knight().skillTree.nodePoints[14].x = 1.f;
    map().OnSkillChange();
    EXPECT_FALSE(figure.isMainSkillSelected);
    EXPECT_EQ(Slot().GetSkillNum(), 1);
    map().OnSkillChange();
    EXPECT_EQ(Slot().GetSkillNum(), 0);
}
