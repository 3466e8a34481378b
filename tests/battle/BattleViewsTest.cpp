/*
 * Checks what the battle window shows: backdrop, bars, cooldowns, turn queue, damage texts,
 * monster animations and music. Simple views are set directly and read back at once. Tests that
 * need actors in their slots go through Fight, which opens the window and starts a battle.
 * Animations are started as routines and move only while RunFrames or RunSeconds passes time, so
 * the order of starting, running and checking matters.
 */
#include <gtest/gtest.h>

#include "battle/BattleWindow.h"
#include "battle/AnimComplete.h"
#include "battle/DamageAnims.h"
#include "battle/QueuePrefab.h"
#include "core/A_EnemyUniques.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/WindowManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Handler.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace {

// Gives access to the battle window and its backdrop, and builds small battles led by hero 0.
class BattleViewsTest : public GameTest {
protected:
    BattleWindow& bw() { return static_cast<BattleWindow&>(window(Windows::BattleWindow)); }
    BattleBackGrounds& bb() { return *bw().bb; }

    // A battle of the knight against monster copies, the window open.
    void Fight(BattleWindow::ActorList monsters) {
        // The window is opened before the battle starts, because StartBattle fills its views.
        manager().Open(WindowIndex(Windows::BattleWindow), false);
        bw().StartBattle({sl().heroActors[0]}, std::move(monsters), 0, {}, true);
    }
    // Each call gives a separate actor, so a test can make one a boss, a hero or dead without
    // touching another made from the same list entry.
    std::shared_ptr<Actor> Monster(size_t k = 0) { return sl().storyMonsterList[k]->GetLeveledMonsterClone(false); }
};

}  // namespace

TEST_F(BattleViewsTest, BackdropFollowsTheTimeTheGroundAndTheScenery) {
    // The sky picture depends on the hour: 8 o'clock gives number 2 and, further down, 12 o'clock
    // gives number 3. A fixed calendar keeps the names independent of when the test runs.
    SetCalendar(DateTime::FromParts(2026, 1, 5, 8, 0, 0));
    bb().SetUpBattleDeco(BattleBackGrounds::Snow, {BattleBackGrounds::Clouds});
    EXPECT_EQ(bb().bSky->sprite.name, "battle_sky#2");
    EXPECT_EQ(bb().bLand->sprite.name, "battle_land#0");
    EXPECT_EQ(bb().bLand->color, (Color{0.75f, 0.98f, 1.f, 1.f}));
    EXPECT_TRUE(bb().bSkyDeco->object().shownSelf());
    EXPECT_FALSE(bb().bMidTrees->object().shownSelf());

    // Trees: one of n + 1 equal outcomes shows none.
    const int n = static_cast<int>(bb().midTreeSprites.size());
    // Draws 0 to n - 1 each pick a picture and draw n picks none, so the loop runs up to and
    // including n.
    for (int draw = 0; draw <= n; ++draw) {
        // Trees shown by the previous draw would otherwise still be visible when the last draw
        // should show none.
        bb().ResetDeco();
        Random::Shared().Script({static_cast<float>(draw)});
        bb().SetDecoType(BattleBackGrounds::Trees);
        EXPECT_EQ(bb().bMidTrees->object().shownSelf(), draw < n) << draw;
    }

    // The dark forest tints the sky black; a cave then changes the picture, not the tint.
    SetCalendar(DateTime::FromParts(2026, 1, 5, 12, 0, 0));
    bb().SetUpBattleDeco(BattleBackGrounds::DarkForest, {BattleBackGrounds::Cave});
    EXPECT_EQ(bb().bSky->sprite.name, "battle_sky#3");
    EXPECT_EQ(bb().bSky->color, Color::Black());
    EXPECT_EQ(bb().bLand->sprite.name, "battle_land#3");
    EXPECT_TRUE(bb().bTopDeco->object().shownSelf());
    const Color before = bb().bLand->color;
    bb().SetLandType(9);  // no such ground: it stays
    EXPECT_EQ(bb().bLand->color, before);

    // An empty middle list skips the band, even for the forest that always shows trees.
    bb().midTreeSprites.clear();
    // With no tree pictures left there is nothing to choose from, yet the top decoration of the
    // same forest must still appear.
    bb().ResetDeco();
    bb().SetDecoType(BattleBackGrounds::ForestDeco);
    EXPECT_FALSE(bb().bMidTrees->object().shownSelf());
    EXPECT_TRUE(bb().bTopDeco->object().shownSelf());
}

