/*
 * Plays matches on level 0 of kingdom 0 and checks what placed heroes do there: paying, upgrading,
 * holding enemies, attacking, fainting, healing, being poisoned and showing effects. The fixture
 * owns one DefenceRunner, and its helpers reach through it to the map, the level data and the
 * team. A test that wants its own enemies calls Wave before run.Open, then places heroes and calls
 * run.Start; tests that need no enemies leave Start out. Time moves only through the runner, so a
 * check made straight after a call sees that call's immediate effect, and later effects need
 * RunSeconds, RunUntil or Frame first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "castle/CastleWindow.h"
#include "core/A_Defense.h"
#include "core/Actor.h"
#include "core/FrameAnimation.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "defence/BasicProjectile.h"
#include "defence/Def_HeroChoice.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceTile.h"
#include "map/MapMovementController.h"
#include "map/Player.h"
#include "platform/Audio.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "support/DefenceRunner.h"

namespace {
constexpr int slotByTheRoad = 23;  // kingdom 0: beside the road's first bend

// googletest builds a new fixture object for each test, so a test gets its own runner and shares
// no members with the others.
class DefenceTowerTest : public ::testing::Test {
protected:
    DefenceMap& map() { return run.map(); }
    SaveLoad& sl() { return run.sl(); }
    // Returns a reference into the map's level data, not a copy: Wave writes through it, so its
    // edits have to come before the match is opened.
    Def_Levels& level() { return map().defenceMaps.at(0).defLevels.at(0); }
    // Level 0 of kingdom 0 with one wave of its first enemy: count of them, a step every `moveSpeed` s.
    void Wave(int count, float moveSpeed, int health = 0) {
        // The copy leaves the level's own enemy untouched, but its enemyActor still points at the
        // same Actor. That is why the Actor is copied as well before its health changes; with
        // health 0 it stays shared and keeps its values.
        auto enemy = std::make_shared<DefenceEnemy>(*level().defWaves.at(0).defEnemy);
        enemy->moveSpeed = moveSpeed;
        if (health > 0) {
            enemy->enemyActor = std::make_shared<Actor>(*enemy->enemyActor);
            enemy->enemyActor->health = enemy->enemyActor->maxHealth = health;
        }
        // Replaces the whole wave list with a single wave, so the first wave's enemy has to be
        // copied above before this assignment drops it. For three enemies the second value is 6.
        level().defWaves = {DefenceWave{0, 2.f * static_cast<float>(count), enemy, count}};
    }
    Actor& TeamHero(size_t i) { return *map().currHeroes.at(i); }
    // Taps the slot and the hero's choice button, then waits for the figure.
    Player* Place(size_t teamIndex, int tile) {
        map().GetDefenceTileButtonByID(tile)->TileClicked();
        map().heroChoiceButtons.at(teamIndex)->HeroChosen();
        // The price is paid as soon as the choice is made, but the figure appears only later, so
        // the hero cannot be used as a tower before this wait.
        run.RunSeconds(0.6);
        // Without a figure, as after a refused purchase, the result is null, which is why callers
        // assert on it before using it. The pointer is not owned by the caller; the hero's
        // defPlayerObject holds the figure.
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
    // Read before the purchase, so the checks below measure what was spent and do not depend on
    // the level's starting coins.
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
    // A tap on a taken slot leads to the upgrade menu, so the slot is selected by hand and the
    // spawn called directly to reach the refusal. Level 0 below means that the hero was not
    // placed.
    map().SpawnHeroButtons(1);
    EXPECT_EQ(TeamHero(1).def_level, 0);
    EXPECT_EQ(map().defCoins, coins - 80);
    // Too few coins: nothing spent.
    map().defCoins = 10;
    map().currSelectedTile = 46;
    // Slot 46 is still free, so only the purse can refuse here.
    map().heroChoiceButtons[1]->HeroChosen();
    EXPECT_EQ(TeamHero(1).def_level, 0);
    EXPECT_EQ(map().defCoins, 10);
    // The placed hero's slot opens its upgrade menu, with its range around it.
    slot.TileClicked();
    EXPECT_TRUE(map().upgradeMenu->shownSelf());
    EXPECT_TRUE(map().distanceBox->shownSelf());
    // The guide calls it the red square: its outline is red.
    const Sprite& box = map().distanceBox->GetComponent<SpriteRenderer>()->sprite;
    ASSERT_TRUE(box);
    // Reads the pixel at the sprite's own corner within its picture, where the outline runs. Red
    // is the top byte and green the one below it: 200 against 90 passes, since 200 > 180, while
    // 200 against 100 fails.
    const uint32_t corner = box.picture->At(box.x, box.y);
    EXPECT_GT(corner >> 24, 2 * ((corner >> 16) & 0xff)) << std::hex << corner;
}

TEST_F(DefenceTowerTest, UpgradesCostMoreEachTimeAndGrowTheRange) {
    run.Open(0, 0);
    Actor& archer = TeamHero(1);
    ASSERT_EQ(archer.classType, Actor::ClassType::Ranged);
    map().defCoins = 1000;
    Place(1, slotByTheRoad);
    const float agility = archer.agility.x;
    // The order of the pairs matters, as each pass upgrades the same archer once more: level 1 to
    // 2 for 166 coins, then 2 to 3 for 232. The coins are read anew in each pass so that each
    // price is measured alone.
    for (auto [price, range] : {std::pair{166, 80}, {232, 96}}) {
        const int coins = map().defCoins;
        map().OpenUpgradeMenu(archer.id, slotByTheRoad);
        map().OnUpgradeHeroButton();
        EXPECT_EQ(coins - map().defCoins, price);
        EXPECT_EQ(archer.GetDefenceDistanceOnLevel(), range);
    }
    // The change is the total over both upgrades: 0.4 less for attackType 1, none for another
    // type.
    EXPECT_NEAR(archer.agility.x, agility - (archer.attackType == 1 ? 0.4f : 0.f), 1e-4f);
    map().defCoins = 10;
    map().OpenUpgradeMenu(archer.id, slotByTheRoad);
    map().OnUpgradeHeroButton();
    EXPECT_EQ(archer.def_level, 3);
    EXPECT_EQ(map().defCoins, 10);
}

TEST_F(DefenceTowerTest, AMeleeTowerHoldsUpOneEnemyAndFightsIt) {
    // The large health keeps the enemies alive through the 8 seconds, so the number held cannot
    // drop because one was killed.
    Wave(3, 0.5f, 100000);
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    run.Start();
    run.RunSeconds(8.0);
    int held = 0;
    // The condition adds 1 for an enemy that is fighting this very knight and 0 otherwise; an
    // enemy that merely walks past does not count.
    for (DefenceEnemy* enemy : run.Enemies()) held += enemy->isAttackingHero && enemy->playerTarget.get() == knight;
    EXPECT_EQ(held, 1);
    EXPECT_EQ(knight->meleeList.size(), 1u);
    EXPECT_TRUE(knight->hasTarget);
    ASSERT_FALSE(run.Enemies().empty());
}

TEST_F(DefenceTowerTest, ATowerAttacksOnceACooldownThatItsAgilityShortens) {
    // Attacks are counted below by the health they take, so the enemy needs enough of it to
    // outlast hundreds of hits, and the hero's accuracy is raised so that misses do not hide
    // attacks.
    Wave(1, 1.f, 1000000);
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    Actor& hero = TeamHero(0);
    hero.accuracy = {1000.f, 1000.f};
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty(); }, 2.0));
    // The enemy stands still in the tower's reach.
    DefenceEnemy& target = *run.Enemies().front();
    // With its routines stopped the enemy no longer walks, so it stays where the next line puts
    // it, right on the tower, and the hit count depends on the cooldown alone.
    target.StopAllRoutines();
    target.object().SetPosition(knight->object().position());
    ASSERT_TRUE(run.RunUntil([&] { return knight->hasTarget; }, 1.0));
    struct Case { float agility; int attacksIn6s; };
    // Over 6 seconds, 8 attacks mean one every 0.75 s, 12 mean one every 0.5 s, and 360 mean one
    // on every frame, the most this count can show.
    for (auto [agility, attacks] : {Case{1.2f, 8}, Case{1.5f, 12}, Case{2.f, 360}}) {
        hero.agility.x = agility;
        run.RunSeconds(1.0);  // the cooldown under way ends
        int hits = 0, last = target.enemyActor->def_health;
        for (int f = 0; f < 360; ++f) {
            run.Frame();
            // Several hits within one frame would count as one, because health is compared once a
            // frame.
            if (target.enemyActor->def_health != last) ++hits;
            last = target.enemyActor->def_health;
        }
        // One attack either way is allowed, since the counting may begin at any point of a
        // cooldown.
        EXPECT_NEAR(hits, attacks, 1) << agility;
    }
}

TEST_F(DefenceTowerTest, AFaintedHeroIsLetGoAndComesBackAtHalfHealth) {
    Wave(3, 1.f, 100000);
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    Actor& hero = TeamHero(0);
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty() && run.Enemies().front()->isAttackingHero; }, 20.0));
    DefenceEnemy& enemy = *run.Enemies().front();
    // With the health already at 0, the hit below brings on the faint whatever damage it deals.
    hero.def_health = 0;
    knight->TakeDefDamage(5, enemy.uniqueId);
    EXPECT_TRUE(knight->IsFainted());
    knight->TakeDefDamage(5, enemy.uniqueId);  // a second hit while fainted starts no second faint
    run.RunSeconds(1.0);
    EXPECT_FALSE(enemy.isAttackingHero);  // it walks on from a fainted hero
    // Together with the second above this makes 10.5 s, just past the 10 s that a faint lasts.
    run.RunSeconds(9.5);
    EXPECT_FALSE(knight->IsFainted());
    EXPECT_EQ(hero.def_health, hero.maxHealth / 2);
}

TEST_F(DefenceTowerTest, PoisonThatEmptiesTheHealthFaintsTheHero) {
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    Actor& hero = TeamHero(0);
    hero.maxHealth = 100;
    // The match is not started, so no enemy can touch this health and the changes below come from
    // the poison alone.
    hero.def_health = 5;  // one tick of 5 empties it
    knight->PoisonPlayer();
    run.RunSeconds(3.1);
    EXPECT_EQ(hero.def_health, 0);
    EXPECT_TRUE(knight->IsFainted());
    EXPECT_FALSE(knight->poisonCo.IsRunning());
    // A renewed poisoning during a poison only starts the count again.
    run.RunSeconds(10.0);
    // The 10 s before this let the faint run out, so the second poisoning starts on a hero who is
    // up again.
    hero.def_health = 100;
    knight->PoisonPlayer();
    run.RunSeconds(4.0);
    knight->PoisonPlayer();
    run.RunSeconds(6.1);
    // Three ticks in all. A single poisoning takes two and would leave 90; two separate ones side
    // by side would take four and leave 80.
    EXPECT_EQ(hero.def_health, 100 - 3 * 5);
}

TEST_F(DefenceTowerTest, StaleIdsAreDroppedAndAGoneEnemyIsNoTarget) {
    Wave(2, 0.5f, 100000);
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    // The list holds ids rather than pointers, so an entry can outlive its enemy and has to be
    // looked up before use.
    knight->targetList = {9999, 9998};  // enemies that no longer exist
    knight->CheckForOtherTargets();
    EXPECT_TRUE(knight->targetList.empty());
    EXPECT_FALSE(knight->hasTarget);
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty(); }, 5.0));
    DefenceEnemy& dying = *run.Enemies().front();
    // 1 << 30 is over a billion, far above the health of 100000, so the blow kills. No frame runs
    // before the contact below, which therefore arrives from an enemy that is already dead.
    dying.TakeDamage(1 << 30, true, 0);
    knight->OnContactEnter(dying.object());
    EXPECT_TRUE(knight->targetList.empty());
}

TEST_F(DefenceTowerTest, AnExplodingShotBurstsOnEveryEnemyInItOnce) {
    Wave(3, 1000.f, 100000);
    run.Open(0, 0);
    map().defCoins = 1000;
    Player* mage = Place(2, slotByTheRoad);
    ASSERT_NE(mage, nullptr);
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return run.Enemies().size() == 3; }, 10.0));
    const Vec3 spot = mage->object().position();
    for (DefenceEnemy* enemy : run.Enemies()) {
        enemy->StopAllRoutines();
        enemy->object().SetPosition({spot.x - 16.f, spot.y, 0.f});
    }
    // The shot at the first one hits it at 40 %, and its burst hurts all three once.
    std::vector<int> before;
    for (DefenceEnemy* enemy : run.Enemies()) before.push_back(enemy->enemyActor->def_health);
    // Waits on the third enemy because the shot is aimed at the first: a loss here can only come
    // from the burst.
    ASSERT_TRUE(run.RunUntil([&] { return run.Enemies()[2]->enemyActor->def_health < before[2]; }, 5.0));
    mage->currDefActor->agility.x = -100.f;  // no second shot
    run.RunSeconds(1.0);
    const int burstHit = before[2] - run.Enemies()[2]->enemyActor->def_health;
    EXPECT_GT(burstHit, 0);
    // The first enemy is left out of the comparison, since it takes the shot's own damage on top
    // of the burst.
    EXPECT_EQ(before[1] - run.Enemies()[1]->enemyActor->def_health, burstHit);
}

TEST_F(DefenceTowerTest, AShooterAimsAtTheNearestRangedHeroWithinReachAndSparesTheFainted) {
    Wave(1, 1000.f, 100000);
    run.Open(0, 0);
    map().defCoins = 1000;
    Player* knight = Place(0, slotByTheRoad);
    Player* archer = Place(1, 46);
    ASSERT_TRUE(knight && archer);
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty(); }, 2.0));
    DefenceEnemy& shooter = *run.Enemies().front();
    shooter.StopAllRoutines();
    const Vec3 k = knight->object().position(), a = archer->object().position();
    // Beside the knight: the archer counts only when it too is within reach.
    shooter.object().SetPosition({k.x - 30.f, k.y, 0.f});
    // Which hero is expected depends on how far apart the two slots lie. With the archer closer
    // than 100 she is chosen although the knight stands only 30 away; otherwise the knight is.
    const float toArcher = std::hypot(a.x - (k.x - 30.f), a.y - k.y);
    EXPECT_EQ(map().GetClosestRangedHero(shooter), toArcher < 100.f ? archer->currDefActor.get() : knight->currDefActor.get());
    shooter.object().SetPosition({a.x - 60.f, a.y, 0.f});
    EXPECT_EQ(map().GetClosestRangedHero(shooter), archer->currDefActor.get());
    shooter.object().SetPosition({a.x + 250.f, a.y + 250.f, 0.f});  // nobody within reach: the first placed
    EXPECT_EQ(map().GetClosestRangedHero(shooter), knight->currDefActor.get());
    // A shot flies to the hero and hurts it; a fainted hero draws no fire.
    shooter.object().SetPosition({a.x - 60.f, a.y, 0.f});
    shooter.enemyActor->accuracy = {1000.f, 1000.f};
    Actor& hero = *archer->currDefActor;
    const int health = hero.def_health;
    shooter.defSkill = std::make_shared<A_Defense>();
    shooter.defSkill->skillType = 0;
    shooter.CastEnemySkill();
    run.RunSeconds(0.5);
    EXPECT_LT(hero.def_health, health);
    hero.def_health = 0;
    knight->currDefActor->def_health = 0;
    // Both heroes are at 0 health now. A shot would be a new child of the container, and no frame
    // runs between the two counts, so nothing else can change the number.
    const size_t objects = map().mapContainer->childCount();
    shooter.CastEnemySkill();
    EXPECT_EQ(map().mapContainer->childCount(), objects);
}

TEST_F(DefenceTowerTest, AnUpgradedMeleeTowerHoldsUpOneEnemyMore) {
    Wave(3, 0.5f, 100000);
    run.Open(0, 0);
    map().defCoins = 1000;
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    map().OpenUpgradeMenu(TeamHero(0).id, slotByTheRoad);
    map().OnUpgradeHeroButton();
    // Confirms that the upgrade was paid for, as the number held follows the level: one enemy at
    // level 1, two of the three here.
    ASSERT_EQ(TeamHero(0).def_level, 2);
    run.Start();
    run.RunSeconds(8.0);
    int held = 0;
    for (DefenceEnemy* enemy : run.Enemies()) held += enemy->isAttackingHero && enemy->playerTarget.get() == knight;
    EXPECT_EQ(held, 2);
    EXPECT_EQ(knight->meleeList.size(), 2u);
}

TEST_F(DefenceTowerTest, ARestingHeroHealsATenthEveryHalfSecondUpToFullAndNotWhileFainted) {
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    Actor& hero = TeamHero(0);
    hero.maxHealth = 95;
    hero.def_health = 10;
    knight->SetMeleeToIdle();
    ASSERT_TRUE(knight->isMeleeActiveIdle);
    run.RunSeconds(0.45);
    EXPECT_EQ(hero.def_health, 10);
    run.RunSeconds(0.1);
    EXPECT_EQ(hero.def_health, 19);  // 95 / 10 = 9 a heal
    run.RunSeconds(0.5);
    EXPECT_EQ(hero.def_health, 28);
    // Seven more heals bring 28 to 91 and the eighth would reach 100, so it is cut to 95. That
    // takes 4 s, within the 5 given.
    run.RunSeconds(5.0);
    EXPECT_EQ(hero.def_health, 95);  // held to the maximum, and the healing is over
    EXPECT_FALSE(knight->healCo.IsRunning());
    // Back to fighting, then fainted: no rest.
    knight->SetMeleeToIdle();
    EXPECT_FALSE(knight->isMeleeActiveIdle);
    hero.def_health = 0;
    // The -1 stands where other calls pass an enemy's uniqueId, so this hit comes from no enemy on
    // the map.
    knight->TakeDefDamage(1, -1);
    knight->SetMeleeToIdle();
    EXPECT_FALSE(knight->isMeleeActiveIdle);
}

TEST_F(DefenceTowerTest, APoisonousEnemyPoisonsAboutOneHandToHandAttackInFive) {
    Wave(1, 0.25f, 10000000);
    auto poisoner = std::make_shared<DefenceEnemy>(*level().defWaves[0].defEnemy);
    poisoner->defSkill = std::make_shared<A_Defense>();
    poisoner->defSkill->skillType = 4;
    // The poisoner has to replace the wave's enemy before the match is opened, just as Wave has to
    // run before it.
    level().defWaves[0].defEnemy = poisoner;
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    Actor& hero = TeamHero(0);
    hero.maxHealth = hero.def_health = 1000000;
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty() && run.Enemies().front()->isAttackingHero; }, 30.0));
    // 150 s of fighting at an attack every 0.25 s: 600 attacks. Each poisoning sets the count to 2; taking it
    // down to 1 at once lets the next poisoning show, renewals included.
    int poisonings = 0;
    for (double t = 0.0; t < 150.0; t += DefenceRunner::frameSeconds) {
        run.Frame();
        // Refilled on every frame so that the hero does not faint, which would make the enemy let
        // go and cut the number of attacks.
        hero.def_health = hero.maxHealth;
        if (knight->poisonTime == 2) {
            ++poisonings;
            knight->poisonTime = 1;
        }
    }
    // The bounds below assume 600 attacks, so the fight must still be going on. One in five gives
    // 120, one in six 100 and one in four 150.
    ASSERT_TRUE(run.Enemies().front()->isAttackingHero);
    EXPECT_GT(poisonings, 100);  // one in six or fewer would be below
    EXPECT_LT(poisonings, 140);  // one in four or more would be above
}

TEST_F(DefenceTowerTest, AnArrowSparksAsItReachesItsEnemyAndTheShotIsHeard) {
    Wave(1, 1000.f, 100000);
    run.Open(0, 0);
    Player* archer = Place(1, slotByTheRoad);
    ASSERT_NE(archer, nullptr);
    ASSERT_EQ(archer->currDefActor->attackType, 1);
    Audio::Start(LUMINO_DATA_DIR "/sounds");
    PreferenceStore::Shared().SetInt("Sound", 1);
    run.Start();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Enemies().empty(); }, 2.0));
    DefenceEnemy& target = *run.Enemies().front();
    target.StopAllRoutines();
    const Vec3 at = archer->object().position();
    // Same height as the archer, 30 to the right, so the gap measured below needs only the x
    // distance.
    target.object().SetPosition({at.x + 30.f, at.y, 0.f});
    // The shot's spark starts only once it touches the enemy: never while it passes the archer's own range.
    bool sparkAtTheEnemy = false, sparkElsewhere = false;
    ASSERT_TRUE(run.RunUntil([&] {
        for (const SceneObject* child : map().skillParent->Children()) {
            const auto* shot = child->GetComponent<BasicProjectile>();
            if (!shot || child->IsDestroyed() || !shot->playAnim->enabled()) continue;
            const float gap = std::abs(child->position().x - target.object().position().x);
            (gap <= 6.f ? sparkAtTheEnemy : sparkElsewhere) = true;
        }
        return sparkAtTheEnemy;
    }, 3.0));
    EXPECT_FALSE(sparkElsewhere);
    const std::vector<std::string>& heard = Audio::effectsPlayed();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "bow"), heard.end());
    Audio::Stop();
}

namespace {
// Whether the effect over the figure shows, with a picture to show.
bool Showing(const Ref<SceneObject>& effect) {
    // A missing effect, a hidden one, one without a renderer and one with an empty sprite all
    // count as not showing.
    if (!effect || !effect->shownInScene()) return false;
    const auto* look = effect->GetComponent<SpriteRenderer>();
    return look && look->sprite;
}
}  // namespace

TEST_F(DefenceTowerTest, AFaintedOrPoisonedHeroShowsItsEffectUntilItEnds) {
    struct Case {
        const char* effect;
        // A pointer to member lets one loop read a different effect of the same Player in each
        // case.
        Ref<SceneObject> Player::*anim;
        void (*start)(Player&, Actor&);
        double lasts;  // seconds until the effect is over
    };
    const Case cases[] = {
        {"fainted", &Player::dizzyAnim,
         [](Player& tower, Actor& hero) {
             hero.def_health = 0;
             tower.TakeDefDamage(5, -1);
         },
         10.0},
        {"poisoned", &Player::poisonAnim, [](Player& tower, Actor&) { tower.PoisonPlayer(); }, 6.0},
    };
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    run.Frame();
    for (const Case& c : cases) {
        const Ref<SceneObject>& effect = knight->*c.anim;
        EXPECT_FALSE(Showing(effect)) << c.effect;
        c.start(*knight, TeamHero(0));
        // Looks half a second before the end and half a second after it: 9.5 s and 10.5 s for the
        // faint, 5.5 s and 6.5 s for the poison.
        run.RunSeconds(c.lasts - 0.5);
        EXPECT_TRUE(Showing(effect)) << c.effect;
        run.RunSeconds(1.0);
        EXPECT_FALSE(Showing(effect)) << c.effect;
        // A hero comes back from a faint at half health, so it is refilled to start the next case
        // from full.
        TeamHero(0).def_health = TeamHero(0).maxHealth;
    }
}

TEST_F(DefenceTowerTest, TheSkillReadyMarkShowsFromFullSkillPointsUntilTheSkillIsCast) {
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    run.Frame();
    // The list is given its 20 entries first, because the next line writes to index 4.
    TeamHero(0).skillTree.nodePoints.assign(20, Vec3{});
    TeamHero(0).skillTree.nodePoints[4].x = 1.f;
    // Starting at 1 leaves the hero one point short: if 5 were needed, 4 would be added here and
    // the fifth below.
    for (int point = 1; point < map().skillPointsNeeded; ++point) knight->AddSkillPoint();
    EXPECT_FALSE(Showing(knight->magicReadyAnim));
    knight->AddSkillPoint();
    run.Frame();
    EXPECT_TRUE(Showing(knight->magicReadyAnim));
    knight->SkillUsed();
    EXPECT_FALSE(Showing(knight->magicReadyAnim));
}

TEST_F(DefenceTowerTest, AHitHeroFlashesTheSlashOnceAtTheHighAnimationLevelOnly) {
    run.Open(0, 0);
    Player* knight = Place(0, slotByTheRoad);
    ASSERT_NE(knight, nullptr);
    run.Frame();
    SettingsMenu& settings = *sl().cw->settingsMenu->GetComponent<SettingsMenu>();
    for (bool high : {true, false}) {
        // The button flips the setting, so it is pressed only when the current level differs from
        // the wanted one; the test then works from either starting state.
        if (high != sl().graphicsOn) settings.GraphicsButton();  // the player's animation level switch
        knight->TakeDefDamage(1, -1);
        run.Frame();
        EXPECT_EQ(Showing(knight->takeDmgAnim), high) << high;
        if (high) {
            EXPECT_EQ(knight->takeDmgAnim->GetComponent<SpriteRenderer>()->sprite.name, "defm_slash#0");
        }
        run.RunSeconds(0.5);
        EXPECT_FALSE(Showing(knight->takeDmgAnim)) << "the slash plays once: " << high;
    }
}
