/*
 * Draws the dialogue panel and the notice off screen and checks them by counting pixels of exact
 * colours inside the rectangles of their parts. A test puts a message up through SaveLoad, runs
 * the scene until it is drawn, then counts glyph, panel or portrait pixels. Two of the tests also
 * save a picture and print its path, so that the result can be looked at.
 */
#include <cstdio>
#include <string>

#include "MessageWindowsFixture.h"
#include "core/Dialogue.h"
#include "core/DisplayWindow.h"
#include "core/OutputWindow.h"
#include "core/SaveLoad.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// The message windows drawn off screen: what the player sees.
class MessageWindowsPictureTest : public MessageWindowsTest {
protected:
    Rect RectOf(const SceneObject& object) { return ScreenRectOf(object); }
    // Pixels of a rectangle that are exactly one colour.
    int PixelsOf(Rect r, uint32_t colour) {
        // Fractions of the edges are cut off, and the right and bottom edges are left out: x from
        // 10 to 14 covers columns 10 to 13.
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) count += screen().Pixel(x, y) == colour;
        return count;
    }
    // Pixels of a rectangle that are neither of two colours.
    int PixelsOtherThan(Rect r, uint32_t a, uint32_t b) {
        // The two colours must differ, or their pixels would be subtracted twice. The total cuts
        // the width and height to whole pixels while PixelsOf cuts the edges, so both cover the
        // same area when the edges are whole numbers.
        const int total = static_cast<int>(r.width) * static_cast<int>(r.height);
        return total - PixelsOf(r, a) - PixelsOf(r, b);
    }
    // Shows a spoken line until it is typed out and the picture of it is drawn.
    void ShowSpoken(const std::string& speaker, const std::string& line) {
        sl().StoryMessage(Dialogue("test_face", speaker, line));
        RunSeconds(3);
    }

    // Colours are written as red, green, blue and alpha bytes: the panel is 0x16, 0x1A, 0x34 and
    // opaque.
    static constexpr uint32_t panel = 0x161A34FF, white = 0xFFFFFFFF;
};
}  // namespace

TEST_F(MessageWindowsPictureTest, SpokenLinesInJapaneseAndKoreanAreDrawnInThePanelWithTheSpeaker) {
    struct Case {
        int lang;
        const char* line;
        const char* shot;
    };
    for (auto [lang, line, shot] : {Case{1, "お城へようこそ！王様が玉座の間でお待ちかねですよ。まずは会いに行きましょう。", "dialogue-ja"},
                                    Case{2, "성에 온 걸 환영해! 왕께서 알현실에서 기다리고 계셔. 먼저 만나러 가자.", "dialogue-ko"}}) {
        // The language outlives the test, so it is put back to 0 after the loop. The checks in the
        // loop are EXPECTs, so a failed one still reaches that reset.
        Language::currLang = lang;
        ShowSpoken(Language::Lumino[static_cast<size_t>(lang)], line);
        std::printf("picture: %s\n", SaveShot(shot).c_str());
        const Rect text = RectOf(dw().textInstance->object());
        EXPECT_GT(PixelsOf(text, white), 300) << shot;  // the typed glyphs
        EXPECT_EQ(PixelsOtherThan(text, panel, white), 0) << shot;  // on the panel, nothing else
        // The portrait sprite has 16 * 16 = 256 pixels, so more than 3000 means that it is drawn
        // enlarged.
        EXPECT_GT(PixelsOf(RectOf(dw().charFace->object()), faceColour), 3000) << shot;
        EXPECT_GT(PixelsOf(RectOf(dw().charName->object()), white), 50) << shot;
        dw().DisplayClick();
        RunSeconds(1);
    }
    Language::currLang = 0;
}

TEST_F(MessageWindowsPictureTest, TheHintFitsItsLabelInEveryLanguage) {
    sl().LocalMessage("...");
    SceneObject& hint = *dw().display->object().FindChild("ClickHelp");
    const Rect label = RectOf(hint);
    const Rect panelRect = RectOf(dw().display->object());
    for (int lang = 0; lang < 4; ++lang) {
        // The text is set straight on the label, so one open panel serves all four languages.
        hint.GetComponent<Text>()->text = Language::clickToContinue[static_cast<size_t>(lang)];
        RunFrames(1);
        const uint32_t hintColour = 0xD2C896FF;
        const int inside = PixelsOf(label, hintColour);
        EXPECT_GT(inside, 40) << lang;
        // Equal counts mean that the panel holds no hint pixel outside the label.
        EXPECT_EQ(PixelsOf(panelRect, hintColour), inside) << "spills out of its label: " << lang;
    }
}

TEST_F(MessageWindowsPictureTest, TheNoticeIsDrawnInItsColourAtItsShownPlace) {
    Language::currLang = 3;
    // 0.2 * 255 = 51 = 0x33, which gives the 0xFF3333FF counted below.
    sl().OutputMessage(Language::notEnoughGold[3], Color{1.f, 0.2f, 0.2f, 1.f});
    RunSeconds(1);
    std::printf("picture: %s\n", SaveShot("notice-de").c_str());
    OutputWindow& notice = window<OutputWindow>(Windows::OutputWindow);
    EXPECT_GT(PixelsOf(RectOf(notice.textInstance->object()), 0xFF3333FF), 200);
    Language::currLang = 0;
}