TEST_F(BattleViewsTest, HealthBarsAreTheRedBarsTheGuideSpeaksOf) {
    // Red here means that the red part is more than twice the green and more than twice the blue,
    // so the exact shade may change without breaking the test.
    auto red = [](const SceneObject& bar) {
        const Color c = bar.GetComponent<Image>()->color;
        return c.r > 2 * c.g && c.r > 2 * c.b;
    };
    for (const auto& bar : bw().healthBars) EXPECT_TRUE(red(*bar)) << bar->name;
    for (const auto& monster : bw().enemyScripts) EXPECT_TRUE(red(*monster->healthBar)) << monster->object().name;
    for (const auto& bar : bw().magicBars) EXPECT_GT(bar->GetComponent<Image>()->color.b, 0.8f) << "blue";
}

// The height is counter divided by length, held between 0 and 1: 2 of 4 gives 0.5, and 9 of 4
// would be 2.25 but gives 1. A length of zero or less counts as full.
TEST_F(BattleViewsTest, CooldownFillIsHeldBetweenEmptyAndFull) {
    SkillButton& button = *bw().skillButtons[0];
    auto ability = std::make_shared<A_EnemyUniques>();
    struct Case { float counter, length, height; bool shown; };
    for (auto c : {Case{2.f, 4.f, 0.5f, true}, Case{4.f, 4.f, 1.f, true}, Case{0.f, 4.f, 0.f, false},
                   Case{3.f, 0.f, 1.f, true},    // no length: full, never a division by zero
                   Case{2.f, -1.f, 1.f, true}, Case{9.f, 4.f, 1.f, true}}) {
        // x is the counter and y the full length.
        ability->CoolDown = {c.counter, c.length};
        button.UpdateCoolDownImage(*ability);
        const Vec3 scale = button.backImage->object().localScale();
        EXPECT_FLOAT_EQ(scale.y, c.height) << c.counter << "/" << c.length;
        // An empty fill is also collapsed to zero width; otherwise the width is 1, whatever the
        // height.
        EXPECT_EQ(scale.x, c.shown ? 1.f : 0.f);
    }
}

TEST_F(BattleViewsTest, QueueStripShowsTheFirstEntriesWithMonsterLetters) {
    BattleWindow::ActorList queue;
    for (int i = 0; i < 8; ++i) {
        auto actor = Monster();
        // Positions repeat 0, 1, 2, so entry 0 stands in position 0 and shows M, while entry 2
        // stands in position 2 and shows R.
        actor->battleIndex = i % 3;
        queue.push_back(actor);
    }
    // A hero in the queue has no position letter, so entry 1 must hide its text.
    queue[1]->isHero = true;
    bw().queueMenu->UpdateActorQ(queue);
    const auto& entries = bw().queueMenu->qPrefabs;
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_TRUE(entries[i]->object().shownSelf()) << i;
    EXPECT_EQ(entries[0]->posText->text, "M");
    EXPECT_EQ(entries[2]->posText->text, "R");
    EXPECT_FALSE(entries[1]->posText->object().shownSelf());
    // After the queue shrinks, the entries beyond its end must hide and not keep their old actors.
    queue.resize(2);
    bw().queueMenu->UpdateActorQ(queue);
    EXPECT_TRUE(entries[1]->object().shownSelf());
    EXPECT_FALSE(entries[2]->object().shownSelf());
}

// A physical hit is red and any other hit cyan. A critical hit uses size 20 instead of 14. A miss
// overrides both: it is white and keeps size 14 even when marked critical.
TEST_F(BattleViewsTest, DamageTextsPopInTheirColoursAndVanish) {
    Fight({Monster()});
    DamageText& text = *bw().enemyDmgTexts[0];
    auto monster = bw().enemyList[0];
    struct Case { bool physical, miss, critical; const char* shown; Color color; int size; };
    for (auto c : {Case{true, false, true, "12", {1.f, 0.f, 0.f, 1.f}, 20}, Case{false, false, false, "7", {0.f, 1.f, 1.f, 1.f}, 14},
                   Case{true, true, true, "MISS", Color::White(), 14}}) {
        // The number is read back from the expected text; a miss passes 0 and shows its word
        // instead.
        bw().SummonDamageText(*monster, c.miss ? 0 : std::atoi(c.shown), c.physical, c.miss, c.critical);
        EXPECT_TRUE(text.object().shownSelf());
        EXPECT_EQ(text.text->text, c.shown);
        EXPECT_EQ(text.text->color, c.color);
        EXPECT_EQ(text.text->fontSize, c.size);
        RunSeconds(1.0);
        EXPECT_FALSE(text.object().shownSelf());
    }
    // The miss in the last row left the text white, which is the colour that must remain.
    bw().StartRoutine(text.SummonDamageText("5", false, 7));  // an unknown code keeps the last colour
    EXPECT_EQ(text.text->color, Color::White());
}

