/*
 * Runs the scale, turn, move and fade routines of Helpers frame by frame on a single scene object,
 * and checks the plain functions for bars, colours, list parsing, grid indexes and screen size. A
 * routine is started through the runner and does its first step right then, before any frame has
 * run. The cases then advance frames or seconds and read the object's transform. Loops that wait
 * for a routine have a frame limit, so one that never ends fails its case instead of hanging.
 */
#include <limits>
#include <vector>

#include "core/Helpers.h"
#include "core/ListText.h"
#include "core/PosUtil.h"
#include "defence/DefenceMap.h"
#include "platform/Device.h"
#include "support/EngineTest.h"

namespace {
// Starts the helper's routines, as any component of the game would.
class Runner : public Component {};

// Both references point to objects in the scene under root(). Once a case destroys the item, the
// reference must not be used again.
class HelpersTest : public EngineTest {
protected:
    HelpersTest() : runner(root().CreateChild("Runner").AddComponent<Runner>()), item(root().CreateChild("Item")) {}

    // Runs frames until the routine has ended, writing down the width scale after its start and each frame.
    std::vector<float> WidthsUntilEnd(const RoutineHandle& routine, double frameSeconds = 1.0 / 60.0) {
        // The first entry already includes the step made at the start, so callers pass the width
        // from before the start to Steps.
        std::vector<float> widths{item.localScale().x};
        for (int frame = 0; routine.IsRunning() && frame < 1000; ++frame) {
            RunFrames(1, frameSeconds);
            widths.push_back(item.localScale().x);
        }
        return widths;
    }
    // How many times the width grew and shrank along a run.
    static std::pair<int, int> Steps(const std::vector<float>& widths, float before) {
        // Comparing neighbours counts single steps; the small tolerance keeps rounding noise from
        // counting as one.
        int grew = 0, shrank = 0;
        for (float w : widths) {
            grew += w > before + 1e-6f;
            shrank += w < before - 1e-6f;
            before = w;
        }
        return {grew, shrank};
    }

    Runner& runner;
    SceneObject& item;
};
}  // namespace

// Five steps of 0.1 take the width from 1 to 1.5, and five more bring it down. The exact
// comparison at the end demands the original scale, not a sum with rounding left in it.
TEST_F(HelpersTest, BloatGrowsFiveStepsShrinksFiveStepsAndPutsTheScaleBack) {
    item.SetLocalScale({1.f, 1.f, 1.f});
    auto routine = runner.StartRoutine(Helpers::BloatObject(&item, 0.1f, 1.f));
    const auto widths = WidthsUntilEnd(routine);
    EXPECT_EQ(Steps(widths, 1.f), (std::pair<int, int>{5, 5}));
    EXPECT_FLOAT_EQ(*std::max_element(widths.begin(), widths.end()), 1.5f);
    EXPECT_EQ(item.localScale(), (Vec3{1.f, 1.f, 1.f}));
}

TEST_F(HelpersTest, GrowAndShrinkStepOncePerPhysicsStepUntilTheWidthIsReached) {
    item.SetLocalScale({1.f, 1.f, 1.f});
    auto grow = runner.StartRoutine(Helpers::GrowObject(&item, {2.f, 2.f, 1.f}, 0.25f));
    // Frames of 0.02 seconds keep pace with the physics steps, so each step shows up as a width of
    // its own. From 1 to 2 by 0.25 takes four steps; from 2 down to 1.5 takes two.
    EXPECT_EQ(Steps(WidthsUntilEnd(grow, 0.02), 1.f), (std::pair<int, int>{4, 0}));
    EXPECT_EQ(item.localScale(), (Vec3{2.f, 2.f, 1.f}));
    auto shrink = runner.StartRoutine(Helpers::ShrinkObject(&item, {1.5f, 1.5f, 1.f}, 0.25f));
    EXPECT_EQ(Steps(WidthsUntilEnd(shrink, 0.02), 2.f), (std::pair<int, int>{0, 2}));
    EXPECT_EQ(item.localScale(), (Vec3{1.5f, 1.5f, 1.f}));
}

