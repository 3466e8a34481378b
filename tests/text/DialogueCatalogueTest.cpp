/*
 * Checks the dialogue catalogue from two sides: the authored data file against a table of expected
 * line counts and speakers, and small made-up files that must be refused with a message naming the
 * fault. The fixture loads the real file into the static Language::catalogue and sets the static
 * Language::currLang to 0 before a test runs, so a test may change either one. Ask turns a book
 * and a number into the matching routine call, which lets one loop cover every book. The last test
 * calls Load directly and leaves the fixture out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/RecordReader.h"
#include "platform/TempFolder.h"
#include "text/Language.h"

namespace {
// The build passes the folder in as a macro; the fixture's tests therefore read the authored texts
// and not samples.
const std::filesystem::path dataFolder = LUMINO_DATA_DIR;

using Kind = Speaker::Kind;
// A hero needs a second value to say which one speaks, here 0 and 6; the other speakers are told
// apart by kind alone.
const Speaker message{Kind::Message}, guide{Kind::Guide}, king{Kind::King}, villager{Kind::Villager},
    oldMan{Kind::OldMan}, hero0{Kind::Hero, 0}, hero6{Kind::Hero, 6};

// An entry as the game's flows use it: how many lines, and who says them (one speaker for all, or one each).
struct Expected {
    int lines;
    std::vector<Speaker> speakers;
};
using Book = std::map<int, Expected>;

// Every entry of every routine, with its lines and speakers, as the tutorials and scenes show them.
const std::map<CatalogueBook, Book>& ExpectedBooks() {
    // Built once, on the first call. The inner map sorts its numbers, which the comparison with
    // Numbers relies on. A gap, such as Tutorial 6 or Other 4 and 5, is part of the expectation:
    // an entry that turns up there fails the test.
    static const std::map<CatalogueBook, Book> books = {
        {CatalogueBook::Tutorial,
         {{1, {4, {message}}},  {2, {3, {message}}},  {3, {2, {guide}}},    {4, {3, {guide}}},    {5, {4, {guide}}},
          {7, {3, {guide}}},    {8, {5, {king}}},     {9, {5, {message}}},  {10, {4, {guide}}},   {11, {3, {guide}}},
          {12, {3, {guide}}},   {13, {5, {message}}}, {14, {4, {guide}}},   {15, {5, {guide}}},   {16, {2, {guide}}},
          {17, {3, {guide}}},   {18, {3, {guide}}},   {19, {3, {message}}}, {20, {4, {message}}}, {21, {1, {message}}},
          {22, {5, {guide}}},   {23, {5, {guide}}},   {24, {1, {guide}}},   {25, {2, {message}}}, {26, {2, {message}}},
          {27, {5, {guide}}}}},
        {CatalogueBook::Other,
         {{0, {5, {guide}}}, {1, {3, {guide}}}, {2, {4, {message}}}, {3, {2, {hero0, hero6}}}, {6, {4, {guide}}}}},
        {CatalogueBook::Quest,
         {{0, {6, {message}}},
          {1, {5, {message}}},
          {2, {3, {message}}},
          {3, {7, {guide}}},
          {4, {5, {guide}}},
          {5, {3, {hero0, villager, villager}}},
          {6, {3, {villager}}},
          {7, {5, {hero0, villager, villager, hero0, villager}}},
          {8, {4, {villager, villager, oldMan, oldMan}}},
          {9, {3, {oldMan}}}}},
        {CatalogueBook::Defence,
         {{0, {3, {guide}}},  {1, {3, {guide}}},  {2, {3, {guide}}},  {3, {3, {guide}}},  {4, {4, {guide}}},
          {5, {3, {guide}}},  {6, {2, {guide}}},  {7, {4, {guide}}},  {8, {6, {guide}}},  {9, {4, {guide}}},
          {10, {4, {guide}}}, {11, {6, {guide}}}, {12, {5, {guide}}}, {13, {2, {guide}}}, {14, {3, {guide}}},
          {15, {3, {guide}}}, {16, {2, {guide}}}}},
        {CatalogueBook::Intro, {{0, {11, {message}}}}},
        {CatalogueBook::CheckTut,
         {{0, {1, {message}}}, {1, {1, {message}}}, {2, {1, {message}}}, {3, {1, {message}}}, {4, {1, {guide}}},
          {5, {1, {message}}}}},
        {CatalogueBook::CastleTutCheck,
         {{0, {1, {message}}}, {1, {1, {message}}}, {2, {1, {guide}}}, {3, {1, {guide}}}, {4, {1, {message}}},
          {5, {1, {message}}}, {6, {1, {guide}}}}},
    };
    return books;
}

// The routine of a book, as a caller asks it.
std::vector<std::string> Ask(CatalogueBook book, int number) {
    // Each routine's answer is brought to the same form, a list of lines, so the caller need not
    // know which routines return a single string. There is no default label, so a compiler that
    // warns about unhandled enumerators will point here when a book is added.
    switch (book) {
        case CatalogueBook::Tutorial: return Language::GetTutLang(number);
        case CatalogueBook::Other: return Language::GetOtherLang(number);
        case CatalogueBook::Quest: return Language::GetQuestLang(number);
        case CatalogueBook::Defence: return Language::DefenceMenuTut(number);
        // The intro routine takes no number. The check keeps a number other than 0 from being
        // answered with the intro's lines.
        case CatalogueBook::Intro: return number == 0 ? Language::GetIntroLang() : std::vector<std::string>{};
        case CatalogueBook::CheckTut: {
            // This routine gives one string, empty when the entry does not exist. Wrapping an
            // empty string would count as one line, so it becomes an empty list and a missing
            // entry shows up as 0 lines.
            std::string line = Language::GetCheckTut(number);
            return line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line};
        }
        case CatalogueBook::CastleTutCheck: {
            std::string line = Language::CastleTutCheck(number);
            return line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line};
        }
    }
    // Every case above returns, so this serves a value outside the listed books.
    return {};
}

class DialogueCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Language and catalogue are both static and outlive a test. Setting them anew here undoes
        // what the test before did, such as the one that drops the catalogue.
        Language::currLang = 0;
        Language::catalogue = DialogueCatalogue::Load(dataFolder / DialogueCatalogue::fileName);
    }
    // Tests outside this fixture share currLang, so one that ended in another language must not
    // pass it on.
    void TearDown() override { Language::currLang = 0; }
};
}  // namespace

TEST_F(DialogueCatalogueTest, EveryRoutineHasItsEntriesWithTheirLinesAndSpeakersInAllFourLanguages) {
    for (const auto& [book, entries] : ExpectedBooks()) {
        std::vector<int> numbers;
        // Taken from a map, so the numbers are ascending, and Numbers has to give them in that
        // order too. Comparing the whole list catches an entry too many as well as one missing.
        for (const auto& [number, expected] : entries) numbers.push_back(number);
        EXPECT_EQ(Language::catalogue->Numbers(book), numbers) << static_cast<int>(book);
        for (const auto& [number, expected] : entries) {
            const std::string what = std::to_string(static_cast<int>(book)) + "/" + std::to_string(number);
            for (int lang = 0; lang < 4; ++lang) {
                // The routines take no language argument and answer in currLang, so it has to be
                // set before Ask.
                Language::currLang = lang;
                const std::vector<std::string> lines = Ask(book, number);
                EXPECT_EQ(static_cast<int>(lines.size()), expected.lines) << what << " in language " << lang;
                for (const std::string& line : lines) EXPECT_FALSE(line.empty()) << what;
            }
            std::vector<Speaker> speakers = expected.speakers;
            if (speakers.size() == 1) speakers.assign(static_cast<size_t>(expected.lines), speakers.front());
            // SpeakersOf gives one speaker for each line even where the expectation names just
            // one: Tutorial 1 has 4 lines, so it must answer with Message four times. Quest 5 has
            // 3 lines and lists its 3 speakers in order.
            EXPECT_EQ(Language::SpeakersOf(book, number), speakers) << what;
        }
    }
}

TEST_F(DialogueCatalogueTest, NumbersWithoutAnEntryGiveNothing) {
    // -1 and 0 lie below the first entry, 28 is one past the last, and 6 is a gap between entries
    // 5 and 7.
    for (int tut : {-1, 0, 6, 28}) EXPECT_TRUE(Language::GetTutLang(tut).empty()) << tut;
    for (int other : {4, 5, 7}) EXPECT_TRUE(Language::GetOtherLang(other).empty()) << other;
    EXPECT_TRUE(Language::GetQuestLang(10).empty());
    EXPECT_TRUE(Language::DefenceMenuTut(17).empty());
    EXPECT_TRUE(Language::DefenceMenuTut(-1).empty());
    // The routines for a single line answer with an empty string where the others give an empty
    // list; 6 and 7 are the first numbers past the ends of these two books.
    EXPECT_EQ(Language::GetCheckTut(6), "");
    EXPECT_EQ(Language::CastleTutCheck(7), "");
    EXPECT_TRUE(Language::SpeakersOf(CatalogueBook::Tutorial, 6).empty());
    EXPECT_TRUE(Language::SpokenLines(CatalogueBook::Tutorial, 6).empty());
}

TEST_F(DialogueCatalogueTest, LinesTheGameQuotesReadAsWritten) {
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    EXPECT_EQ(Language::GetTutLang(16), (std::vector<std::string>{
        "The dungeon is no joke. Let's take a few detours to prepare.",
        "To the very left is Siren Rock, head there first."}));
    // The comparison is exact, so the blank at the end of this text, and the one at the start of a
    // Defence line below, must survive loading untrimmed.
    EXPECT_EQ(Language::GetTutLang(4).back(), "Now then, let's plant something! ");
    EXPECT_EQ(Language::GetTutLang(8).front(), "Knight! Come in closer, how's that dusty plot of a farm holding up?");
    EXPECT_EQ(Language::GetOtherLang(6).front(), "Ahoy there Heroes! Ready to go on some IDLE adventures?");
    EXPECT_EQ(Language::GetQuestLang(3).front(), "Hey! Fishing is an important hobby in ZV2. ");
    EXPECT_EQ(Language::DefenceMenuTut(0).front(), "Here we an overview of the Kingdom.");
    EXPECT_EQ(Language::DefenceMenuTut(8)[3], " Even better if you make them take a break, they heal quickly.");
    EXPECT_EQ(Language::DefenceMenuTut(15)[1], "The Queen spider can summon other spiders, taker her out quick! ");
    EXPECT_EQ(Language::GetOtherLang(0).front(), "OMG! You've gained a level!");
    EXPECT_EQ(Language::GetQuestLang(5).front(), "Great town of RiverRun, is everyone ok!?");
    EXPECT_EQ(Language::GetCheckTut(1), "Perhaps I should heal before leaving. Click the top button.");
    EXPECT_EQ(Language::GetCheckTut(2), "We should plant the days harvest before heading out...");
    EXPECT_EQ(Language::GetCheckTut(3), "Fortify your weapon first...");
    EXPECT_EQ(Language::CastleTutCheck(0), "You must see the King before roaming the castle.");
    EXPECT_EQ(Language::CastleTutCheck(6), "Hey, before we head out I really think we should check in to the tavern. ");
}

TEST_F(DialogueCatalogueTest, TheKillReminderFollowsTheCountAfterABlank) {
    const int target = 5, progress = 3;  // the caller writes what is still to kill, then a blank
    // 5 - 3 leaves 2, and the caller's blank follows it, so the catalogue's line has to begin at
    // "left" without a blank of its own.
    EXPECT_EQ(std::to_string(target - progress) + " " + Language::GetCheckTut(0), "2 left to kill... ");
    for (int lang = 0; lang < 4; ++lang) {
        Language::currLang = lang;
        EXPECT_EQ(Language::GetCheckTut(0).back(), ' ') << lang;  // the line's own trailing blank stays
    }
}

TEST_F(DialogueCatalogueTest, StepsFetchedBeforeALanguageChangeKeepTheirLanguage) {
    // A list of its own strings, which a later change of currLang cannot reach.
    const std::vector<std::string> fetched = Language::DefenceMenuTut(4);
    Language::currLang = 1;
    EXPECT_EQ(fetched.front(), "Let's go over the basics.");
    EXPECT_NE(Language::DefenceMenuTut(4).front(), fetched.front());
    // Both languages have the same number of steps, so an index into one list fits the other.
    EXPECT_EQ(Language::DefenceMenuTut(4).size(), fetched.size());
}

TEST_F(DialogueCatalogueTest, WithoutACatalogueEveryRoutineGivesNothing) {
    // Entry 1 of the tutorials has 4 lines while a catalogue is loaded, so the empty answers below
    // come from its absence. The next SetUp loads it again.
    Language::catalogue.reset();
    EXPECT_TRUE(Language::GetTutLang(1).empty());
    EXPECT_TRUE(Language::GetIntroLang().empty());
    EXPECT_EQ(Language::CastleTutCheck(0), "");
}

TEST(DialogueCatalogueFile, FaultsStopWithTheEntryAndTheLine) {
    struct Case {
        const char* name;
        std::string entry;  // entry 1 of GetTutLang
        const char* named;  // what the message must name
    };
    // One well-formed line in four languages, so a case built on it is refused for its own fault
    // and not for the line.
    const std::string row = R"(["a", "b", "c", "d"])";
    const std::vector<Case> cases = {
        {"three languages", R"({"shownAs": "guide", "lines": [["a", "b", "c"]]})", "GetTutLang 1, line 0"},
        {"an empty text", R"({"shownAs": "guide", "lines": [["a", "", "c", "d"]]})", "GetTutLang 1, line 0"},
        {"no lines", R"({"shownAs": "guide", "lines": []})", "GetTutLang 1"},
        {"speakers for too few lines", R"({"shownAs": ["guide"], "lines": [)" + row + "," + row + "]}", "2 lines"},
        {"an unknown speaker", R"({"shownAs": "jester", "lines": [)" + row + "]}", "jester"},
        {"no speaker", R"({"lines": [)" + row + "]}", "shownAs"},
        {"a stray field", R"({"shownAs": "guide", "speaker": "king", "lines": [)" + row + "]}", "speaker"},
    };
    // The six other books, left empty. A file must name every book, so without them the missing
    // book would raise an error of its own and hide the fault under test.
    const std::string otherBooks = R"("GetOtherLang": {}, "GetQuestLang": {}, "DefenceMenuTut": {}, "GetIntroLang": {},
                                      "GetCheckTut": {}, "CastleTutCheck": {})";
    TempFolder folder;
    const auto file = folder.path() / "dialogue.json";
    // The stream is a temporary that ends with the statement, so the text is written out and the
    // file closed before Load opens it. Opening also empties the file of the case before.
    auto write = [&](const std::string& text) { std::ofstream(file) << text; };
    for (const Case& c : cases) {
        write(R"({"GetTutLang": {"1": )" + c.entry + "}, " + otherBooks + "}");
        try {
            DialogueCatalogue::Load(file);
            // Reached when Load accepts the file. The loop uses try and catch, not EXPECT_THROW,
            // because the message has to be searched as well; an exception of another type still
            // fails the test.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const RecordError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << c.name << ": " << error.what();
        }
    }
    // The six other books without GetTutLang.
    write("{" + otherBooks + "}");
    EXPECT_THROW(DialogueCatalogue::Load(file), RecordError) << "a missing book";
    write(R"({"GetTutLang": {}, "Unread": {}, )" + otherBooks + "}");
    EXPECT_THROW(DialogueCatalogue::Load(file), RecordError) << "a book no routine reads";
    // Entry numbers are written as JSON keys, so they arrive as text and have to be readable as
    // numbers.
    write(R"({"GetTutLang": {"one": {"shownAs": "guide", "lines": [)" + row + "]}}, " + otherBooks + "}");
    EXPECT_THROW(DialogueCatalogue::Load(file), RecordError) << "an entry without a number";
    // A file that does not exist gives the same exception type as a faulty one, so a caller has
    // one type to catch.
    EXPECT_THROW(DialogueCatalogue::Load(folder.path() / "missing.json"), RecordError);
}
