/*
 * Drives the message window through time and taps and reads back what it shows. A test hands text
 * to sl(), lets frames pass, taps with DisplayClick() or TapScreen(), then looks at the typed
 * text, the line index and the flags. Timing is counted in frames of a sixtieth of a second: five
 * frames of waiting, then one character a frame. In a list of lines a tap completes the line being
 * typed, and the next tap moves on. After the last line the text counts as finished at once, while
 * the window itself takes about half a second more to fade and close.
 */
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "core/DisplayWindow.h"
#include "MessageWindowsFixture.h"
#include "core/SaveLoad.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {
class DisplayWindowTest : public MessageWindowsTest {
protected:
    // A reference to the live text, not a copy: it changes as frames run.
    const std::string& Typed() { return dw().textInstance->text; }
    bool Open() { return Shown(Windows::DisplayWindow); }
    std::vector<Dialogue> ThreeSpeakers() {
        return {Dialogue("test_face", Language::Lumino[0], "First line"),
                Dialogue("", Language::KingCovid[0], "Second"),
                Dialogue("test_face", Language::Villager[0], "Third")};
    }
};
}  // namespace

TEST_F(DisplayWindowTest, TypesOneCodePointPerFrameAfterTheCharDelay) {
    // Characters are counted by code point, not by byte. The Japanese line has 9 code points in 27
    // bytes of UTF-8, so cutting it by bytes would split a character on most frames.
    for (std::string line : {"Ten chars!", "日本語のセリフです", "한국어 대사입니다", "Grüße, Held!"}) {
        sl().LocalMessage(std::vector<std::string>{line});
        RunFrames(5);  // 0.083 s: still waiting
        EXPECT_EQ(Typed(), "") << line;
        const size_t length = Utf8::Length(line);
        // After the five waiting frames, frame 5 + n must show exactly n characters.
        for (size_t typed = 1; typed <= length; ++typed) {
            RunFrames(1);
            EXPECT_EQ(Typed(), Utf8::Prefix(line, typed)) << line;
        }
        // Extra frames must not push charOrder past the end of the line.
        RunFrames(3);
        EXPECT_EQ(Typed(), line);
        EXPECT_EQ(dw().charOrder, static_cast<int>(length));
        // The line is complete and is the last one, so this single tap dismisses it.
        dw().DisplayClick();
        RunSeconds(1);
        EXPECT_FALSE(Open()) << line;
    }
}

TEST_F(DisplayWindowTest, ATapCompletesTheLineTheNextGoesOnTheLastClosesAfterHalfTheCloseDelay) {
    sl().StoryMessage(ThreeSpeakers());
    EXPECT_TRUE(dw().charBorder->shownSelf());
    EXPECT_EQ(dw().charName->text, "Lumino");
    EXPECT_TRUE(static_cast<bool>(dw().charFace->sprite));
    // Five frames of waiting plus three characters.
    RunFrames(8);
    EXPECT_EQ(Typed(), "Fir");
    dw().DisplayClick();
    EXPECT_EQ(Typed(), "First line");
    RunFrames(2);
    EXPECT_EQ(Typed(), "First line");

    // The line is already complete, so this tap moves on. The old text goes at once and the
    // waiting time starts again for the new line.
    dw().DisplayClick();
    EXPECT_EQ(dw().GetArrayPos(), 1);
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(dw().charName->text, "King Covid");
    EXPECT_FALSE(dw().charFace->object().shownSelf());  // no portrait for this speaker
    RunFrames(6);
    EXPECT_EQ(Typed(), "S");

    dw().DisplayClick();  // completes line 2
    dw().DisplayClick();  // line 3
    EXPECT_EQ(dw().charName->text, "Villager");
    dw().DisplayClick();  // completes line 3
    EXPECT_FALSE(dw().textFinished);
    dw().DisplayClick();  // dismisses it
    // Finished and closing are set by the tap itself, while the window is still on screen, so code
    // waiting for the text needn't wait for the fade.
    EXPECT_TRUE(dw().textFinished);
    EXPECT_TRUE(dw().closing);

    RunFrames(10);
    dw().DisplayClick();  // a tap while closing changes nothing
    EXPECT_EQ(dw().GetArrayPos(), 2);
    EXPECT_TRUE(dw().closing);
    // Together with the ten frames above this makes 29, one short of the half second. The tap in
    // between must not restart that time.
    RunFrames(19);  // 0.48 s after the dismissal
    EXPECT_TRUE(Open());
    EXPECT_LT(dw().display->alpha(), 1.f);  // fading
    RunFrames(2);   // 0.52 s
    EXPECT_FALSE(Open());
    EXPECT_FALSE(dw().charBorder->shownSelf());
    EXPECT_EQ(Typed(), "");
}

