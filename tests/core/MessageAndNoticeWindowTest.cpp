/*
 * Drives the message window and the notice window through a simulated scene and checks when they
 * show, move, fade and hide. Messages are opened through the window manager and then given their
 * text, while notices go in through SaveLoad's OutputMessage. The tests run the scene for set
 * times between checks. The notice's height is compared with three anchors: where it rests, where
 * it is shown and where it leaves to.
 */
#include <string>

#include "MessageWindowsFixture.h"
#include "core/MessageWindow.h"
#include "core/OutputWindow.h"
#include "core/SaveLoad.h"
#include "platform/SceneObject.h"
#include "text/Language.h"

namespace {
class MessageAndNoticeWindowTest : public MessageWindowsTest {
protected:
    MessageWindow& message() { return window<MessageWindow>(Windows::MessageWindow); }
    OutputWindow& notice() { return window<OutputWindow>(Windows::OutputWindow); }

    void ShowMessage(const std::string& text) {
        manager().Open(WindowIndex(Windows::MessageWindow), false);
        message().SetText(text);
    }
    void ShowNotice(const std::string& text, Color color) { sl().OutputMessage(text, color); }
    float NoticeY() { return notice().textInstance->object().position().y; }
    float AnchorY(size_t anchor) { return notice().textPos[anchor]->position().y; }
    float NoticeAlpha() { return notice().textInstance->alpha(); }
};
}  // namespace

// The second opening comes at 5 s. At 12.9 s the window still shows, which is past 8 s from the
// first opening but only 7.9 s from the second; at 13.1 s it is hidden.
TEST_F(MessageAndNoticeWindowTest, AMessageStaysEightSecondsAndASecondOpeningRestartsThem) {
    ShowMessage(Language::enemyAmbushed[0]);
    EXPECT_EQ(message().textInstance->text, "The enemy ambushed you!");
    RunSeconds(5);
    ShowMessage(Language::escaped[0]);
    RunSeconds(7.9);
    EXPECT_TRUE(Shown(Windows::MessageWindow));
    RunSeconds(0.2);
    EXPECT_FALSE(Shown(Windows::MessageWindow));
    EXPECT_FALSE(message().closing);
}

TEST_F(MessageAndNoticeWindowTest, TheNoticeSlidesInFadesInHoldsThenSlidesOnFadingAndRests) {
    const float rest = AnchorY(0), shown = AnchorY(1), leaving = AnchorY(2);
    ASSERT_LT(rest, shown);
    ASSERT_LT(shown, leaving);
    EXPECT_FLOAT_EQ(NoticeY(), rest);

    ShowNotice(Language::saved[0], Color{1.f, 0.92f, 0.016f, 0.4f});
    EXPECT_EQ(notice().textInstance->text, "Saved all data");
    // Alpha starts from the colour's own 0.4, so ten frames give 0.4 + 10 * 0.03 = 0.7.
    RunFrames(10);  // alpha rises by 0.03 a frame
    EXPECT_NEAR(NoticeAlpha(), 0.7f, 1e-4f);
    EXPECT_GT(NoticeY(), rest);
    EXPECT_LT(NoticeY(), shown);
    RunSeconds(0.5);  // the slide takes 0.6 s
    EXPECT_FLOAT_EQ(NoticeY(), shown);
    EXPECT_FLOAT_EQ(NoticeAlpha(), 1.f);

    RunSeconds(4.2);  // 4.9 s after opening: still holding
    EXPECT_TRUE(notice().opening);
    EXPECT_FLOAT_EQ(NoticeY(), shown);
    RunSeconds(0.2);  // past 5 s: leaving
    EXPECT_TRUE(notice().closing);
    EXPECT_FALSE(notice().opening);
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(NoticeY(), leaving);
    EXPECT_LT(NoticeAlpha(), 0.01f);

    RunSeconds(4.0);  // 4.8 s after leaving began
    EXPECT_TRUE(Shown(Windows::OutputWindow));
    RunSeconds(0.3);
    EXPECT_FALSE(Shown(Windows::OutputWindow));
    EXPECT_FALSE(notice().closing);
    EXPECT_FLOAT_EQ(NoticeY(), rest);
}

TEST_F(MessageAndNoticeWindowTest, ANoticeGivenWhileTheLastOneLeavesRunsBothStepsAndHidesFiveSecondsLater) {
    ShowNotice("first", Color::White());
    // The first notice starts to leave at 5 s, so the second one arrives about half a second into
    // that step.
    RunSeconds(5.5);
    ASSERT_TRUE(notice().closing);
    ShowNotice("second", Color::White());
    RunSeconds(0.2);
    EXPECT_TRUE(notice().opening);
    EXPECT_TRUE(notice().closing);
    RunSeconds(4.75);  // the leaving step's end waits for delay, which the opening step restarted
    EXPECT_TRUE(Shown(Windows::OutputWindow));
    // This ends 10.05 s after the second notice: 5 s of opening, then the restarted 5 s.
    RunSeconds(5.1);  // the opening step ends past 5 s and restarts delay; 5 s later the window hides
    EXPECT_FALSE(Shown(Windows::OutputWindow));
}
