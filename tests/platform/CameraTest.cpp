/*
 * Checks the camera's mapping between world units and screen pixels, and which sprites it counts
 * as visible. The fixture fixes the screen at 540 by 960, which all the expected numbers rest on,
 * and resets the shared device state afterwards.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {
class CameraTest : public EngineTest {
protected:
    CameraTest() { Device::SetScreenSize(540, 960); }
    ~CameraTest() override { Device::Reset(); }
};
}  // namespace

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    SceneObject& o = root().CreateChild("Main Camera");
    auto& camera = o.AddComponent<Camera>();
    camera.orthographicSize = 80.f;
    o.SetPosition({32, 48, -10});
    RunFrames(1);
    EXPECT_EQ(Camera::main(), &camera);
    // The size is half the view's height: 960 pixels over 2 * 80 units gives 6 pixels a unit.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 6.f);
    // The camera's own position lands on the screen's centre. In the next check, 16 units right
    // adds 96 pixels, 270 to 366, and 80 units up reaches the top edge, 960.
    EXPECT_EQ(camera.WorldToScreenPoint({32, 48, 0}), (Vec3{270, 480, 0}));
    EXPECT_EQ(camera.WorldToScreenPoint({48, 128, 0}), (Vec3{366, 960, 0}));
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-13.5f, 7.25f, 1}, Vec3{500, -300, 0}}) {
        const Vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    camera.orthographicSize = 120.f;
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 4.f);
}

TEST_F(CameraTest, ACameraSeesOnlySpritesInsideItsView) {
    auto& camera = root().CreateChild("Camera").AddComponent<Camera>();
    camera.orthographicSize = 80.f;  // 90 by 160 units
    SceneObject& s = root().CreateChild("Shot");
    auto& renderer = s.AddComponent<SpriteRenderer>();
    renderer.sprite = SpriteSets::Solid(16, 16);
    RunFrames(1);
    EXPECT_TRUE(Camera::AnySees(renderer));
    s.SetPosition({54, 0, 0});  // its left edge (46) just past the view's right edge (45)
    EXPECT_FALSE(Camera::AnySees(renderer));
    // The left edge is now 50 - 8 = 42, inside 45: a partly visible sprite counts as seen.
    s.SetPosition({50, 0, 0});
    EXPECT_TRUE(camera.Sees(renderer));
    s.SetShown(false);
    EXPECT_FALSE(camera.Sees(renderer));
}