TEST_F(DisplayWindowTest, LinesWithoutSpeakersPageThroughWithTapsOnTheScreen) {
    sl().LocalMessage(std::vector<std::string>{"One", "", "Three"});
    EXPECT_FALSE(dw().charBorder->shownSelf());
    TapScreen();  // completes "One"
    EXPECT_EQ(Typed(), "One");
    TapScreen();  // the empty line types nothing
    EXPECT_EQ(dw().GetArrayPos(), 1);
    EXPECT_EQ(Typed(), "");
    TapScreen();  // straight on
    EXPECT_EQ(dw().GetArrayPos(), 2);
    // Thirty frames, far more than the ten this line needs.
    RunSeconds(0.5);
    EXPECT_EQ(Typed(), "Three");
    TapScreen();
    EXPECT_TRUE(dw().textFinished);
    RunSeconds(0.6);
    EXPECT_FALSE(Open());
}

TEST_F(DisplayWindowTest, ASingleMessageTappedWhileTypingClosesWithoutCompleting) {
    sl().LocalMessage("Welcome back to the castle!");
    // Five characters are up by now. A message given as a plain string isn't completed by a tap,
    // unlike the same text given as a list.
    RunFrames(10);
    dw().DisplayClick();
    EXPECT_TRUE(dw().closing);
    EXPECT_NE(Typed(), "Welcome back to the castle!");
    RunSeconds(0.6);
    EXPECT_FALSE(Open());
}

TEST_F(DisplayWindowTest, ANewMessageReplacesTheLinesShownAndTypesFromItsStart) {
    sl().LocalMessage(std::vector<std::string>{"An old line that is long", "and its second"});
    // Stops in the middle of the first line, so both its typed part and the line waiting behind it
    // have to go.
    RunFrames(12);
    sl().StoryMessage(Dialogue("", Language::OldMan[0], "New"));
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(dw().textArray, std::vector<std::string>{"New"});
    EXPECT_EQ(dw().charName->text, "Old Man");
    RunFrames(6);
    EXPECT_EQ(Typed(), "N");
}

TEST_F(DisplayWindowTest, EveryConversationStartsAsAFreshWindow) {
    // Repeats the conversation on the same window, so the second and third rounds start from
    // whatever the closing before them left in the flags, counters and alphas.
    for (int conversation = 0; conversation < 3; ++conversation) {
        sl().StoryMessage(ThreeSpeakers());
        EXPECT_FALSE(dw().textFinished) << conversation;
        EXPECT_FALSE(dw().closing);
        EXPECT_EQ(dw().closeTime, 0.f);
        EXPECT_EQ(dw().charOrder, 0);
        EXPECT_EQ(dw().display->alpha(), 1.f);
        EXPECT_EQ(dw().textInstance->alpha(), 1.f);
        // Two taps for each of the three lines: one completes it, one moves on or dismisses it.
        for (int tap = 0; tap < 6; ++tap) dw().DisplayClick();
        EXPECT_TRUE(dw().textFinished);
        RunFrames(10);
        EXPECT_NEAR(dw().display->alpha(), 0.9f, 1e-4f) << conversation;  // each closing fades afresh
        RunSeconds(0.5);
        EXPECT_FALSE(Open());
    }
}

TEST_F(DisplayWindowTest, AConversationGivenAsTheLastOneIsDismissedShowsAndIsNotFinished) {
    // The defence tutorial gives its next lines as soon as the previous ones are finished.
    sl().LocalMessage(std::vector<std::string>{"Step one"});
    dw().DisplayClick();
    dw().DisplayClick();
    ASSERT_TRUE(dw().textFinished);
    sl().StoryMessage(ThreeSpeakers());
    EXPECT_FALSE(dw().textFinished);
    // Longer than the closing time, so a closing still running from the dismissed message would
    // have hidden the window by now.
    RunSeconds(1);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Typed(), "First line");
}

TEST_F(DisplayWindowTest, AChangeOfScreenWhileTypingEndsTheConversation) {
    sl().StoryMessage(ThreeSpeakers());
    RunFrames(8);
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    EXPECT_FALSE(Open());
    // The conversation counts as finished although two of its lines were never shown, so nothing
    // that waits for it is left hanging.
    EXPECT_TRUE(dw().textFinished);
    EXPECT_TRUE(dw().textArray.empty());
    EXPECT_FALSE(dw().charBorder->shownSelf());
    sl().LocalMessage("Hello");
    EXPECT_EQ(Typed(), "");
    RunFrames(6);
    EXPECT_EQ(Typed(), "H");
}

TEST_F(DisplayWindowTest, AOneStringMessageAfterAConversationShowsOnlyItself) {
    // Given while the last conversation is still on screen: at its last line, and while it fades out.
    for (int tapsBefore : {4, 6}) {
        sl().StoryMessage(ThreeSpeakers());
        for (int tap = 0; tap < tapsBefore; ++tap) dw().DisplayClick();
        sl().LocalMessage("Saved!");
        EXPECT_FALSE(dw().charBorder->shownSelf()) << tapsBefore;
        // A single string doesn't go into the list. Lines left there would let a later tap bring
        // the old conversation back.
        EXPECT_TRUE(dw().textArray.empty());
        RunFrames(8);
        EXPECT_EQ(Typed(), "Sav") << tapsBefore;
        dw().DisplayClick();  // a single string tapped while typing closes at once
        EXPECT_NE(Typed(), "First line");
        EXPECT_TRUE(dw().closing);
        EXPECT_TRUE(dw().textFinished);
        RunSeconds(0.6);
        EXPECT_FALSE(Open()) << tapsBefore;
    }
}