TEST_F(BattleViewsTest, ALungeEndsWhereTheMonsterStoodAtSetUp) {
    Fight({Monster()});
    EnemyBW& view = *bw().enemyScripts[0];
    const Vec3 start = view.avatar->object().position();
    bw().StartRoutine(view.MoveToAttack());
    RunFrames(9);  // 0.7 down a step, a step a frame
    // The 7 units checked here are ten steps of 0.7, one more than the nine frames run.
    EXPECT_NEAR(view.avatar->object().position().y, start.y - 7.f, 0.01f);
    RunSeconds(1.0);
    EXPECT_NEAR(view.avatar->object().position().y, start.y, 0.01f);
    EXPECT_NEAR(view.avatar->object().position().x, start.x, 0.01f);
}

// Death hides the holder around the monster's view, so bringing it back has to undo several
// things: show the holder and health bar, restore the picture's opacity and position, and refill
// the health.
TEST_F(BattleViewsTest, AFallenMonsterBroughtBackIsSeenAgainAtFullHealth) {
    Fight({Monster(), Monster()});
    EnemyBW& view = *bw().enemyScripts[1];
    bw().enemyList[1]->health = 0;
    bw().StartRoutine(view.DeathAnimation(&bw()));
    RunSeconds(1.0);
    SceneObject& holder = *view.object().parent();
    // The test stops here if the monster never disappeared, since seeing it again would then prove
    // nothing.
    ASSERT_FALSE(holder.shownSelf());
    // The last living monster's unique of id 0 brings the other back.
    auto unique = std::make_shared<A_EnemyUniques>();
    unique->abilityType = 2;
    unique->uniqueID = 0;
    bw().enemyList[0]->abilities = {unique};
    // OnMonsterAbility acts for currMonster. It returns true when an ability was used and false
    // when the monster should attack instead.
    bw().currMonster = bw().enemyList[0];
    EXPECT_TRUE(bw().OnMonsterAbility());
    EXPECT_TRUE(holder.shownSelf());
    EXPECT_TRUE(view.healthBar->shownSelf());
    // The monster fades in over time, so its opacity is checked only after a second.
    RunSeconds(1.0);
    EXPECT_GE(view.avatar->color.a, 1.f);
    EXPECT_EQ(bw().enemyList[1]->health, bw().enemyList[1]->maxHealth);
    EXPECT_NEAR(view.avatar->object().position().y, view.startPos.y, 0.01f);
    // With two monsters alive the unique does nothing and the monster attacks.
    EXPECT_FALSE(bw().OnMonsterAbility());
}

TEST_F(BattleViewsTest, MonstersBreatheOnlyWithDecorationsOnAndBossesStayLarge) {
    auto boss = Monster();
    boss->isBoss = true;
    Fight({boss});
    SceneObject& picture = bw().enemyImage[0]->object();
    EXPECT_EQ(picture.localScale().y, 2.f);
    RunFrames(30);
    // Breathing scales the width around the boss's base size of 2, so both limits are doubled. The
    // small margins allow for a step that goes slightly past a limit.
    EXPECT_GT(picture.localScale().x, 2.f * EnemyBW::breathLow - 0.01f);
    EXPECT_LE(picture.localScale().x, 2.f * (EnemyBW::breathHigh + 0.005f));
    // This value turns decorations off. The width is read straight afterwards and must not change
    // over the next ten frames, wherever in a breath it stopped.
    PreferenceStore::Shared().SetInt("Graphics", 1);
    const float width = picture.localScale().x;
    RunFrames(10);
    EXPECT_EQ(picture.localScale().x, width);
}