TEST_F(HelpersTest, WobbleTakesAtMostSeventeenStepsThenTurnsBack) {
    item.SetLocalRotation(10.f);
    std::vector<float> turns;
    auto routine = runner.StartRoutine(Helpers::RotateObject(&item, 60.f, 100.f));
    for (int frame = 0; routine.IsRunning() && frame < 200; ++frame) {
        // Read before the frame runs, so the list holds the turn made at the start but nothing
        // from the frame that ends the routine.
        turns.push_back(item.localRotation());
        RunFrames(1);
    }
    int steps = 0;
    for (size_t i = 1; i < turns.size(); ++i) steps += turns[i] != turns[i - 1];
    EXPECT_EQ(steps + 1, 17);  // the first turn happens as it starts
    // The object returns to the 10 degrees it began with, not to zero.
    EXPECT_FLOAT_EQ(item.localRotation(), 10.f);
}

TEST_F(HelpersTest, MoveWaitsWhileTheDefenceMatchIsPausedAndStopsWhenTheObjectIsGone) {
    auto& map = root().CreateChild("DefenceMap").AddComponent<DefenceMap>();
    SceneObject& target = root().CreateChild("Target");
    target.SetPosition({10.f, 0.f, 5.f});
    // Paused before the start, so even the first step, which runs at once, must not move the
    // object.
    map.paused = true;
    auto routine = runner.StartRoutine(Helpers::MoveObjectCo(&item, &target, 1.f, &map));
    RunSeconds(0.5);
    EXPECT_EQ(item.position(), (Vec3{0.f, 0.f, 0.f}));
    map.paused = false;
    RunSeconds(0.1);
    EXPECT_GT(item.position().x, 0.f);
    // The target lies at depth 5, but the move leaves the object's own depth alone.
    EXPECT_EQ(item.position().z, 0.f);
    // The routine still holds this object when it goes, and has to end by itself without a missing
    // reference in the log.
    Destroy(&item);
    RunFrames(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(log.Contains("missing reference"));
}

TEST_F(HelpersTest, AnObjectRemovedWhileTheDefenceMatchIsPausedEndsItsMoveQuietly) {
    auto& map = root().CreateChild("DefenceMap").AddComponent<DefenceMap>();
    SceneObject& target = root().CreateChild("Target");
    target.SetPosition({10.f, 0.f, 0.f});
    auto routine = runner.StartRoutine(Helpers::MoveObjectCo(&item, &target, 1.f, &map));
    RunSeconds(0.1);
    // The routine is now waiting out the pause, so the object disappears during that wait. It has
    // to check the object again before using it; a check made only before the wait would miss
    // this.
    map.paused = true;
    RunFrames(2);
    Destroy(&item);
    RunFrames(2);
    map.paused = false;
    RunFrames(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(log.Contains("missing reference"));
}

TEST_F(HelpersTest, MoveTowardsAPositionArrivesAfterItsDuration) {
    // This overload takes a fixed position, and without a map there is no pause to wait for.
    auto routine = runner.StartRoutine(Helpers::MoveObjectCo(&item, Vec3{6.f, 3.f, 9.f}, 0.5f, nullptr));
    RunSeconds(0.25);
    // Half the duration covers half of the 6 units; the tolerance allows for movement in whole
    // frames.
    EXPECT_NEAR(item.position().x, 3.f, 0.2f);
    RunSeconds(0.3);
    EXPECT_FALSE(routine.IsRunning());
    // The depth of 9 is ignored here too, while width and height arrive exactly.
    EXPECT_EQ(item.position(), (Vec3{6.f, 3.f, 0.f}));
}

TEST_F(HelpersTest, FadeOutStepsUntilAlphaIsBelowZeroThenHides) {
    auto& image = item.AddComponent<Image>();
    // Five subtractions of 0.25 take alpha from 1 to -0.25. Reaching 0 exactly does not end the
    // fade, which is why the final alpha is negative.
    auto routine = runner.StartRoutine(Helpers::FadeOutObject(Ref<UiGraphic>(&image), 0.25f, true));
    int frames = 0;
    while (routine.IsRunning() && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 5);  // 1, 0.75, 0.5, 0.25, 0 are all still "0 or more"
    EXPECT_LT(image.color.a, 0.f);
    EXPECT_FALSE(item.shownSelf());
}

// A plain division would give infinity for 5 of 0 and not-a-number for 0 of 0, and either would
// spoil the scale. Both have to come out as an empty bar.
TEST_F(HelpersTest, BarsWithAMaximumOfZeroAreEmpty) {
    Actor actor;
    actor.health = 5;
    actor.maxHealth = 0;
    actor.magic = 3;
    actor.maxMagic = 0;
    Helpers::UpdateHPBar(item, actor);
    EXPECT_EQ(item.localScale(), (Vec3{0.f, 1.f, 1.f}));
    Helpers::UpdateMPBar(item, actor);
    EXPECT_EQ(item.localScale(), (Vec3{0.f, 1.f, 1.f}));
    // A height other than 1 shows that this function changes the width alone.
    item.SetLocalScale({1.f, 0.4f, 1.f});
    Helpers::UpdateAnyBarHorizontal(item, 0.f, 0.f);
    EXPECT_EQ(item.localScale(), (Vec3{0.f, 0.4f, 1.f}));
    Helpers::UpdateAnyBarHorizontal(item, 3.f, 0.f);
    EXPECT_EQ(item.localScale().x, 0.f);
    auto actorCopy = std::make_shared<Actor>(actor);
    item.SetLocalScale({1.f, 1.f, 1.f});
    auto routine = runner.StartRoutine(Helpers::UpdateHPBarLerp(&item, actorCopy, 0.2f));
    RunSeconds(0.3);
    EXPECT_FALSE(routine.IsRunning());
    // The gradual version finishes with depth 0, whereas the direct update above leaves depth at
    // 1.
    EXPECT_EQ(item.localScale(), (Vec3{0.f, 1.f, 0.f}));
}

TEST_F(HelpersTest, BarsShowTheirShare) {
    Actor actor;
    actor.level = 1;  // 12 experience complete level 1
    actor.exp = 6;
    Helpers::UpdateExpBar(item, actor);
    // Experience fills the height, 6 of 12 giving 0.5, while health and magic fill the width.
    EXPECT_EQ(item.localScale(), (Vec3{1.f, 0.5f, 1.f}));
    actor.exp = 0;
    Helpers::UpdateExpBar(item, actor);
    // An empty experience bar loses its width as well as its height.
    EXPECT_EQ(item.localScale(), (Vec3{0.f, 0.f, 1.f}));
    actor.health = 30;
    actor.maxHealth = 120;
    Helpers::UpdateHPBar(item, actor);
    // 30 of 120 gives 0.25. The height was 0 after the experience bar, so the health update has to
    // write it back to 1.
    EXPECT_EQ(item.localScale(), (Vec3{0.25f, 1.f, 1.f}));
}

TEST_F(HelpersTest, AnExperienceBarStopsFullWhateverTheStoredExperience) {
    Actor actor;
    actor.level = 1;  // 12 experience complete level 1
    // The values are an exactly complete level, one far beyond it, and one so close to the int
    // maximum that adding 12 would overflow.
    for (const int stored : {12, 100'000, std::numeric_limits<int>::max() - 5}) {
        actor.exp = stored;  // as a damaged or old save may hold it
        Helpers::UpdateExpBar(item, actor);
        EXPECT_EQ(item.localScale(), (Vec3{1.f, 1.f, 1.f})) << stored;
        // Emptied first, so that a full bar afterwards comes from the gradual update and not from
        // the direct one.
        item.SetLocalScale({1.f, 0.f, 1.f});
        auto routine = runner.StartRoutine(Helpers::UpdateEXPBarLerp(&item, std::make_shared<Actor>(actor), 0.2f));
        RunSeconds(0.3);
        EXPECT_EQ(item.localScale(), (Vec3{1.f, 1.f, 1.f})) << stored;
    }
}

// An enemy within a fifth of your power, limits included, is yellow: 80 to 120 against 100, and 8
// against 9, where the limit is 7.2. Health is green above half, red from a quarter down, and also
// red when the maximum is 0.
TEST_F(HelpersTest, PowerAndHealthColours) {
    struct Case { int a, b; Color power; };
    for (auto [you, enemy, colour] : {Case{100, 79, Helpers::green}, Case{100, 80, Helpers::yellow},
                                      Case{100, 120, Helpers::yellow}, Case{100, 121, Helpers::red},
                                      Case{9, 8, Helpers::yellow}})
        EXPECT_EQ(Helpers::GetPowerColor(you, enemy), colour) << you << " vs " << enemy;
    // Health never looks better as it falls.
    for (auto [curr, max, colour] : {Case{51, 100, Helpers::green}, Case{50, 100, Helpers::yellow},
                                     Case{26, 100, Helpers::yellow}, Case{25, 100, Helpers::red},
                                     Case{0, 100, Helpers::red}, Case{5, 0, Helpers::red}})
        EXPECT_EQ(Helpers::GetHealthColor(curr, max), colour) << curr << " of " << max;
}

TEST_F(HelpersTest, LerpColorIsHeldBetweenItsEnds) {
    const Color black = Color::Black(), white = Color::White();
    // One step of two lies halfway. Steps beyond the total stay at the end colour, and a total of
    // 0 gives the start colour instead of dividing by it.
    EXPECT_EQ(Helpers::LerpColor(black, white, 1, 2), (Color{0.5f, 0.5f, 0.5f, 1.f}));
    EXPECT_EQ(Helpers::LerpColor(black, white, 3, 2), white);
    EXPECT_EQ(Helpers::LerpColor(black, white, 3, 0), black);
}

// Pieces are never dropped, so positions stay aligned: an empty text is one empty piece, and a
// trailing comma adds a zero. A piece has to be a whole int, so 4.5 gives 0 rather than 4, as does
// a number too large for int.
TEST(HelpersParsing, TryParseSplitReadsEveryPieceAndZeroForTheRest) {
    struct Case { const char* text; std::vector<int> values; };
    for (const auto& [text, values] : {Case{"", {0}}, Case{"3,,x,-2", {3, 0, 0, -2}}, Case{"99999999999", {0}},
                                       Case{"7", {7}}, Case{"1,2,", {1, 2, 0}}, Case{"4.5,-0", {0, 0}}})
        EXPECT_EQ(Helpers::TryParseSplit(text), values) << '"' << text << '"';
}

TEST(HelpersParsing, SplitFloatsReadsNumbersAndZeroForTheRestAndForInfinities) {
    struct Case { const char* text; std::vector<float> values; };
    // 1e39 looks like an ordinary number but exceeds the float range, so it is treated like a
    // written infinity. The spelling of inf and nan may be in either case.
    for (const auto& [text, values] : {Case{"1.5,x,-2", {1.5f, 0.f, -2.f}}, Case{"inf,nan,-inf,1e39", {0, 0, 0, 0}},
                                       Case{"INF,NaN,3", {0, 0, 3}}})
        EXPECT_EQ(SplitFloats(text), values) << '"' << text << '"';
}

TEST(HelpersParsing, GridIndexesAreRowMajor) {
    int x = 0, y = 0, index = 0;
    // 23 in rows of 10 is row 2, column 3, and 2 * 10 + 3 leads back to 23. Results come back
    // through the reference arguments.
    PosUtil::CalculatePos(23, 10, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
    PosUtil::CalculateIndex(3, 2, 10, index);
    EXPECT_EQ(index, 23);
}

TEST(HelpersDevice, LargeScreensAreMoreThanSixHundredPixelsHigh) {
    // The limit itself still counts as small: 600 gives 0 and 601 gives 1.
    Device::SetScreenSize(400, 600);
    EXPECT_EQ(Helpers::GetDeviceType(), 0);
    Device::SetScreenSize(400, 601);
    EXPECT_EQ(Helpers::GetDeviceType(), 1);
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    Device::Reset();
}
