/*
 * Tests hero skills in a running defence match, from the drag that aims them to the damage,
 * effects and icons that follow. The fixture sets up one knight beside the road and a wave of
 * sturdy walkers. Tests give the knight skill points, send begin, drag and end events to its tile,
 * and let simulated time pass. The map, its shared aim object and the tile hold the state of the
 * aim, so every cast goes through those events in that order, and physics steps must run before
 * overlaps are noticed.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/A_AlterAttribute.h"
#include "core/Actor.h"
#include "defence/Aoe_DefSkill.h"
#include "defence/Shoot_DefSkill.h"
#include "defence/Def_HeroChoice.h"
#include "defence/Def_Levels.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceTile.h"
#include "defence/SkillCircle.h"
#include "defence/SkillCollide.h"
#include "map/Player.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/PointerListener.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "support/DefenceRunner.h"

namespace {
// A tile's id, used both to find its button and to get the position from which aims are measured.
constexpr int slotByTheRoad = 23;

class DefenceSkillTest : public ::testing::Test {
protected:
    DefenceMap& map() { return run.map(); }
    // Valid only while the team has a first hero; at() throws otherwise.
    Actor& Knight() { return *map().currHeroes.at(0); }
    DefenceTile& Slot() { return *map().GetDefenceTileButtonByID(slotByTheRoad); }
    // The knight stands by the road with a whole-map skill that takes 5 health from every enemy.
    Player& PlaceKnightWithHarm() {
        // Three enemies a step every 5 s: they stay on the map a while.
        Def_Levels& level = map().defenceMaps.at(0).defLevels.at(0);
        // Copies the enemy, and below its actor as well, because a copied enemy still points to
        // the same actor. Changing the originals would alter the templates that other levels may
        // share.
        auto walker = std::make_shared<DefenceEnemy>(*level.defWaves.at(0).defEnemy);
        walker->moveSpeed = 5.f;
        walker->enemyActor = std::make_shared<Actor>(*walker->enemyActor);
        // Far more than the 5 points a skill takes, so a hit does not remove the enemy being
        // measured.
        walker->enemyActor->health = walker->enemyActor->maxHealth = 500;
        level.defWaves = {DefenceWave{0, 6.f, walker, 3}};
        // The wave is replaced before the level is opened, so that the match starts with it.
        run.Open(0, 0);
        auto harm = std::make_shared<A_AlterAttribute>();
        harm->def_SkillType = 3;
        harm->aTeamOrEnemy = false;
        harm->attribute = 0;
        harm->aAlterAmount->push_back(-5.f);
        // Replaces the whole list, so index 0 is this skill in all the tests, which then adjust it
        // to the kind they need.
        Knight().abilities = {harm};
        // The tile is clicked first to say where the hero goes; the choice button then places the
        // hero there. The figure is fetched only after the short wait.
        Slot().TileClicked();
        map().heroChoiceButtons.at(0)->HeroChosen();
        run.RunSeconds(0.6);
        return *Knight().defPlayerObject->GetComponent<Player>();
    }
    // An event with the same screen point in both positions and the rest zero.
    static PointerEvent At(float x, float y) { return PointerEvent{0, {x, y}, {x, y}, {}, 0.f}; }
    // The whole-map effects showing now.
    size_t Effects() {
        // The child list can hold empty or already destroyed entries, so these are passed over.
        // Each match adds the bool as 1.
        size_t count = 0;
        for (const SceneObject* child : map().skillParent->Children())
            count += child && !child->IsDestroyed() && child->name == "WholeMapEffect";
        return count;
    }

    DefenceRunner run;
};
}  // namespace

TEST_F(DefenceSkillTest, AWholeMapHarmNeedsFullPointsAndHitsEveryEnemyOnce) {
    PlaceKnightWithHarm();
    Ability& harm = *Knight().abilities[0];
    harm.aSprite = {"ab_bash"};
    harm.soundType = 2;
    Audio::Start(LUMINO_DATA_DIR "/sounds");
    PreferenceStore::Shared().SetInt("Sound", 1);
    run.Start();
    // At least two enemies, or "every enemy" could not be told from "the nearest enemy".
    ASSERT_TRUE(run.RunUntil([&] { return run.Enemies().size() >= 2; }, 10.0));
    DefenceTile& slot = Slot();
    // Eight points start no aim.
    Knight().def_skillPoints = 8;
    slot.OnBeginDrag(At(10.f, 10.f));
    EXPECT_FALSE(slot.isCasting);
    // Nine is the first value that allows an aim.
    Knight().def_skillPoints = 9;
    slot.OnBeginDrag(At(10.f, 10.f));
    ASSERT_TRUE(slot.isCasting);
    EXPECT_TRUE(map().skillBox->shownSelf());
    std::vector<std::pair<DefenceEnemy*, int>> before;
    // No time passes between this reading and the release, so the skill is the only thing that can
    // change the health: 500 would become 495.
    for (DefenceEnemy* enemy : run.Enemies()) before.emplace_back(enemy, enemy->enemyActor->def_health);
    slot.OnDrag(At(20.f, 20.f));
    slot.OnEndDrag(At(20.f, 20.f));
    EXPECT_FALSE(slot.isCasting);
    // A cast spends all the points, not only a part.
    EXPECT_EQ(Knight().def_skillPoints, 0);
    EXPECT_FALSE(map().skillBox->shownSelf());
    for (auto [enemy, health] : before) EXPECT_EQ(enemy->enemyActor->def_health, std::max(health - 5, 0));
    // The cast is heard, and each enemy shows the skill's effect once.
    EXPECT_EQ(Audio::effectsPlayed().back(), "spell-strike");
    EXPECT_EQ(Effects(), before.size());
    // The effects remove themselves within a second.
    run.RunSeconds(1.0);
    EXPECT_EQ(Effects(), 0u);
    // Sound is shared by the whole process, so it is switched off again for the tests that come
    // after.
    Audio::Stop();
}

TEST_F(DefenceSkillTest, AWholeMapTeamSkillOverTimeShowsItsIconOverTheHero) {
    Player& knight = PlaceKnightWithHarm();
    Ability& mend = *Knight().abilities[0];
    // Turns the harm from the fixture into a healing skill: for the team, plus 1 instead of minus
    // 5, repeated for three turns.
    mend.aTeamOrEnemy = true;
    mend.aAlterAmount->at(0) = 1.f;
    mend.isRecurring = true;
    mend.turns = 3;
    mend.aSprite = {"ab_guard"};
    mend.aSpriteRecurIcon = "ab_guard";
    run.Start();
    Knight().def_skillPoints = 9;
    Slot().OnBeginDrag(At(10.f, 10.f));
    Slot().OnEndDrag(At(10.f, 10.f));
    ASSERT_EQ(Knight().recurAbilities.size(), 1u);
    EXPECT_EQ(Effects(), 1u);  // on the one hero
    ASSERT_FALSE(knight.recurEffects.empty());
    // The icons follow the effects at the match clock's 3-second step.
    ASSERT_TRUE(run.RunUntil([&] { return knight.recurEffects[0]->object().shownSelf(); }, 3.5));
    // One lasting effect takes the first icon place only.
    EXPECT_FALSE(knight.recurEffects[1]->object().shownSelf());
    // The effect ends first and its icon goes at the next step after it, so the line below allows
    // slightly more than one step of 3 seconds.
    ASSERT_TRUE(run.RunUntil([&] { return Knight().recurAbilities.empty(); }, 20.0));
    ASSERT_TRUE(run.RunUntil([&] { return !knight.recurEffects[0]->object().shownSelf(); }, 3.5));
}

TEST_F(DefenceSkillTest, TheAimMarksExactlyTheEnemiesItsAreaHits) {
    Player& knight = PlaceKnightWithHarm();
    knight.SetMeleeToIdle();  // resting: only the skill touches the enemies
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return run.Enemies().size() == 3; }, 20.0));
    // Stops their walking, so that they stay exactly where they are put below.
    for (DefenceEnemy* enemy : run.Enemies()) enemy->StopAllRoutines();
    // Kind 1 is an area in front of the hero, kind 2 an area at the finger.
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        Knight().abilities[0]->def_SkillType = kind;
        Knight().abilities[0]->def_SkillSize = 40;
        // Filled up in each round, because the cast before has spent the points.
        Knight().def_skillPoints = 9;
        DefenceTile& slot = Slot();
        // Aimed straight up from the slot: the front area stands above the hero, the finger's area is there.
        const Vec3 tile = map().GetTileLocation(slotByTheRoad);
        // Pointer events use screen points while tiles lie in the world, so the target is
        // converted through the camera.
        const Vec3 finger = map().mainCam->WorldToScreenPoint({tile.x, tile.y + 30.f, 0.f});
        slot.OnBeginDrag(At(finger.x, finger.y));
        slot.OnDrag(At(finger.x, finger.y));
        const SkillCircle& aim = *map().skillBox->GetComponent<SkillCircle>();
        // The colliding shape differs by kind: a child of the aim for the front area, the aim
        // object itself for the finger's area.
        const SceneObject& area = kind == 1 ? *aim.shapeSprite : *map().skillBox;
        const Vec3 c = area.position();
        const float r = area.GetComponent<CircleCollider2D>()->WorldRadius();
        // One in the middle, one just reaching in, one just out of reach.
        const std::vector<DefenceEnemy*> enemies = run.Enemies();
        // Measured between centres. With a radius of 20 the enemies stand at 0, 22 and 30: the
        // second has its centre outside but its body still touches the circle, the third does not.
        const float offsets[] = {0.f, r + 2.f, r + 10.f};
        for (size_t i = 0; i < 3; ++i) enemies[i]->object().SetPosition({c.x + offsets[i], c.y, 0.f});
        // Overlaps are noticed in physics steps, so moving the enemies is not enough without
        // letting a little time run.
        run.RunSeconds(0.05);
        std::set<SceneObject*> marked;
        for (SceneObject* body : aim.Marked()) marked.insert(body);
        // Sets of pointers, so the order in which the enemies were marked does not matter.
        EXPECT_EQ(marked, (std::set<SceneObject*>{&enemies[0]->object(), &enemies[1]->object()}));
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(enemies[i]->look->sortingLayer, i < 2 ? SkillCollide::topLayer : SkillCollide::bottomLayer) << i;
        std::vector<int> before;
        for (DefenceEnemy* enemy : enemies) before.push_back(enemy->enemyActor->def_health);
        slot.OnEndDrag(At(finger.x, finger.y));
        // Checked without letting time pass: the highlight goes with the release, before the hit
        // lands.
        for (DefenceEnemy* enemy : enemies) EXPECT_EQ(enemy->look->sortingLayer, SkillCollide::bottomLayer);
        run.RunSeconds(0.7);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(before[i] - enemies[i]->enemyActor->def_health, i < 2 ? 5 : 0) << i;
    }
}

TEST_F(DefenceSkillTest, AShotsAimPointsFromTheHeroAndMarksTheFirstEnemyOnItsLine) {
    Player& knight = PlaceKnightWithHarm();
    knight.SetMeleeToIdle();
    Knight().abilities[0]->def_SkillType = 0;
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return run.Enemies().size() == 2; }, 20.0));
    const std::vector<DefenceEnemy*> enemies = run.Enemies();
    for (DefenceEnemy* enemy : enemies) enemy->StopAllRoutines();
    const Vec3 tile = map().GetTileLocation(slotByTheRoad);
    // Both stand on one line to the right of the hero, at 40 and 70. The finger goes to 90, beyond
    // both, so the nearer one must be chosen by distance from the hero and not from the finger.
    enemies[0]->object().SetPosition({tile.x + 40.f, tile.y, 0.f});
    enemies[1]->object().SetPosition({tile.x + 70.f, tile.y, 0.f});
    run.RunSeconds(0.05);
    Knight().def_skillPoints = 9;
    DefenceTile& slot = Slot();
    // Dragged straight right: the arrow turns to 270 degrees, the mark sits above the finger.
    const Vec3 finger = map().mainCam->WorldToScreenPoint({tile.x + 90.f, tile.y, 0.f});
    slot.OnBeginDrag(At(finger.x, finger.y));
    slot.OnDrag(At(finger.x, finger.y));
    const SkillCircle& aim = *map().skillBox->GetComponent<SkillCircle>();
    // Dragging right gives 270 and not 90, which fits an angle counted anticlockwise from straight
    // up.
    EXPECT_NEAR(map().skillBox->localRotation(), 270.f, 0.01f);
    ASSERT_TRUE(aim.shootSprite->shownSelf());
    EXPECT_NEAR(aim.shootSprite->position().x, slot.lastFingerPos.x, 0.01f);
    EXPECT_NEAR(aim.shootSprite->position().y, slot.lastFingerPos.y + 20.f, 0.01f);
    EXPECT_EQ(slot.raycastEnemy.get(), &enemies[0]->object());
    EXPECT_EQ(enemies[0]->look->sortingLayer, SkillCollide::topLayer);
    EXPECT_EQ(enemies[1]->look->sortingLayer, SkillCollide::bottomLayer);
    // Turned away, nothing is on the line any more.
    const Vec3 up = map().mainCam->WorldToScreenPoint({tile.x, tile.y + 90.f, 0.f});
    slot.OnDrag(At(up.x, up.y));
    // The remembered target must be cleared as well as its highlight, or a later look at it would
    // find an enemy no longer aimed at.
    EXPECT_FALSE(slot.raycastEnemy);
    EXPECT_EQ(enemies[0]->look->sortingLayer, SkillCollide::bottomLayer);
    slot.OnEndDrag(At(up.x, up.y));
}

TEST_F(DefenceSkillTest, TheCancelLineKeepsThePointsAndTheAimLeavesThePauseAlone) {
    Player& knight = PlaceKnightWithHarm();
    Knight().abilities[0]->aTeamOrEnemy = true;  // a team skill meets the heroes by their tile while aimed
    DefenceTile& slot = Slot();
    // The line lies at 88 percent of the screen height: 880 on a screen 1000 high.
    EXPECT_FLOAT_EQ(slot.skillStopPercent, static_cast<float>(Device::screenHeight()) * 0.88f);
    Knight().def_skillPoints = 9;
    map().paused = true;  // the pause menu is open
    SceneObject& stopper = *map().skillStopper;
    const Image& tint = *stopper.Children().front()->GetComponent<Image>();
    EXPECT_FALSE(stopper.shownSelf());
    slot.OnBeginDrag(At(10.f, 10.f));
    const BoxCollider2D& range = *knight.object().GetComponent<BoxCollider2D>();
    // For a team skill the hero's range box shrinks to 16 while aiming; the end of the test checks
    // that the hero's own defence distance comes back.
    EXPECT_FLOAT_EQ(range.size.x, 16.f);
    // While aiming the map is dimmed and the cancel bar shows, red until the finger is over it.
    EXPECT_TRUE(map().skillFader->shownSelf());
    EXPECT_TRUE(stopper.shownSelf());
    EXPECT_EQ(tint.color.g, 0.f);
    // Only a finger above the line cancels. One unit over it does, exactly on it does not.
    slot.OnDrag(At(10.f, slot.skillStopPercent + 1.f));
    EXPECT_TRUE(slot.skillStopOn);
    EXPECT_GT(tint.color.g, 0.9f);  // yellow
    slot.OnDrag(At(10.f, slot.skillStopPercent));
    EXPECT_FALSE(slot.skillStopOn);
    EXPECT_EQ(tint.color.g, 0.f);
    slot.OnDrag(At(10.f, slot.skillStopPercent + 1.f));
    slot.OnEndDrag(At(10.f, slot.skillStopPercent + 1.f));
    // Released over the bar, the skill is not cast and all nine points remain. The pause set
    // before the aim must also still be on.
    EXPECT_EQ(Knight().def_skillPoints, 9);
    EXPECT_TRUE(map().paused);
    EXPECT_FALSE(slot.isCasting);
    EXPECT_FALSE(stopper.shownSelf());
    EXPECT_FALSE(map().skillFader->shownSelf());
    // The next aim starts with the bar red again.
    slot.OnBeginDrag(At(10.f, 10.f));
    // The previous aim ended with this flag set, so beginning a new one has to clear it.
    EXPECT_FALSE(slot.skillStopOn);
    EXPECT_EQ(tint.color.g, 0.f);
    slot.OnEndDrag(At(10.f, 10.f));
    EXPECT_FLOAT_EQ(range.size.x, static_cast<float>(Knight().GetDefenceDistanceOnLevel()));
}

TEST_F(DefenceSkillTest, TheWholeMapAimGrowsEachPhysicsStepUpToItsSize) {
    PlaceKnightWithHarm();
    Knight().def_skillPoints = 9;
    Slot().OnBeginDrag(At(10.f, 10.f));
    run.RunSeconds(0.1);
    const float grown = map().skillBox->localScale().x;
    EXPECT_GT(grown, 1.f);
    // The scale starts at 1 and gains one fixed amount a step, so after n steps the surplus is n
    // times that amount and leaves no remainder.
    EXPECT_FLOAT_EQ(std::fmod(grown - 1.f, DefenceTile::wholeMapGrowth), 0.f);
    run.RunSeconds(5.0);
    EXPECT_GE(map().skillBox->localScale().x, DefenceTile::wholeMapScale);
    // Growth ends at the first step that reaches the full size, so it may go past it, but by less
    // than one step.
    EXPECT_LT(map().skillBox->localScale().x, DefenceTile::wholeMapScale + DefenceTile::wholeMapGrowth);
}

TEST_F(DefenceSkillTest, AnAreaAtTheFingerHitsTheEnemiesUnderItOnce) {
    PlaceKnightWithHarm();
    Ability& area = *Knight().abilities[0];
    area.def_SkillType = 2;
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty(); }, 10.0));
    DefenceEnemy& enemy = *run.Enemies().front();
    // Holds the actor on its own, so its health can still be read should the enemy's object go
    // away.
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
    // More time with the enemy where the area landed must not bring a second hit.
    run.RunSeconds(0.2);
    EXPECT_EQ(foe->def_health, once);
}

TEST(DefenceAreaSkill, AFixedAmountMeetsTheEnemysDefence) {
    // The result agrees with 30 * 30 / (30 + 10) = 22.5, rounded up. In the next two lines amount
    // and defence add up to 0, and the result has to be 0.
    EXPECT_EQ(Aoe_DefSkill::FixedAmountAgainst(30, 10.f), 23);
    EXPECT_EQ(Aoe_DefSkill::FixedAmountAgainst(5, -5.f), 0);  // no defence left to share it
    EXPECT_EQ(Aoe_DefSkill::FixedAmountAgainst(0, 0.f), 0);
}

TEST_F(DefenceSkillTest, ASkillShotStopsAtTheFirstEnemyOrPiercesAndNeedsADirection) {
    Player& knight = PlaceKnightWithHarm();
    knight.SetMeleeToIdle();  // resting: only the shot touches the enemies
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty(); }, 10.0));
    // Counts flying shots by their component and skips destroyed ones that are still in the list.
    const auto shots = [&] {
        int count = 0;
        for (const SceneObject* child : map().skillParent->Children())
            count += child && !child->IsDestroyed() && child->GetComponent<Shoot_DefSkill>() != nullptr;
        return count;
    };
    struct Case { int subType; bool aimAtEnemy; bool flyingOn; };
    // Subtype 0 is used up by the first enemy, subtype 2 flies on through it, and the last case
    // releases on the hero, which gives no direction.
    for (const Case c : {Case{0, true, false}, Case{2, true, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.subType);
        Knight().abilities[0]->def_SkillType = 0;
        Knight().abilities[0]->def_subSkillType = c.subType;
        DefenceEnemy& enemy = *run.Enemies().front();
        const std::shared_ptr<Actor> foe = enemy.enemyActor;
        // Read again in each round, since an earlier case may have hurt the same enemy.
        const int health = foe->def_health;
        const Vec3 from = map().mainCam->WorldToScreenPoint(map().GetTileLocation(slotByTheRoad));
        const Vec3 to = c.aimAtEnemy ? map().mainCam->WorldToScreenPoint(enemy.object().position()) : from;
        Knight().def_skillPoints = 9;
        DefenceTile& slot = Slot();
        slot.OnBeginDrag(At(from.x, from.y));
        slot.OnDrag(At(to.x, to.y));
        slot.OnEndDrag(At(to.x, to.y));
        // The points are spent in all three cases, even when no shot results.
        EXPECT_EQ(Knight().def_skillPoints, 0);
        run.RunSeconds(0.1);
        if (!c.aimAtEnemy) {
            EXPECT_EQ(shots(), 0);  // released on the hero: nothing flies
            continue;
        }
        ASSERT_TRUE(run.RunUntil([&] { return foe->def_health < health; }, 2.0));
        // One further frame lets a shot that has hit disappear before the count.
        run.Frame();
        EXPECT_EQ(shots(), c.flyingOn ? 1 : 0);
        // After its lifetime the piercing shot is gone too, so the next case starts with none in
        // the air.
        run.RunSeconds(Shoot_DefSkill::lifetime);
        EXPECT_EQ(shots(), 0);
    }
}

TEST_F(DefenceSkillTest, TheSkillSwitchNeedsTheSecondSkillAndThenAimsIt) {
    PlaceKnightWithHarm();
    auto second = std::make_shared<A_AlterAttribute>();
    second->def_SkillType = 2;
    Knight().abilities.push_back(second);
    // Twenty nodes without points: long enough for node 14, which the switch looks at, and nothing
    // learnt yet.
    Knight().skillTree.nodePoints.assign(20, Vec3{});
    Slot().TileClicked();  // the upgrade menu of the knight's slot
    const Player& figure = *Knight().defPlayerObject->GetComponent<Player>();
    map().OnSkillChange();
    EXPECT_TRUE(figure.isMainSkillSelected);  // the second skill is not learnt
    // A single point in node 14 makes the second skill available.
    Knight().skillTree.nodePoints[14].x = 1.f;
    map().OnSkillChange();
    EXPECT_FALSE(figure.isMainSkillSelected);
    // The number is the index into the abilities, so 1 is the skill added above. Another press
    // goes back to 0.
    EXPECT_EQ(Slot().GetSkillNum(), 1);
    map().OnSkillChange();
    EXPECT_EQ(Slot().GetSkillNum(), 0);
}
