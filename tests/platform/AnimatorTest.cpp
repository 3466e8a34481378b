/*
 * Drives an Animator by simulated time over a four-sprite set and a small JSON controller, then
 * feeds broken controllers to the parser. The fixture registers the sprites, builds an object with
 * a renderer, a handler component and the animator, and runs one short frame, so a test starts in
 * the start state. Tests then set a trigger or flag, run at least one frame for the transition to
 * happen, and read the state, the frame index or the sprite.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Handler.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {
class Fader : public Component {
public:
    int completed = 0;
    void AnimationComplete() { ++completed; }
};
LUMINO_HANDLER(Fader, AnimationComplete);

// At 10 fps a frame lasts 0.1 s. An event's "frame" counts positions in the "frames" list from 0,
// so frame 2 of FadeOut is its third entry, sprite 3, reached 0.2 s after the state begins.
const char* const controllerJson = R"({
  "start": "Idle",
  "states": {
    "Idle": {"sprites": "anim_test", "frames": [0, 1], "fps": 10},
    "FadeOut": {"sprites": "anim_test", "frames": [1, 2, 3], "fps": 10, "loop": false,
                "events": [{"frame": 2, "call": "Fader::AnimationComplete"}]},
    "Walk": {"sprites": "anim_test", "frames": [3], "fps": 10}
  },
  "transitions": [
    {"to": "FadeOut", "trigger": "FadeOut"},
    {"from": "Idle", "to": "Walk", "flag": "Animate"},
    {"from": "Walk", "to": "Idle", "flag": "Animate", "is": false}
  ]
})";

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        // The set must be registered before the controller is parsed, because parsing checks frame
        // numbers against the named set; frame 3 needs all four sprites.
        SpriteSet set{"anim_test", {}};
        for (int i = 0; i < 4; ++i) set.frames.push_back(SpriteSets::Solid(1, 1));
        SpriteSets::Put(set);
        object = &root().CreateChild("Fader");
        renderer = &object->AddComponent<SpriteRenderer>();
        fader = &object->AddComponent<Fader>();
        animator = &object->AddComponent<Animator>(std::make_shared<const AnimatorController>(
            AnimatorController::Parse("test", controllerJson, "test.anim.json")));
        RunFrames(1, 0.001);
    }

    SceneObject* object;
    SpriteRenderer* renderer;
    Fader* fader;
    Animator* animator;
};
}  // namespace

TEST_F(AnimatorTest, AnEventFrameCallsTheNamedHandlerOnce) {
    animator->SetTrigger("FadeOut");
    RunFrames(1, 0.001);
    EXPECT_EQ(animator->currentState(), "FadeOut");
    // Some 0.15 s into FadeOut the second frame shows, so the event is still ahead; the next 0.1 s
    // passes the 0.2 s mark and fires it.
    RunSeconds(0.15, 0.01);
    EXPECT_EQ(fader->completed, 0);
    RunSeconds(0.1, 0.01);
    EXPECT_EQ(fader->completed, 1);
    RunSeconds(1.0, 0.01);  // stays on its last frame
    EXPECT_EQ(fader->completed, 1);
    EXPECT_TRUE(animator->finished());
    // The index here is into the sprite set, not the state's list: FadeOut ends on its third
    // entry, which is sprite 3.
    EXPECT_EQ(renderer->sprite, SpriteSets::Load("anim_test")[3]);
}

TEST_F(AnimatorTest, FlagsPickTheStateAndSpeedZeroHoldsTheFrame) {
    animator->SetBool("Animate", true);
    RunFrames(1, 0.001);
    EXPECT_EQ(animator->currentState(), "Walk");
    animator->SetBool("Animate", false);
    RunFrames(1, 0.001);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->speed = 0.f;
    RunSeconds(1.0, 0.05);
    EXPECT_EQ(animator->currentFrame(), 0);
    animator->speed = 1.f;
    // Two steps of 0.05 s make 0.1 s, one frame at 10 fps, so the index goes from 0 to 1; the
    // second spent at speed 0 adds nothing.
    RunSeconds(0.1, 0.05);
    EXPECT_EQ(animator->currentFrame(), 1);
}

TEST(AnimatorController, NumbersFramesAndSetsAreCheckedWhenLoadedNamingFileAndState) {
    SpriteSets::Put({"two_frames", {SpriteSets::Solid(1, 1), SpriteSets::Solid(1, 1)}});
    struct Case { const char* state; const char* expected; };
    for (auto [state, expected] : {
             // Both 1e10 and 0 lie outside what fps accepts. Further down, 1e300 and 5000000000 do
             // not fit a 32-bit int, and the message must still show them as written, not as
             // narrowed. A list of one frame allows only event frame 0, hence "0 to 0".
             Case{R"("sprites": "two_frames", "frames": [0], "fps": 1e10)", "fps needs a number"},
             Case{R"("sprites": "two_frames", "frames": [0], "fps": 0)", "fps needs a number"},
             Case{R"("sprites": "two_frames", "frames": [1e300])", "frame 1e+300 is not"},
             Case{R"("sprites": "two_frames", "frames": [-1])", "frame -1 is not"},
             Case{R"("sprites": "two_frames", "frames": 1)", "frames needs a list"},
             Case{R"("sprites": "two_frames", "frames": [0], "events": [{"frame": 5000000000, "call": "A::B"}])",
                  "the event frame 5000000000 is not 0 to 0"},
             Case{R"("sprites": "two_frames", "frames": [0, 2])", "sprite set 'two_frames' has no frame 2"},
             Case{R"("sprites": "no_such_set", "frames": [0])", "no_such_set"},
         }) {
        const std::string json = std::string(R"({"states": {"Idle": {)") + state + "}}}";
        try {
            AnimatorController::Parse("x", json, "x.anim.json");
            // Reached only when the parse succeeds; the failure is recorded and the loop goes on
            // to the other cases.
            ADD_FAILURE() << state;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("x.anim.json: state 'Idle'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorController, FaultsNameTheFileAndTheState) {
    EXPECT_THROW(AnimatorController::Parse("x", R"({"states": {}, "start": "Nope"})", "x.anim.json"),
                 std::runtime_error);
    try {
        AnimatorController::Parse("x", R"({"states": {"A": {"sprites": "s", "frames": [0], "next": "B"}}})",
                                  "x.anim.json");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("x.anim.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("'B'"), std::string::npos);
    }
}