TEST_F(BattleViewsTest, AnimationsEndByName) {
    SceneObject& effect = root().CreateChild("Effect");
    effect.AddComponent<AnimComplete>();
    RunFrames(1);
    EXPECT_TRUE(NamedHandlers::Call(effect, "AnimComplete::AnimationCompleteSetInactive"));
    EXPECT_FALSE(effect.shownSelf());
    // The Ref turns empty when the object is destroyed, so the deletion can be checked. The plain
    // reference effect must not be used after the next frame.
    Ref<SceneObject> gone = &effect;
    EXPECT_TRUE(NamedHandlers::Call(effect, "AnimComplete::AnimationComplete"));
    RunFrames(1);
    EXPECT_FALSE(gone);
    DamageAnims anims;
    anims.slashAnim = {"fx_slash#0", "fx_slash#1"};
    EXPECT_EQ(anims.GetDmgAnim(0).size(), 2u);
    // A kind with no pictures set gives an empty list.
    EXPECT_TRUE(anims.GetDmgAnim(1).empty());
}

TEST_F(BattleViewsTest, CopiesOfAMonsterShareOneCooldown) {
    auto ability = std::make_shared<A_EnemyUniques>();  // a kind that changes nothing by itself
    ability->abilityType = 0;
    ability->CoolDown = {0.f, 3.f};
    auto first = Monster(), second = Monster();
    // Both monsters hold the same ability object, so its counter moves on every turn, whichever of
    // the two is acting.
    first->abilities = second->abilities = {ability};
    Fight({first, second});
    EXPECT_EQ(ability->CoolDown.x, 3.f);  // the set-up makes it ready
    std::string used;
    for (int turn = 0; turn < 7; ++turn) {
        bw().currMonster = turn % 2 ? second : first;
        bw().currMonster->ReduceAbilityCoolDowns();
        used += bw().OnMonsterAbility() ? "A" : "-";
    }
    // The ability starts ready and is used on turn 0. Three reductions later, on turn 3, it is
    // ready again for the second monster, and on turn 6 for the first. With separate counters the
    // second monster could have used it on turn 1.
    EXPECT_EQ(used, "A--A--A");
}

TEST_F(BattleViewsTest, ASmallerPartyLeavesTheOtherHeroSlotsEmpty) {
    manager().Open(WindowIndex(Windows::BattleWindow), false);
    // The first battle fills hero slot 1, so the second one has to clear it. Slot 2 was never
    // filled and must be empty as well.
    bw().StartBattle({sl().heroActors[0], sl().heroActors[1]}, {Monster()}, 0, {}, true);
    bw().StartBattle({sl().heroActors[0]}, {Monster()}, 0, {}, true);
    EXPECT_TRUE(bw().playerScripts[0]->avatar->object().shownSelf());
    for (size_t k : {1u, 2u}) {
        EXPECT_FALSE(bw().playerScripts[k]->avatar->object().shownSelf()) << k;
        EXPECT_FALSE(bw().weaponImages[k]->object().shownSelf()) << k;
        EXPECT_FALSE(bw().statBars[k]->shownSelf()) << k;
        // The single monster takes slot 0, so the holders of the other two monster slots are
        // hidden.
        EXPECT_FALSE(bw().enemyImage[k]->object().parent()->shownSelf()) << k;
    }
}

TEST_F(BattleViewsTest, BattlesPlayTheBattleMusicAndBossesShowTwiceAsLarge) {
    PreferenceStore::Shared().SetInt("Sound", 1);
    auto boss = Monster();
    boss->isBoss = true;
    struct Case { bool bossBattle; int song; };
    // Ordinary and boss battles have different song numbers, 4 and 5, but both lead to track 1.
    for (auto [bossBattle, song] : {Case{false, 4}, Case{true, 5}}) {
        Fight({bossBattle ? boss : Monster(), Monster()});
        RunSeconds(1.0);
        EXPECT_EQ(helpers().currSong, song);
        EXPECT_EQ(helpers().musics.at(static_cast<size_t>(song)), 1) << "the battle track";
        EXPECT_EQ(bw().enemyImage[0]->object().localScale().y, bossBattle ? 2.f : 1.f);
        // The second monster keeps its normal size beside a boss: the doubling belongs to the
        // boss, not to the battle.
        EXPECT_EQ(bw().enemyImage[1]->object().localScale().y, 1.f);
    }
}
