#include <gtest/gtest.h>

#include "core/CloudScroll.h"
#include "core/WindowManager.h"
#include "support/GameTest.h"

// The castle's sky as the game builds it: the disc shows the time of day and the clouds drift.
TEST_F(GameTest, TheCastleSkyShowsTheTimeOfDayAndDriftingClouds) {
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    RunFrames(1);
    SceneObject& disc = *engine.Find("CastleWindow/Sky/SunMoon");
    EXPECT_EQ(disc.localRotation(), 180.f);  // noon: the sun at the top
    const CloudScroll& layer = *engine.Find("CastleWindow/Sky/Clouds")->GetComponent<CloudScroll>();
    ASSERT_GE(layer.clouds.size(), 2u);
    SceneObject& cloud = *layer.clouds[0];
    ASSERT_TRUE(cloud.shownSelf());
    const float x = cloud.localPosition().x;
    RunFrames(60);
    EXPECT_GT(cloud.localPosition().x, x);
    RunSeconds(60.0, 0.5);
    EXPECT_EQ(disc.localRotation(), 180.25f);
}
