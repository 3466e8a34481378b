/*
 * Checks the wording of the Language tables and of the dialogue catalogue: the exact English, four
 * texts without gaps, well-formed UTF-8, the right scripts, and one fixed translation for each
 * recurring game word. Both sources are brought to a list of Table rows, so IsUtf8, HasNonAscii
 * and CheckGameWords serve them alike. A row refers to its texts without owning them, so the
 * Language or CatalogueLines behind it must live as long as the rows are read. In every table
 * index 0 is English, 1 Japanese, 2 Korean and 3 German.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "text/Language.h"

namespace {

// A row pairs a table with the name that failure messages print. It owns nothing: the name is a
// bare pointer and the texts are a reference.
struct Table {
    const char* name;
    // For a table that belongs to a Language object, such as skip, this refers into the object
    // given to AllTables. Reading the row after that object has ended would be undefined.
    const LangTexts& texts;
    // Typed out apart from the table itself, so a change to the English shows up as a difference.
    // Rows made from catalogue lines leave it empty, and the tests on them do not read it.
    const char* english;
};

// Every table with the English text it must show word for word.
std::vector<Table> AllTables(const Language& language) {
    // Tables written with Language:: are static, those with language. belong to the object passed
    // in. Nothing collects the tables by itself: a new one has to be added here, and the count
    // expected in the first test raised with it, or it stays unchecked. Blanks in the English
    // column count, as in "Unlocked after Quest ", because a number is appended there.
    return {
        {"gold", Language::gold, "Gold :"},
        {"leave", Language::leave, "Leave"},
        {"heal", Language::heal, "Heal"},
        {"back", Language::back, "Back"},
        {"upgrade", Language::upgrade, "Upgrade"},
        {"exit", Language::exit, "Exit"},
        {"languageType", Language::languageType, "English"},
        {"accept", Language::accept, "Accept"},
        {"clickToContinue", Language::clickToContinue, "Click to Continue"},
        {"confirm", Language::confirm, "Confirm"},
        {"current", Language::current, "Current"},
        {"next", Language::next, "Next"},
        {"max", Language::max, "MAX"},
        {"hourAbr", Language::hourAbr, "H"},
        {"info", Language::info, "Info"},
        {"continueWord", Language::continueWord, "Continue"},
        {"settings", Language::settings, "Settings"},
        {"rotate", Language::rotate, "Rotate"},
        {"controls", Language::controls, "Controls"},
        {"quit", Language::quit, "Quit"},
        {"low", Language::low, "Low"},
        {"high", Language::high, "High"},
        {"start", Language::start, "Start"},
        {"new_word", Language::new_word, "New"},
        {"load", Language::load, "Load"},
        {"level", Language::level, "Level"},
        {"levelAbbr", Language::levelAbbr, "Lvl"},
        {"power", Language::power, "Power"},
        {"points", Language::points, "Points"},
        {"requirements", Language::requirements, "Requirements"},
        {"item", Language::item, "Item"},
        {"own", Language::own, "Own"},
        {"buy", Language::buy, "Buy"},
        {"free", Language::free, "Free"},
        {"sell", Language::sell, "Sell"},
        {"bank", Language::bank, "Bank"},
        {"reset", Language::reset, "Reset"},
        {"set", Language::set, "Set"},
        {"remove", Language::remove, "Remove"},
        {"noItems", Language::noItems, "No Items in Inventory"},
        {"Lumino", Language::Lumino, "Lumino"},
        {"KingCovid", Language::KingCovid, "King Covid"},
        {"Villager", Language::Villager, "Villager"},
        {"OldMan", Language::OldMan, "Old Man"},
        {"victory", Language::victory, "Victory"},
        {"defeat", Language::defeat, "Defeat"},
        {"run", Language::run, "Run"},
        {"miss", Language::miss, "MISS"},
        {"battle", Language::battle, "Battle"},
        {"cooldown", Language::cooldown, "Cooldown"},
        {"turns", Language::turns, "Turns"},
        {"amount", Language::amount, "Amount"},
        {"basedOnLevel", Language::basedOnLevel, "*Amount increase based on level"},
        {"skills", Language::skills, "Skills"},
        {"health", Language::health, "Health"},
        {"magic", Language::magic, "Magic"},
        {"agility", Language::agility, "Agility"},
        {"luck", Language::luck, "Luck"},
        {"phyAtt", Language::phyAtt, "Physical Attack"},
        {"phyDef", Language::phyDef, "Physical Defence"},
        {"magAtt", Language::magAtt, "Magic Attack"},
        {"magDef", Language::magDef, "Magic Defence"},
        {"attack", Language::attack, "Attack"},
        {"accuracy", Language::accuracy, "Accuracy"},
        {"idle", Language::idle, "Idle"},
        {"healthInfo", Language::healthInfo, "Amount of Damage Taken before Death"},
        {"magicInfo", Language::magicInfo, "Amount of usable magic points for Skills"},
        {"agilityInfo", Language::agilityInfo, "Affects Battle Speed"},
        {"luckInfo", Language::luckInfo, "Affects Gold Drop (for map leader) and Critical % (all)"},
        {"phyAttInfo", Language::phyAttInfo, "Physical Damage Dealt"},
        {"phyDefInfo", Language::phyDefInfo, "Physical Damage Reduced"},
        {"magAttInfo", Language::magAttInfo, "Magic Damage Dealt"},
        {"magDefInfo", Language::magDefInfo, "Magic Damage Reduced"},
        {"enemyAmbushed", Language::enemyAmbushed, "The enemy ambushed you!"},
        {"skillNotReady", Language::skillNotReady, "Skill is not ready yet."},
        {"notEnoughMana", Language::notEnoughMana, "Not enough mana"},
        {"escaped", Language::escaped, "You managed to escape!"},
        {"unableToRun", Language::unableToRun, "Could not run away!"},
        {"skillReadyIn", Language::skillReadyIn, "Skill is ready in"},
        {"noHeroesDead", Language::noHeroesDead, "No Heroes are Dead."},
        {"heroes", Language::heroes, "Heroes"},
        {"recall", Language::recall, "Recall"},
        {"leaderbonus", Language::leaderbonus, "Leader Bonus \n+20%"},
        {"repel", Language::repel, "Repel"},
        {"revive", Language::revive, "Revive"},
        {"wispInfo", Language::wispInfo, "The Wisp wishes to heal your wounds for half your findings..."},
        {"story", Language::story, "Story"},
        {"dungeon", Language::dungeon, "Dungeon"},
        {"storyMap", Language::storyMap, "Story Map"},
        {"dungeonMap", Language::dungeonMap, "Dungeon Map"},
        {"chapter", Language::chapter, "Chapter"},
        {"newOrLoad", Language::newOrLoad, "New Map or Load Previous?"},
        {"loseHalfGold", Language::loseHalfGold, "*Lose some of your gold and start a new map?"},
        {"dungteleInfo", Language::dungteleInfo, "*Defeat boss each day to teleport"},
        {"taxes", Language::taxes, "Taxes"},
        {"questType", Language::questType, "Quest Type"},
        {"reward", Language::reward, "Reward"},
        {"kill", Language::kill, "Kill"},
        {"collect", Language::collect, "Collect"},
        {"outOfStock", Language::outOfStock, "Out of Stock"},
        {"merchant", Language::merchant, "Merchant"},
        {"stages", Language::stages, "Stages"},
        {"descendToNext", Language::descendToNext, "Descend To Next Level?"},
        {"castle", Language::castle, "Castle"},
        {"nextLevel", Language::nextLevel, "Next Level"},
        {"descend", Language::descend, "Descend"},
        {"blocked", Language::blocked, "Blocked"},
        {"wispererActive", Language::wispererActive, "Wisperer Active"},
        {"gameOverInfo1", Language::gameOverInfo1, "So you've fainted in battle..."},
        {"gameOverInfo2", Language::gameOverInfo2, "King Covid LOVES being called on."},
        {"gameOverInfo3", Language::gameOverInfo3, "The King takes half your findings..."},
        {"mapAmount", Language::mapAmount, "Map Amount"},
        {"afterTaxes", Language::afterTaxes, "After Taxes"},
        {"repelWornOff", Language::repelWornOff, "Repel has worn off!"},
        {"raftFail", Language::raftFail, "The shabby raft fell apart"},
        {"repelSteps", Language::repelSteps, "Repelling all monsters! Steps Left"},
        {"statAtMax", Language::statAtMax, "Hero stat is at maximum!"},
        {"peakIntoDarkness", Language::peakIntoDarkness, "You peak down into the darkness of the next level... not today death."},
        {"wisp0", Language::wisp0, "Monk whispered something to the wisp, it happily restored your heroes HP and MP."},
        {"wisp1", Language::wisp1, "The Wisp took half the gold found and restored your heroes HP and MP."},
        {"wisp2", Language::wisp2, "The Wisp silently drifted into the darkness..."},
        {"dungBossDefeated", Language::dungBossDefeated, "The boss is still knocked out..."},
        {"broken", Language::broken, "You have broken your"},
        {"noMapHammerLumino", Language::noMapHammerLumino, "I bet a hammer could break this... If only we could craft it."},
        {"mapModeComeBack", Language::mapModeComeBack, "Nothing here at the moment..."},
        {"mapModeDefeatKingdom", Language::mapModeDefeatKingdom, "To enter, Defend last level in Kingdom "},
        {"chance", Language::chance, "Chance"},
        {"forge", Language::forge, "Forge"},
        {"craft", Language::craft, "Craft"},
        {"fortify", Language::fortify, "Fortify"},
        {"evolve", Language::evolve, "Evolve"},
        {"legendary", Language::legendary, "Legendary"},
        {"quest", Language::quest, "Quest"},
        {"building", Language::building, "Building"},
        {"badge", Language::badge, "Badges"},
        {"weapon", Language::weapon, "Weapon"},
        {"misc", Language::misc, "Misc"},
        {"goal", Language::goal, "Goal"},
        {"questGold", Language::questGold, "Quest Gold"},
        {"recallAll", Language::recallAll, "Recall All"},
        {"lockedHeroes", Language::lockedHeroes, "Locked Heroes"},
        {"maxStatsWeapon", Language::maxStatsWeapon, "Stats + Weapon"},
        {"totalGoldGained", Language::totalGoldGained, "Total Gold Gained"},
        {"hire", Language::hire, "Hire"},
        {"plant", Language::plant, "Plant"},
        {"water", Language::water, "Water"},
        {"harverst", Language::harverst, "Harvest"},
        {"destroy", Language::destroy, "Destroy"},
        {"age", Language::age, "Age"},
        {"days", Language::days, "Days"},
        {"ready", Language::ready, "READY!"},
        {"craftMoreRods", Language::craftMoreRods, "Craft more Rods!"},
        {"notEnoughGold", Language::notEnoughGold, "Not enough gold!"},
        {"hasJoined", Language::hasJoined, "has joined the team!"},
        {"decoMenu", Language::decoMenu, "Decorating available after quest 50"},
        {"comingSoon", Language::comingSoon, "Coming Soon"},
        {"addHero", Language::addHero, "Please add a hero to begin!"},
        {"checkItem", Language::checkItem, "Select an item to view info"},
        {"noSkills", Language::noSkills, "No known skills, come back after first skill in unlocked."},
        {"nowWieldLegend", Language::nowWieldLegend, " can now wield a Legendary weapon."},
        {"levelToUnlock", Language::levelToUnlock, "*Level up to unlock!"},
        {"nodeLeveledCompletely", Language::nodeLeveledCompletely, "Node is leveled up completely!"},
        {"myFirstAbility", Language::myFirstAbility, "My first ability, Heal! Our travels should be much easier from here on out."},
        {"gazeAtSea", Language::gazeAtSea, "You gaze out at the sea in awe, maybe you will take up fishing one day."},
        {"unlock4", Language::unlock4, "Acquire 4 heroes to begin a voyage!"},
        {"unlock5", Language::unlock5, "Unlocked after Quest "},
        {"craftingNotRead", Language::craftingNotRead, "Crafting available on quest 15"},
        {"craftCrateFirst", Language::craftCrateFirst, "Please craft a crate first."},
        {"defNoUnlock1", Language::defNoUnlock1, "First beat quest "},
        {"defNoUnlock2", Language::defNoUnlock2, "Finish previous section first."},
        {"fainted", Language::fainted, "Your hero is fainted!"},
        {"create", Language::create, "Create"},
        {"signIn", Language::signIn, "Sign In"},
        {"signOut", Language::signOut, "Sign Out"},
        {"dontAskAgain", Language::dontAskAgain, "Dont ask again"},
        {"guestUser", Language::guestUser, "Guest User"},
        {"loginInfoWrong", Language::loginInfoWrong, "Username or password incorrect"},
        {"noSpaces", Language::noSpaces, "No spaces allowed"},
        {"failLoginIn", Language::failLoginIn, "Failed to login. Contact Support. Log in with local data."},
        {"noInternet", Language::noInternet, "Not connected to the internet. Log in offline."},
        {"failRegister", Language::failRegister, "Failed to register. Please Try Again"},
        {"accountExists", Language::accountExists, "User name is taken"},
        {"saved", Language::saved, "Saved all data"},
        {"update", Language::update, "Update to the latest version"},
        {"skip", language.skip, "Skip"},
        {"torch", language.torch, "Torch"},
        {"use", language.use, "Use"},
        {"requireNotMet", language.requireNotMet, "Requirements not met"},
        {"resetSkillPoints", language.resetSkillPoints, "Reset Skill Points?"},
        {"upBuildingForge", language.upBuildingForge, "Building Level Insufficient"},
        {"animate", language.animate, "Animate"},
        {"graphics", language.graphics, "Graphics"},
        {"previous", language.previous, "Previous"},
        {"mode", language.mode, "Mode"},
        {"starInfo", language.starInfo, "*HP / MP / Main Stat increase 5% of max, times star level"},
        {"dailyQuest", language.dailyQuest, "Daily Quest"},
        {"noMoreQuests", language.noMoreQuests, "No More Quests"},
        {"attemps", language.attemps, "Attempts"},
        {"voyage", language.voyage, "Voyage"},
        {"returnWord", language.returnWord, "Return"},
        {"username", language.username, "Username"},
        {"password", language.password, "Password"},
        {"enterText", language.enterText, "Enter Text..."},
        {"newWord", language.newWord, "New"},
        {"offline", language.offline, "Offline"},
        {"registerUser", language.registerUser, "Register User"},
        {"registerInfo", language.registerInfo, "Registration required for online services. User data will be lost if uninstalled."},
        {"charSet", language.charSet, "3 - 12 Letters, Numbers and Special"},
        {"alwaysIntFirst", language.alwaysIntFirst, "ZV2 will always try online first"},
        {"regOrSignIn", language.regOrSignIn, "Sign In will delete all current session data!"},
        {"decor", language.decor, "Decor"},
        {"walls", language.walls, "Walls"},
        {"cabin", language.cabin, "Cabin"},
        {"nature", language.nature, "Nature"},
    };
}

// Whether the bytes are well-formed UTF-8 (no stray or cut multi-byte sequences).
bool IsUtf8(const std::string& text) {
    // The loop has no step of its own; i moves on by the length of each sequence, so it rests on a
    // lead byte at every turn. An empty text passes, as there is nothing to be wrong.
    for (size_t i = 0; i < text.size();) {
        // char may be signed, and a byte such as 0xE3 would then be negative and compare and shift
        // wrongly.
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length of the sequence: 0x41 is below 0x80 and
        // stands alone, 0xC3 >> 5 is 0x6 and means 2 bytes, 0xE3 >> 4 is 0xE and means 3, 0xF0 >>
        // 3 is 0x1E and means 4. A byte such as 0x85, which can only continue a sequence, matches
        // none of them and gives 0.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // 0 means a stray byte, and a length reaching past the end means a cut character, such as
        // a 3-byte one with 2 bytes left. The test must come before the loop below, which reads up
        // to text[i + length - 1]; it also keeps a length of 0 from holding i in place for good.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            // A following byte has 10 as its top two bits: 0x97 >> 6 is 2 and passes, while a
            // plain letter such as 0x41 gives 1 and shows that the sequence was broken off.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

bool HasNonAscii(const std::string& text) {
    for (char c : text) {
        // In UTF-8 every byte of a character outside ASCII is 0x80 or above, so one such byte
        // settles it. Without the cast, a signed char could never reach 0x80 and the answer would
        // be false for every text.
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

}  // namespace

TEST(Language, EveryTableHasFourTextsAndTheEnglishAsWritten) {
    // Supplies the tables that are not static, and stays alive until the rows have been read.
    Language language;
    auto tables = AllTables(language);
    // A row lost from the list would otherwise leave its table unchecked without a failure. The
    // number has to change whenever a table is added or removed.
    EXPECT_EQ(tables.size(), 214u);
    for (const Table& table : tables) {
        EXPECT_EQ(table.texts[0], table.english) << table.name;
        for (int lang = 0; lang < 4; ++lang) {
            // An empty text is well-formed UTF-8, so it needs this check of its own.
            EXPECT_FALSE(table.texts[lang].empty()) << table.name << " " << lang;
            EXPECT_TRUE(IsUtf8(table.texts[lang])) << table.name << " " << lang;
        }
    }
}

TEST(Language, JapaneseAndKoreanAreWrittenInTheirOwnScripts) {
    Language language;
    for (const Table& table : AllTables(language)) {
        // Made a std::string because == between two const char pointers would compare addresses
        // and not the words.
        std::string name = table.name;
        if (name == "max" || name == "levelAbbr") continue;  // "MAX" and "Lv" read the same everywhere
        // This asks for one character outside ASCII, not for a text wholly in its script, so
        // digits, signs and "HP" may stay. German is left out because many of its words, such as
        // "Gold", are plain ASCII.
        EXPECT_TRUE(HasNonAscii(table.texts[1])) << name << ": " << table.texts[1];
        EXPECT_TRUE(HasNonAscii(table.texts[2])) << name << ": " << table.texts[2];
    }
}

TEST(Language, LanguageMenuNamesEachLanguageInItself) {
    // The order of the names fixes which index stands for which language everywhere else. The
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(Language::languageType, (LangTexts{"English", "日本語", "한국어", "Deutsch"}));
}

TEST(Language, TextsThatComposeKeepTheirSeparators) {
    // The caller appends a number or a name right after these; the English blank must stay.
    EXPECT_EQ(Language::unlock5[0] + "36", "Unlocked after Quest 36");
    EXPECT_EQ(Language::defNoUnlock1[0] + "12", "First beat quest 12");
    // This one has no blank after the colon, so the number follows it directly; a blank added to
    // the table would show here.
    EXPECT_EQ(Language::gold[0] + "120", "Gold :120");
    // Here the name comes before the text, so the blank stands at the start of it.
    EXPECT_EQ("Knight" + Language::nowWieldLegend[0], "Knight can now wield a Legendary weapon.");
    // Both the blank and the line break after it belong to the text.
    EXPECT_EQ(Language::leaderbonus[0], "Leader Bonus \n+20%");
    // Korean and German put a blank before the number too; Japanese runs straight on.
    EXPECT_EQ(Language::unlock5[2].back(), ' ');
    EXPECT_EQ(Language::defNoUnlock1[2].back(), ' ');
    EXPECT_EQ(Language::defNoUnlock1[3].back(), ' ');
    EXPECT_EQ(Language::unlock5[3].back(), ' ');
}

namespace {
struct Term {
    // A regular expression searched for anywhere in the English text, whatever its case.
    const char* englishPattern;
    // The places 1 to 3 are what the other languages are searched for. Place 0 is not used in the
    // search, as the pattern does that work for English.
    LangTexts word;
};

// The game's words that every text writes the same way in each language.
const std::vector<Term>& Terms() {
    // Built on the first call, which comes from a running test, so a static table such as
    // KingCovid is already filled when it is copied. The \b marks bind a pattern to whole words:
    // "hero" and "heroes" match, "heroic" does not. The last pattern maps two English words, skill
    // and ability, to one word in each other language.
    static const std::vector<Term> terms = {
        {"\\bgold\\b", {"gold", "ゴールド", "골드", "Gold"}},
        {"\\bhero(es)?\\b", {"hero", "ヒーロー", "영웅", "Held"}},
        {"\\bquests?\\b", {"quest", "クエスト", "퀘스트", "Quest"}},
        {"\\bking covid\\b", Language::KingCovid},
        {"\\bwisp\\b", {"wisp", "ウィスプ", "위습", "Irrlicht"}},
        {"\\bskills?\\b|\\babilit(y|ies)\\b", {"skill", "スキル", "스킬", "Fähigkeit"}},
    };
    return terms;
}

// How many of the texts use a game word in English; each must use the same word in the other languages.
int CheckGameWords(const std::vector<Table>& tables) {
    int checked = 0;
    for (const Term& term : Terms()) {
        // Compiled once for each term, outside the loop over the texts, as building a regular
        // expression costs far more than a search. Ignoring case lets "Gold" at the start of a
        // text match as well as "gold" within it.
        std::regex english(term.englishPattern, std::regex::icase);
        for (const Table& table : tables) {
            if (!std::regex_search(table.texts[0], english)) continue;
            // Counts pairs of a term and a text, so "Quest Gold" adds one for gold and one for
            // quest.
            ++checked;
            for (int lang = 1; lang < 4; ++lang) {
                // Looks for the word as a part of the text, so "Held" is also found in "Helden"
                // and "Fähigkeit" in "Fähigkeiten". Unlike the English search this one minds case:
                // a German compound ending in a small "gold" would not count as saying "Gold".
                EXPECT_NE(table.texts[lang].find(term.word[lang]), std::string::npos)
                    << table.name << " should say " << term.word[lang] << ": " << table.texts[lang];
            }
        }
    }
    // Callers require a minimum of this count. Without it, patterns that match nothing would let
    // the whole check pass in silence.
    return checked;
}

// Every line of the dialogue catalogue in data/, named by its book, entry and line.
struct CatalogueLines {
    // Owns the characters that the rows' names point to, so it must not change once the rows are
    // made.
    std::vector<std::string> names;
    std::vector<LangTexts> lines;
    // Refers into the two vectors above. A copy of this object would still have rows pointing into
    // the first one, so it is meant to be used where it was made.
    std::vector<Table> tables;

    CatalogueLines() {
        // The catalogue ends with the constructor, so whatever the rows need has to be copied out
        // of it before then.
        auto catalogue = DialogueCatalogue::Load(std::filesystem::path(LUMINO_DATA_DIR) / DialogueCatalogue::fileName);
        // The books are listed by hand, so a new one is left out of these checks until it is added
        // here.
        for (auto book : {CatalogueBook::Tutorial, CatalogueBook::Other, CatalogueBook::Quest, CatalogueBook::Defence,
                          CatalogueBook::Intro, CatalogueBook::CheckTut, CatalogueBook::CastleTutCheck})
            for (int number : catalogue->Numbers(book)) {
                // The number comes from the same book's own list, so Find has an entry to give and
                // its result can be used directly.
                const auto& entry = *catalogue->Find(book, number);
                for (size_t k = 0; k < entry.lines.size(); ++k) {
                    // Gives failures a place to look in the data file. The book appears as its
                    // enumerator's value, and lines count from 0.
                    names.push_back("book " + std::to_string(static_cast<int>(book)) + " entry " +
                                    std::to_string(number) + " line " + std::to_string(k));
                    lines.push_back(entry.lines[k]);
                }
            }
        // The rows are made in a second pass, once both vectors have reached their full size. A
        // push_back may move the elements, and a short string keeps its characters inside itself,
        // so pointers and references taken during the first pass could be left dangling.
        for (size_t i = 0; i < lines.size(); ++i) tables.push_back({names[i].c_str(), lines[i], ""});
    }
};
}  // namespace

TEST(Language, GameWordsReadTheSameInEveryTable) {
    Language language;
    // A floor and not an exact count, so new tables do not upset it, while a broken pattern that
    // finds almost nothing does.
    EXPECT_GT(CheckGameWords(AllTables(language)), 20);
}

TEST(Language, CatalogueLinesUseTheGameWordsAndTheirLanguagesOwnScripts) {
    // Kept in a variable for the whole test, because its rows point into it.
    const CatalogueLines catalogue;
    // Shows that the file was really read; with few or no lines the loop below would prove little.
    EXPECT_GT(catalogue.tables.size(), 200u);
    EXPECT_GT(CheckGameWords(catalogue.tables), 60);
    for (const Table& line : catalogue.tables) {
        for (int lang = 0; lang < 4; ++lang) EXPECT_TRUE(IsUtf8(line.texts[lang])) << line.name;
        // Unlike the tables, the catalogue has no exceptions: each line, however short, needs at
        // least one character outside ASCII in Japanese and in Korean.
        EXPECT_TRUE(HasNonAscii(line.texts[1])) << line.name << ": " << line.texts[1];
        EXPECT_TRUE(HasNonAscii(line.texts[2])) << line.name << ": " << line.texts[2];
        // German cannot be told from English by its script, so differing from the English is the
        // test here. A line that reads the same in both languages fails, even if that was
        // intended.
        EXPECT_NE(line.texts[3], line.texts[0]) << line.name << " is not German yet";
    }
}
