/*
 * Puts up one text after another in the notice, the message window and the dialogue panel, in four
 * languages, and checks on the drawn screen that the glyphs stay inside the text's rectangle. Each
 * test sets a text and hands the window's Text to ExpectFits, which runs a frame and counts
 * exactly white pixels inside and around the rectangle. The check depends on the text being drawn
 * in white and on nothing else white lying near it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "MessageWindowsFixture.h"
#include "core/MessageWindow.h"
#include "core/OutputWindow.h"
#include "core/SaveLoad.h"
#include "platform/UiRect.h"
#include "text/DialogueCatalogue.h"
#include "text/Language.h"

namespace {
// Every text that a message window shows, in every language, drawn in that window: none may spill out of the
// text's rectangle.
class MessageTextsFitTest : public MessageWindowsTest {
protected:
    static constexpr uint32_t white = 0xFFFFFFFF;

    // White pixels around a rectangle (up to a few lines beyond it), and inside it.
    std::pair<int, int> WhiteOutsideAndInside(Rect r) {
        // The scan takes the whole screen width but only 64 pixels above and below the rectangle,
        // so white drawn farther up or down does not count as a spill.
        constexpr int reach = 64;
        int outside = 0, inside = 0;
        // The rows are held to the screen: a rectangle starting at y = 20 is scanned from 0, not
        // from -44.
        for (int y = std::max(0, static_cast<int>(r.y) - reach); y < std::min(Device::screenHeight(), static_cast<int>(r.yMax()) + reach); ++y)
            for (int x = 0; x < Device::screenWidth(); ++x) {
                // Only the exact colour counts, so a glyph edge blended with its background is
                // passed over.
                if (screen().Pixel(x, y) != white) continue;
                (r.Contains(static_cast<float>(x), static_cast<float>(y)) ? inside : outside) += 1;
            }
        return {outside, inside};
    }
    void ExpectFits(const Text& text, const std::string& what) {
        // A new text reaches the screen only with a drawn frame, so the frame runs before the
        // rectangle is read and the pixels are counted.
        RunFrames(1);
        auto [outside, inside] = WhiteOutsideAndInside(ScreenRectOf(text.object()));
        EXPECT_EQ(outside, 0) << what << ": " << text.text;
        // Without this check a text that drew nothing at all would pass, since it leaves no white
        // outside either.
        EXPECT_GT(inside, 0) << what;
    }
};

// Holds a reference to the language table, not a copy, so the table must outlive it. The text
// shown is before + table[lang] + after, for example the "broken" text followed by " Sturdy
// Fishing Rod".
struct Placed {
    const char* name;
    const LangTexts& table;
    std::string before = "", after = "";  // what the caller puts around it
};
}  // namespace

TEST_F(MessageTextsFitTest, NoticesFitTheNotice) {
    const std::vector<Placed> notices = {
        {"statAtMax", Language::statAtMax}, {"dungBossDefeated", Language::dungBossDefeated},
        {"broken", Language::broken, "", " Sturdy Fishing Rod"}, {"mapModeComeBack", Language::mapModeComeBack},
        {"notEnoughGold", Language::notEnoughGold}, {"decoMenu", Language::decoMenu},
        {"comingSoon", Language::comingSoon, "", "..."}, {"addHero", Language::addHero},
        {"nodeLeveledCompletely", Language::nodeLeveledCompletely}, {"unlock4", Language::unlock4},
        {"unlock5", Language::unlock5, "", "36"}, {"craftingNotRead", Language::craftingNotRead},
        {"craftCrateFirst", Language::craftCrateFirst}, {"defNoUnlock2", Language::defNoUnlock2},
        {"failLoginIn", Language::failLoginIn}, {"noInternet", Language::noInternet},
        {"accountExists", Language::accountExists}, {"saved", Language::saved},
        {"saveFailedDiskFull", Language::saveFailedDiskFull},
        {"saveFailedNotWritable", Language::saveFailedNotWritable}, {"saveFailed", Language::saveFailed}};
    OutputWindow& notice = window<OutputWindow>(Windows::OutputWindow);
    for (const Placed& shown : notices) {
        for (size_t lang = 0; lang < 4; ++lang) {
            // White makes the glyphs countable. The next notice is sent after a single frame,
            // without waiting for this one to leave.
            sl().OutputMessage(shown.before + shown.table[lang] + shown.after, Color::White());
            ExpectFits(*notice.textInstance, std::string(shown.name) + " " + std::to_string(lang));
        }
    }
}

TEST_F(MessageTextsFitTest, BattleMessagesFitTheMessageWindow) {
    MessageWindow& message = window<MessageWindow>(Windows::MessageWindow);
    // The list holds pointers, as a braced list of the tables themselves would copy them. A table
    // carries no name, so the label below uses its text in language 0.
    for (const LangTexts* table : {&Language::enemyAmbushed, &Language::skillNotReady, &Language::notEnoughMana,
                                   &Language::escaped, &Language::unableToRun}) {
        for (size_t lang = 0; lang < 4; ++lang) {
            manager().Open(WindowIndex(Windows::MessageWindow), false);
            message.SetText((*table)[lang]);
            ExpectFits(*message.textInstance, (*table)[0] + " " + std::to_string(lang));
        }
    }
}

TEST_F(MessageTextsFitTest, DialogueMessagesFitTheDialoguePanel) {
    const std::vector<Placed> messages = {
        {"repelWornOff", Language::repelWornOff}, {"raftFail", Language::raftFail},
        {"repelSteps", Language::repelSteps, "", " - 25"}, {"wisp0", Language::wisp0}, {"wisp1", Language::wisp1},
        {"wisp2", Language::wisp2}, {"noMapHammerLumino", Language::noMapHammerLumino},
        {"mapModeComeBack", Language::mapModeComeBack}, {"mapModeDefeatKingdom", Language::mapModeDefeatKingdom},
        {"hasJoined", Language::hasJoined, "Archeress ", ""}, {"noSkills", Language::noSkills},
        {"myFirstAbility", Language::myFirstAbility}, {"gazeAtSea", Language::gazeAtSea},
        {"fainted", Language::fainted}, {"noSpaces", Language::noSpaces}, {"update", Language::update}};
    for (const Placed& shown : messages) {
        for (size_t lang = 0; lang < 4; ++lang) {
            sl().LocalMessage(std::vector<std::string>{shown.before + shown.table[lang] + shown.after});
            dw().DisplayClick();  // the whole line at once
            ExpectFits(*dw().textInstance, std::string(shown.name) + " " + std::to_string(lang));
            // The line is already whole here, so this click moves on from it, and the next message
            // follows 0.6 s later.
            dw().DisplayClick();
            RunSeconds(0.6);
        }
    }
}

TEST_F(MessageTextsFitTest, EveryCatalogueLineFitsTheDialoguePanel) {
    const auto catalogue = DialogueCatalogue::Load(std::filesystem::path(LUMINO_DATA_DIR) / DialogueCatalogue::fileName);
    int shown = 0;
    // The books are listed by hand, so a book left out here is neither shown nor counted.
    for (auto book : {CatalogueBook::Tutorial, CatalogueBook::Other, CatalogueBook::Quest, CatalogueBook::Defence,
                      CatalogueBook::Intro, CatalogueBook::CheckTut, CatalogueBook::CastleTutCheck}) {
        for (int number : catalogue->Numbers(book)) {
            // The number comes from Numbers for the same book, which is why the result of Find is
            // used without a null test.
            const CatalogueEntry& entry = *catalogue->Find(book, number);
            // The kill reminder follows the count still to kill.
            const std::string before = book == CatalogueBook::CheckTut && number == 0 ? "25 " : "";
            for (size_t k = 0; k < entry.lines.size(); ++k) {
                for (size_t lang = 0; lang < 4; ++lang) {
                    // Each call replaces the line shown; a tap types it whole.
                    sl().LocalMessage(std::vector<std::string>{before + entry.lines[k][lang]});
                    dw().DisplayClick();
                    ExpectFits(*dw().textInstance, "book " + std::to_string(static_cast<int>(book)) + " entry " +
                                                       std::to_string(number) + " line " + std::to_string(k) +
                                                       " language " + std::to_string(lang));
                    ++shown;
                }
            }
        }
    }
    // 235 lines in four languages make 940. The count fails when lines are added to or lost from
    // these books, so a catalogue that loads short cannot pass unnoticed.
    EXPECT_EQ(shown, 235 * 4);
}
