/*
 * Plays the small visual effects on a test scene and checks them frame by frame: picture
 * animations, fades, turning, floating, clouds, the sky disc and the pointer trail. A test builds
 * the objects an effect needs, starts it, runs frames of a chosen length and reads positions,
 * rotations, pictures or visibility. Interface effects hang below a shared canvas, while world
 * effects hang directly below the root. Step length matters: some tests use sixtieths of a second
 * to count frames, others use coarser steps that fit the effect's own rhythm.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Cloud.h"
#include "core/CloudScroll.h"
#include "core/FireWorks.h"
#include "core/FloatAndGrow.h"
#include "core/FloatObject.h"
#include "core/PlayAnim.h"
#include "core/PlayAnim_SpriteRend.h"
#include "core/RotateObject.h"
#include "core/ScreenFader.h"
#include "core/SunMoon.h"
#include "core/Trail2D.h"
#include "core/TurnOnPlayAnimEvent.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Handler.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "support/PlatformTest.h"

namespace {
constexpr double frame = 1.0 / 60.0;

// Pictures told apart by their width: picture k is k + 1 pixels wide.
std::vector<Sprite> Pictures(int count) {
    std::vector<Sprite> pictures;
    for (int k = 0; k < count; ++k) pictures.push_back(SpriteSets::Solid(k + 1, 1));
    return pictures;
}

// UiObject() builds the object, Animation() puts an effect on it, Record() runs it while noting
// the picture shown, and Runs() shortens that record so that a test can compare durations.
class EffectsTest : public PlatformTest {
protected:
    // The canvas member is already created when this body runs, because member initialisers come
    // before it.
    EffectsTest() { canvas.AddComponent<UiCanvas>(); }

    // An interface object on the test's canvas; it joins the running scene at once.
    SceneObject& UiObject(const char* name, SceneObject* parent = nullptr) {
        SceneObject& object = (parent ? *parent : canvas).CreateChild(name);
        object.AddComponent<UiRect>().sizeDelta = {64.f, 64.f};
        return object;
    }
    // A frame animation of `count` pictures on an image, not yet shown.
    PlayAnim& Animation(int count, SceneObject* parent = nullptr) {
        SceneObject& object = UiObject("Anim", parent);
        // Hidden until the test calls Initialize(), which shows the object together with its first
        // picture.
        object.SetShown(false);
        object.AddComponent<Image>();
        PlayAnim& anim = object.AddComponent<PlayAnim>();
        anim.anims = Pictures(count);
        return anim;
    }
    // The picture an image shows, by its number (-1 while hidden).
    static int Shown(const PlayAnim& anim) {
        // Looks at the parents too, so a picture below a hidden parent also counts as hidden.
        if (!anim.object().shownInScene()) return -1;
        return anim.GetComponent<Image>()->sprite.width - 1;
    }
    // The picture number every frame for a time.
    std::vector<int> Record(const PlayAnim& anim, double seconds) {
        std::vector<int> shown;
        // Adding a half rounds to the nearest frame. Without it, a quotient a hair below 120 would
        // be cut to 119 and the record would lose a frame.
        for (int f = 0; f < static_cast<int>(seconds / frame + 0.5); ++f) {
            // The frame runs before the picture is read, so the state straight after Initialize()
            // isn't in the record.
            RunFrames(1, frame);
            shown.push_back(Shown(anim));
        }
        return shown;
    }
    // Runs of equal values: (value, frames).
    static std::vector<std::pair<int, int>> Runs(const std::vector<int>& values) {
        std::vector<std::pair<int, int>> runs;
        for (int v : values) {
            // A new value opens a run with a count of zero, and the next statement counts it: 0,
            // 0, 1 becomes (0, 2), (1, 1).
            if (runs.empty() || runs.back().first != v) runs.push_back({v, 0});
            ++runs.back().second;
        }
        return runs;
    }

    SceneObject& canvas = root().CreateChild("Canvas");
};
}  // namespace

TEST_F(EffectsTest, PlayAnimShowsEachPictureForItsTimeAndStartsAgain) {
    PlayAnim& anim = Animation(4);
    anim.Initialize();
    EXPECT_EQ(Shown(anim), 0);  // shown at once
    const auto runs = Runs(Record(anim, 2.0));
    ASSERT_GE(runs.size(), 6u);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(runs[k].first, static_cast<int>(k % 4)) << k;
    // Durations are compared from the second run on, because the first one began before the
    // recording did.
    for (size_t k = 1; k < 5; ++k) EXPECT_EQ(runs[k].second, 12) << k;  // 0.2 s at 60 frames a second
}

TEST_F(EffectsTest, PlayAnimEndsACycleByHidingRemovingOrHidingTheParent) {
    PlayAnim& hides = Animation(4);
    hides.deactivateOnEnd = true;
    hides.Initialize();
    const auto runs = Runs(Record(hides, 1.0));
    // The last picture is never on screen: the step that sets it hides the object.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[2].first, 2);
    EXPECT_EQ(runs[3].first, -1);
    // The index is back at the start, so the same object can be played again.
    EXPECT_EQ(hides.currentImage, 0);
    hides.Initialize();  // the pop-ups restart it like this
    EXPECT_EQ(Shown(hides), 0);

    PlayAnim& removes = Animation(2);
    removes.destroyOnEnd = true;
    // The handle turns empty when the object is destroyed, which makes it usable after the plain
    // reference no longer is.
    const Ref<SceneObject> removed = &removes.object();
    removes.Initialize();
    // Two pictures of 0.2 s: the step to the second one, which ends the cycle, falls inside these
    // 0.3 s.
    RunSeconds(0.3, frame);
    EXPECT_FALSE(removed);

    SceneObject& parent = UiObject("Parent");
    PlayAnim& child = Animation(2, &parent);
    child.deavtivateParentOnEnd = true;
    child.Initialize();
    RunSeconds(0.3, frame);
    EXPECT_FALSE(parent.shownSelf());
}

TEST_F(EffectsTest, PlayAnimWithRandomWaitsRestsOnTheLastAndTheFirstPicture) {
    PlayAnim& anim = Animation(3);
    anim.randomWaitTimes = true;
    // Several seeds try different waits against the same limits, and setting the seed makes each
    // pass repeatable.
    for (int seed : {1, 2, 3}) {
        Random::Cosmetic().InitState(static_cast<uint32_t>(seed));
        anim.Initialize();
        // Long enough for the slowest case: 0.4 s for pictures 0 and 1, 2 s on the last and 4.4 s
        // on the first make 6.8 s.
        const auto runs = Runs(Record(anim, 7.0));
        ASSERT_GE(runs.size(), 5u) << seed;
        // 0, 1, then 2 stays 1 to 2 s, then 0 stays 1 to 4 s plus two picture times, then 1.
        EXPECT_EQ(runs[2].first, 2);
        EXPECT_GE(runs[2].second, 60);
        // Two seconds are 120 frames, with one more allowed for rounding to whole frames.
        EXPECT_LE(runs[2].second, 121);
        EXPECT_EQ(runs[3].first, 0);
        EXPECT_GE(runs[3].second, 60 + 24);
        // Four seconds are 240 frames and two picture times are 24, again with one frame to spare.
        EXPECT_LE(runs[3].second, 240 + 25);
        EXPECT_EQ(runs[4].first, 1);
        anim.object().SetShown(false);
    }
}

TEST_F(EffectsTest, PlayAnimStopsWhileDisabledAndTheSpriteVersionPlaysOnItsRenderer) {
    PlayAnim& anim = Animation(4);
    anim.Initialize();
    // Stops between two changes, so the held picture is the second one, not the one it started
    // with.
    RunSeconds(0.25, frame);
    anim.SetEnabled(false);
    const int held = Shown(anim);
    RunSeconds(1.0, frame);
    EXPECT_EQ(Shown(anim), held);

    SceneObject& world = root().CreateChild("Sparks");
    world.SetShown(false);
    auto& renderer = world.AddComponent<SpriteRenderer>();
    auto& sprites = world.AddComponent<PlayAnim_SpriteRend>();
    sprites.deactivateOnEnd = true;
    sprites.Initialize(Pictures(3));
    EXPECT_EQ(renderer.sprite.width, 1);
    RunSeconds(0.25, frame);
    EXPECT_EQ(renderer.sprite.width, 2);
    // At 0.45 s in all, the third picture has been set at 0.4 s, and that step ends the cycle.
    RunSeconds(0.2, frame);
    EXPECT_FALSE(world.shownSelf());  // hidden with the last picture set
    EXPECT_EQ(sprites.currentImage, 0);
}

TEST_F(EffectsTest, AnimationEventsRestartSparksAndRemoveFireworks) {
    PlayAnim& sparks = Animation(3);
    SceneObject& swing = root().CreateChild("Swing");
    swing.AddComponent<TurnOnPlayAnimEvent>().objToTurnOn = &sparks.object();
    // The handler is called by its text name, the way an animation event reaches it, so the name
    // must match exactly.
    ASSERT_TRUE(NamedHandlers::Call(swing, "TurnOnPlayAnimEvent::TurnOnSparksAnim"));
    EXPECT_EQ(Shown(sparks), 0);
    sparks.object().SetShown(false);
    sparks.Initialize(Color{1.f, 0.f, 0.f, 1.f});  // a tinted restart
    EXPECT_TRUE(sparks.object().shownSelf());
    EXPECT_EQ(sparks.GetComponent<Image>()->color, (Color{1.f, 0.f, 0.f, 1.f}));

    SceneObject& firework = root().CreateChild("Firework");
    firework.AddComponent<FireWorks>();
    const Ref<SceneObject> handle = &firework;
    RunFrames(2, frame);
    ASSERT_TRUE(NamedHandlers::Call(firework, "FireWorks::AnimComplete"));
    // The removal is put off: the object survives the handler and is gone after the next frame.
    // From then on the test may use the handle but not the reference.
    EXPECT_FALSE(firework.IsDestroyed());
    RunFrames(1, frame);
    EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, TheFaderDarkensAndClearsAndEachFadeEndsWithItsAnimation) {
    SceneObject& fade = UiObject("Fade");
    fade.AddComponent<Image>();
    auto& animator = fade.AddComponent<Animator>(AnimatorController::Load("fx_fader"));
    ScreenFader& fader = fade.AddComponent<ScreenFader>();
    // The fader finds its animator by the end of its first frame. Starting a fade earlier would
    // skip that step.
    RunFrames(1, frame);
    ASSERT_EQ(fader.anim.get(), &animator);
    EXPECT_EQ(fade.GetComponent<Image>()->sprite, SpriteSets::Load("fx_fader")[0]);
    // Ties each routine to the animator state it must reach and the picture it must rest on.
    struct Case { Routine (ScreenFader::*fade)(); const char* state; size_t lastFrame; };
    for (auto [routine, state, lastFrame] :
         {Case{&ScreenFader::FadeToBlack, "Black", 7}, Case{&ScreenFader::FadeToClear, "Clear", 0}}) {
        // The routine is picked through a member pointer, called on the fader to make it, and then
        // handed to StartRoutine().
        RoutineHandle running = fader.StartRoutine((fader.*routine)());
        EXPECT_TRUE(fader.isFading);
        // Too early for the end: the fade must still run at 0.3 s and be over by 0.8 s.
        RunSeconds(0.3, frame);
        EXPECT_TRUE(running.IsRunning()) << state;
        RunSeconds(0.5, frame);
        EXPECT_FALSE(running.IsRunning()) << state;
        EXPECT_FALSE(fader.isFading);
        // Runs half a second past the end to show that the animation rests on its last picture
        // instead of starting again.
        RunFrames(30, frame);
        EXPECT_EQ(animator.currentState(), state);
        EXPECT_EQ(fade.GetComponent<Image>()->sprite, SpriteSets::Load("fx_fader")[lastFrame]) << state;
    }
}

TEST_F(EffectsTest, AOneTimeTurnTakesTwentySixStepsWaitsASecondAndLeavesTheObjectAsAsked) {
    for (bool leaveOn : {false, true}) {
        SceneObject& seed = UiObject("Seed");
        seed.SetShown(false);
        seed.AddComponent<Image>();
        auto& rotate = seed.AddComponent<RotateObject>();
        rotate.rotSpeed = 60.f;
        rotate.leaveOnObjectAfter = leaveOn;
        rotate.snapImageBack = true;
        // A starting rotation other than zero lets the end of the test tell a restored rotation
        // from one left at 0.
        seed.SetLocalRotation(5.f);
        rotate.InitObject(SpriteSets::Solid(3, 3));
        EXPECT_TRUE(seed.shownSelf());
        EXPECT_EQ(seed.GetComponent<Image>()->sprite.width, 3);
        int turns = 1;  // the first turn happens at once
        float last = seed.localRotation();
        // The return to 0 marks the end of the turning. The limit of 120 frames keeps a turn that
        // never ends from hanging the test.
        for (int f = 0; f < 120 && seed.localRotation() != 0.f; ++f) {
            RunFrames(1, frame);
            // Frames without a change don't count, and neither does the final jump to 0.
            if (seed.localRotation() != last && seed.localRotation() != 0.f) ++turns;
            last = seed.localRotation();
        }
        EXPECT_EQ(turns, 26) << leaveOn;
        EXPECT_TRUE(seed.shownSelf());
        // The object rests for one second after turning: 0.95 s is just short of it, and the next
        // 0.1 s goes past it.
        RunSeconds(0.95, frame);
        EXPECT_TRUE(seed.shownSelf());
        RunSeconds(0.1, frame);
        EXPECT_EQ(seed.shownSelf(), leaveOn);
        EXPECT_EQ(seed.localRotation(), leaveOn ? 0.f : 5.f);  // hiding puts the first rotation back
    }
}

TEST_F(EffectsTest, TurningForEverFollowsThePhysicsSteps) {
    SceneObject& icon = UiObject("Icon");
    auto& rotate = icon.AddComponent<RotateObject>();
    rotate.rotSpeed = 90.f;
    rotate.InitRotateAlways();
    // Fifty frames of 0.02 s: 90 degrees a second makes 1.8 degrees a frame and 90 in all.
    RunSeconds(1.0, 0.02);
    EXPECT_NEAR(icon.localRotation(), 90.f, 0.01f);
    icon.SetShown(false);
    // Hiding it clears the rotation, so the next showing starts upright.
    EXPECT_EQ(icon.localRotation(), 0.f);
}

TEST_F(EffectsTest, FloatingRisesForALegSinksForTheNextAndGoesSideways) {
    struct Case { FloatObject::Direction direction; Vec3 axis; };
    for (auto [direction, axis] : {Case{FloatObject::Direction::vertical, {0.f, 1.f, 0.f}},
                                   Case{FloatObject::Direction::horizontal, {1.f, 0.f, 0.f}}}) {
        SceneObject& icon = root().CreateChild("Icon");
        auto& floating = icon.AddComponent<FloatObject>();
        floating.direction = direction;
        const Vec3 start = icon.position();
        RunSeconds(1.0, 0.05);
        const Vec3 top = icon.position();
        // Adding x and y gives the distance travelled for either direction, since the other axis
        // stays still.
        EXPECT_NEAR((top - start).x + (top - start).y, 0.7f, 0.04f);
        // The axis parts are swapped to pick out the sideways error: for vertical movement the
        // axis is (0, 1), so what remains is x, which must be zero.
        EXPECT_NEAR((top - start).x * axis.y + (top - start).y * axis.x, 0.f, 1e-6f);
        RunSeconds(1.0, 0.05);
        // The second leg must bring the icon back near its start. The tolerance is wider here
        // because two legs add up their step errors.
        EXPECT_NEAR(icon.position().x - start.x + icon.position().y - start.y, 0.f, 0.08f);
        Destroy(&icon);
    }
}

TEST_F(EffectsTest, BobbingStartsFromRestWithTheShadowAtItsAuthoredScale) {
    // Wired before it joins the scene, as the scene assembly does.
    auto made = SceneObject::Create("Holder");
    SceneObject& holder = *made;
    holder.SetShown(false);
    SceneObject& icon = holder.CreateChild("Icon");
    SceneObject& shadow = holder.CreateChild("Shadow");
    shadow.SetLocalScale({2.f, 1.f, 1.f});
    auto& bob = holder.AddComponent<FloatAndGrow>();
    bob.icon = &icon;
    bob.shadow = &shadow;
    bob.origSpot = {0.f, 4.f, 0.f};
    // Each step adds 0.1 to the time and lasts 0.1 s. The third step is the first to pass
    // moveTime, so the direction changes there.
    bob.speed = 0.1f;
    bob.moveTime = 0.25f;  // three steps up (t 0.1, 0.2, 0.3), then down
    bob.moveDistance = 1.f;
    bob.growSize = 0.1f;
    holder.SetParent(&root(), false);
    RunFrames(1, frame);
    holder.SetShown(true);
    EXPECT_EQ(shadow.localScale(), (Vec3{1.9f, 0.9f, 1.f}));  // the first step, from the authored scale
    // Showing the holder takes the first step at once: the resting height of 4 plus a distance of
    // 1.
    EXPECT_EQ(icon.localPosition().y, 5.f);
    // Two more steps fit in, at 0.1 and 0.2 s, which lift the icon through 6 to 7.
    RunSeconds(0.25, 0.05);
    EXPECT_EQ(icon.localPosition().y, 7.f);
    // Three steps down, at 0.3, 0.4 and 0.5 s, bring it back to 4.
    RunSeconds(0.3, 0.05);
    EXPECT_EQ(icon.localPosition().y, 4.f);
    holder.SetShown(false);
    holder.SetShown(true);
    // A restart that began from the shrunken shadow would make it smaller with every showing.
    EXPECT_NEAR(shadow.localScale().x, 1.9f, 1e-6f);  // from the authored scale again
    EXPECT_EQ(icon.localPosition().y, 5.f);
}

TEST_F(EffectsTest, ACloudTakesItsPictureAndSizeAndShowsWhenItsWaitIsOver) {
    SceneObject& cloud = UiObject("Cloud");
    cloud.SetShown(false);
    auto& image = cloud.AddComponent<Image>();
    SceneObject& shade = UiObject("Shade", &cloud);
    auto& shadeImage = shade.AddComponent<Image>();
    auto& c = cloud.AddComponent<Cloud>();
    // The last argument is the wait: it takes two calls of ReduceSpawnTime() before the cloud is
    // shown.
    c.CreateCloud(0.1f, 1, SpriteSets::Solid(5, 5), 2);
    EXPECT_EQ(image.sprite.width, 5);
    EXPECT_EQ(shadeImage.sprite.width, 0);  // the cloud's own image is the first one found
    // The shade's size and offset follow from the size number given to CreateCloud(), not from the
    // picture, which is 5 pixels wide.
    EXPECT_EQ(shade.GetComponent<UiRect>()->size(), (Vec2{115.f, 60.f}));
    EXPECT_EQ(shade.localPosition().y, -180.f);
    EXPECT_EQ(c.GetSpeed(), 0.1f);
    c.ReduceSpawnTime();
    EXPECT_FALSE(cloud.shownSelf());
    c.ReduceSpawnTime();
    EXPECT_TRUE(cloud.shownSelf());
}

TEST_F(EffectsTest, TheCloudLayerCountsTheFirstWaitingCloudDownOncePerClockSecond) {
    SceneObject& layer = UiObject("Sky");
    auto& scroll = layer.AddComponent<CloudScroll>();
    // The three size lists get the same picture, so the random choices of the layer can't change
    // what this test sees.
    scroll.lg_cloudSprites = scroll.md_cloudSprites = scroll.sm_cloudSprites = {SpriteSets::Solid(8, 4)};
    std::vector<Cloud*> clouds;
    for (int k = 0; k < 4; ++k) {
        SceneObject& cloud = UiObject(("Cloud" + std::to_string(k)).c_str(), &layer);
        cloud.AddComponent<Image>();
        clouds.push_back(&cloud.AddComponent<Cloud>());
        scroll.clouds.push_back(&cloud);
    }
    RunFrames(1, frame);  // the first frame sets the layer up
    // The first two clouds are on screen from the start. The others wait hidden at the left edge,
    // at -680.
    EXPECT_TRUE(clouds[0]->object().shownSelf());
    EXPECT_TRUE(clouds[1]->object().shownSelf());
    EXPECT_FALSE(clouds[2]->object().shownSelf());
    // The clouds shown first start further in, at -280 or beyond, so that the sky isn't empty at
    // the beginning.
    EXPECT_GE(clouds[0]->object().localPosition().x, -680.f + 400.f);
    EXPECT_EQ(clouds[2]->object().localPosition().x, -680.f);
    const int waits2 = clouds[2]->spawnTime, waits3 = clouds[3]->spawnTime;
    ASSERT_GE(waits2, 5);
    ASSERT_LE(waits2, 14);
    // Half-second frames: one clock second is one tick, whatever the frame rate.
    for (int second = 1; second < waits2; ++second) {
        RunSeconds(1.0, 0.5);
        EXPECT_EQ(clouds[2]->spawnTime, waits2 - second) << second;
        EXPECT_EQ(clouds[3]->spawnTime, waits3);  // waits for the first to be shown
    }
    RunSeconds(1.0, 0.5);
    EXPECT_TRUE(clouds[2]->object().shownSelf());
    // The fourth cloud starts counting after the third has appeared, so their waits follow one
    // another.
    RunSeconds(1.0, 0.5);
    EXPECT_EQ(clouds[3]->spawnTime, waits3 - 1);
    // A shown cloud drifts by its speed every frame and starts over past the layer's edge.
    const float before = clouds[2]->object().localPosition().x;
    RunFrames(10, frame);
    // The speed is a distance per frame, not per second, so ten frames move the cloud ten times
    // its speed.
    EXPECT_NEAR(clouds[2]->object().localPosition().x - before, 10.f * clouds[2]->GetSpeed(), 1e-3f);
    // Placed just short of the edge so that one frame of drift crosses it, which hides the cloud
    // and sends it back to the start.
    clouds[2]->object().SetLocalPosition({539.99f, 0.f, 1.f});
    RunFrames(1, frame);
    EXPECT_FALSE(clouds[2]->object().shownSelf());
    EXPECT_EQ(clouds[2]->object().localPosition().x, -680.f);
}

TEST_F(EffectsTest, TheSunAndMoonTurnAQuarterDegreeAMinuteAcrossMidnight) {
    SetCalendar(DateTime::FromParts(2026, 1, 5, 18, 0, 0));
    SceneObject& evening = root().CreateChild("Evening");
    evening.AddComponent<SunMoon>();
    // 18:00 is minute 1080 of the day, and a quarter of a degree for each gives 270.
    EXPECT_EQ(evening.localRotation(), 270.f);
    Destroy(&evening);

    SetCalendar(DateTime::FromParts(2026, 1, 5, 23, 58, 30));
    SceneObject& disc = root().CreateChild("Disc");
    disc.SetLocalRotation(10.f);
    disc.AddComponent<SunMoon>();
    // 23:58 is minute 1438, which gives 359.5. The 30 seconds don't count, and the turn is added
    // to the rotation the object had before.
    EXPECT_EQ(disc.localRotation(), 10.f + 359.5f);
    RunSeconds(30.0, 0.5);  // 23:59
    EXPECT_EQ(disc.localRotation(), 10.f + 359.75f);
    RunSeconds(60.0, 0.5);  // midnight
    // The minute count starts again at 0, so the disc returns to its own 10 degrees instead of
    // going on to 370.
    EXPECT_EQ(disc.localRotation(), 10.f);
    RunSeconds(60.0, 0.5);
    EXPECT_EQ(disc.localRotation(), 10.25f);
}

TEST_F(EffectsTest, TheTrailFollowsThePointerAtItsOwnDepth) {
    SceneObject& eye = root().CreateChild("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    // The trail isn't given a camera, so one must be set as the main camera before the frame runs.
    Camera::SetMain(&camera);
    SceneObject& sparkle = root().CreateChild("Sparkle");
    sparkle.SetPosition({0.f, 0.f, 3.f});
    sparkle.AddComponent<Trail2D>();
    Input::InjectMouseMove({405.f, 720.f});
    RunFrames(1, frame);
    // The same conversion the trail must arrive at for x and y. Its z is checked separately,
    // because the object keeps its own depth of 3.
    const Vec3 expected = camera.ScreenToWorldPoint({405.f, 720.f, 0.f});
    EXPECT_NEAR(sparkle.position().x, expected.x, 1e-4f);
    EXPECT_NEAR(sparkle.position().y, expected.y, 1e-4f);
    EXPECT_EQ(sparkle.position().z, 3.f);
}
