/*
 * Drives the real scene by taps and language changes and compares the label texts, the logo and
 * the stored preference with the Language tables. The language lives in two places: the static
 * Language::currLang, and the "Language" entry of the preference store, which outlasts the
 * program. A typical test opens the title, presses buttons of the language menu and then expects
 * the text at the chosen index, 0 to 3, of a table. The castle tests go through one helper that
 * walks the settings as a player would. The last test needs no scene, just a store in a folder of
 * its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castle/CastleWindow.h"
#include "castle/ShipMenu.h"
#include "castle/Voyage.h"
#include "core/Dialogue.h"
#include "core/SaveLoad.h"
#include "core/StartWindow.h"
#include "core/WindowManager.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "support/GameTest.h"
#include "text/Language.h"

namespace {
// The real scene on the title window: its language menu, and the labels the language fills.
class LabelFillingTest : public GameTest {
protected:
    // currLang is static and outlives the scene, while the tests here count on starting at 0.
    ~LabelFillingTest() override { Language::currLang = 0; }

    Language& language() { return *sl().language; }
    PreferenceStore& store() { return PreferenceStore::Shared(); }
    StartWindow& title() { return static_cast<StartWindow&>(window(Windows::StartWindow)); }
    void OpenTitle() {
        // A frame runs after opening, so the taps and checks that follow meet the opened window.
        manager().Open(WindowIndex(Windows::StartWindow), true);
        RunFrames(1);
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* object = engine.Find(path);
        // Throwing names the path in the test's failure, where a null object would crash the run
        // without saying which path was wrong.
        if (!object) throw std::runtime_error("nothing at " + path);
        return *object;
    }
    // The path must end at the object that carries the Text itself, such as a button's Label
    // child, not at the button.
    const std::string& Label(const std::string& path) { return Find(path).GetComponent<Text>()->text; }
    // A real tap: the menu must lie over the title to take it.
    void Press(const std::string& button) { TapObject(Find("LanguageMenu/Panel/" + button)); }
    // The Language component sits on the menu's own object, so that object's shown flag tells
    // whether the menu is up.
    bool MenuShown() { return language().object().shownSelf(); }
    // What the bound labels of the built menus show: the language menu's title and accept, the title's hint
    // and the dialogue window's hint.
    std::vector<std::string> BoundLabels() {
        // The order must match InLanguage, as the two lists are compared place by place.
        return {Label("LanguageMenu/Panel/Title"), Label("LanguageMenu/Panel/Accept/Label"),
                Label("StartWindow/ClickHelper"), Label("DisplayWindow/Panel/ClickHelp")};
    }
    static std::vector<std::string> InLanguage(int lang) {
        const auto k = static_cast<size_t>(lang);
        // The last two places use the same table, because the title and the dialogue window show
        // the same hint.
        return {Language::languageType[k], Language::accept[k], Language::clickToContinue[k],
                Language::clickToContinue[k]};
    }
    // From the castle's settings, the way a player changes the language after the first start: the language
    // button, a language, Accept.
    void ChangeLanguageInTheCastle(int lang) {
        OpenTitle();
        // The first start shows the language menu over the title. Accept closes it and stores
        // language 0, so the later choice is a real change.
        Press("Accept");
        sl().tutorial = 9;  // the castle's settings are open to the player
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        RunFrames(1);
        TapObject(Find("CastleWindow/SettingsButton"));
        // ASSERT leaves just this helper when it fails; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(Find("CastleWindow/SettingsMenu").shownSelf());
        TapObject(Find("CastleWindow/SettingsMenu/LanguageButton"));
        EXPECT_TRUE(MenuShown());
        // The number in the button's name is the language's index, so "Language3" chooses German.
        Press("Language" + std::to_string(lang));
        Press("Accept");
    }
    bool LogoIs(int frame) {
        // The logo's frame number equals the language's index: language 1 must show
        // "title_logo#1".
        return title().zv2Logo->sprite.name == "title_logo#" + std::to_string(frame);
    }
};
}  // namespace

TEST_F(LabelFillingTest, FirstStartShowsTheLanguageMenuAndStoresNothing) {
    OpenTitle();
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Language::currLang, 0);
    EXPECT_EQ(BoundLabels(), InLanguage(0));  // the scene's own texts
    // Showing the menu does not count as a choice. The key appears once a language button or
    // Accept is pressed.
    EXPECT_FALSE(store().HasKey("Language"));
}

TEST_F(LabelFillingTest, ALanguageButtonRefillsEveryBoundLabelAtOnceAndAcceptStoresIt) {
    OpenTitle();
    Press("Language1");
    EXPECT_EQ(Language::currLang, 1);
    // The press has already stored the choice, before Accept. Accept then closes the menu and
    // leaves the value as it is.
    EXPECT_EQ(store().GetInt("Language"), 1);
    EXPECT_EQ(BoundLabels(), InLanguage(1));
    EXPECT_TRUE(LogoIs(1));
    EXPECT_TRUE(MenuShown());
    Press("Accept");
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(store().GetInt("Language"), 1);
    for (int lang : {3, 2, 0}) {  // from the settings the menu can be used again
        // Coming from 1, the order 3, 2, 0 makes each step a real change, so a label that was
        // passed over would still show the language before and fail.
        language().ChangeLanguage(lang);
        EXPECT_EQ(BoundLabels(), InLanguage(lang)) << lang;
        EXPECT_TRUE(LogoIs(lang)) << lang;
    }
}

TEST_F(LabelFillingTest, TheCastleSettingsLanguageButtonShowsTheMenuOverTheCastleAndRefillsItsTexts) {
    ChangeLanguageInTheCastle(3);
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(Language::currLang, 3);
    EXPECT_EQ(store().GetInt("Language"), 3);
    EXPECT_EQ(Label("CastleWindow/SettingsButton/Label"), Language::settings[3]);
    EXPECT_EQ(Label("CastleWindow/SettingsMenu/Title"), Language::settings[3]);
    struct Title { const char* path; const LangTexts& words; };
    // The test does not open these menus, so their labels have to be refilled through their
    // bindings and not by a menu filling itself when it is shown.
    for (const Title& title : {Title{"TavernMenu/Title", Language::heroes},
                               Title{"TavernMenu/HeroInfoMenu/LevelBack/Title", Language::levelAbbr},
                               Title{"TreasureMenu/Title", Language::chance},
                               Title{"TreasureMenu/TreasureConfirmMenu/Title", Language::reward},
                               Title{"BlackSmithMenu/ForgeMenu/Title", Language::forge},
                               Title{"BlackSmithMenu/InventoryMenu/Title", Language::item},
                               Title{"BlackSmithMenu/CraftMenu/Title", Language::craft},
                               Title{"ThroneRoomMenu/QuestBoard/Title", Language::quest},
                               Title{"ThroneRoomMenu/BadgePage/Title", Language::badge}})
        EXPECT_EQ(Label(std::string("CastleWindow/") + title.path), title.words[3]) << title.path;
    // The language menu closes on its own; the castle beneath it must still be the shown window.
    EXPECT_TRUE(Shown(Windows::CastleWindow));
}

TEST_F(LabelFillingTest, AChangeOfLanguageInTheCastleRefillsTheGuestsNameAndTheSignInButton) {
    // Both values are set before the helper opens the castle, so the settings menu already finds a
    // guest this far in the story.
    sl().currentQuest = 12;  // a guest is offered the sign-in from here on
    sl().SetMiscQuest(7, 1);  // and has already been asked to register once
    ChangeLanguageInTheCastle(1);
    EXPECT_EQ(Label("CastleWindow/SettingsMenu/PlayerName"), Language::guestUser[1]);
    EXPECT_EQ(Label("CastleWindow/SettingsMenu/SignInButton/Label"), Language::signIn[1]);
    EXPECT_TRUE(Find("CastleWindow/SettingsMenu/SignInButton").shownInScene());
}

TEST_F(LabelFillingTest, TheTitlesGuestNameFollowsALanguageButton) {
    OpenTitle();
    for (int lang : {2, 3, 0}) {
        // No Accept is needed between the presses: a language button leaves the menu open for the
        // next one.
        Press("Language" + std::to_string(lang));
        EXPECT_EQ(title().username->text, Language::guestUser[static_cast<size_t>(lang)]) << lang;
    }
}

TEST_F(LabelFillingTest, AChangeOfLanguageInTheCastleRefillsTheShipsVoyageNamesAndTheirPowerNeeded) {
    ChangeLanguageInTheCastle(2);
    const auto& voyages = sl().cw->ship->voyages;
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(voyages.empty());
    for (const auto& voyage : voyages) {
        const std::string path = "CastleWindow/ShipMenu/Voyages/" + voyage->object().name;
        // The name comes from the voyage's own texts and the word for power from the shared table.
        // The amount is a bare number that is the same in every language, yet it must still be
        // there after the refill.
        EXPECT_EQ(Label(path + "/Name"), voyage->voyageNames[2]) << path;
        EXPECT_EQ(Label(path + "/Locked/Need"), Language::power[2]) << path;
        EXPECT_EQ(Label(path + "/Locked/NeedAmount"), std::to_string(voyage->powerNeeded)) << path;
    }
}

TEST_F(LabelFillingTest, AChangeOfLanguageInTheCastleRefillsTheBattlesCommandsAndTheResultScreensContinue) {
    ChangeLanguageInTheCastle(3);
    struct Button { const char* path; const LangTexts& words; };
    // No battle is started here, so these labels too must be filled while their window is not in
    // use.
    for (const Button& button : {Button{"ActionsGroup/MainCommands/AttackButton", Language::attack},
                                 Button{"ActionsGroup/RunCommand/RunButton", Language::run},
                                 Button{"BattleOverMenu/ContinueButton", Language::continueWord}})
        EXPECT_EQ(Label(std::string("BattleWindow/") + button.path + "/Label"), button.words[3]) << button.path;
}

TEST_F(LabelFillingTest, AcceptWithoutChoosingStoresEnglishAndFillsNothing) {
    OpenTitle();
    Text& label = Find("DisplayWindow").CreateChild("Skip").AddComponent<Text>("scene text");
    // Bound after the title has opened, so a fill from then on would replace "scene text", which
    // is not the table's word for skip.
    language().Bind(label, language().skip);
    // No language button was pressed, so Accept stores the current 0. The next start then finds a
    // key and need not ask again.
    Press("Accept");
    EXPECT_TRUE(store().HasKey("Language"));
    EXPECT_EQ(store().GetInt("Language"), 0);
    EXPECT_EQ(label.text, "scene text");
}

TEST_F(LabelFillingTest, TheStoredLanguageFillsEveryLabelWhenTheTitleOpens) {
    OpenTitle();
    Press("Language3");
    Press("Accept");
    // The next start: the program begins in English with the scene's texts, and the title finds the choice.
    Language::currLang = 0;
    // Puts the two hints back to English, so that finding them in German later proves a new fill.
    // The menu's own two labels are left as they were.
    for (const char* path : {"StartWindow/ClickHelper", "DisplayWindow/Panel/ClickHelp"})
        Find(path).GetComponent<Text>()->text = Language::clickToContinue[0];
    // Leaves the title first, so that OpenTitle opens it afresh and the stored choice is read
    // again.
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    OpenTitle();
    EXPECT_EQ(Language::currLang, 3);
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(BoundLabels(), InLanguage(3));
    EXPECT_TRUE(LogoIs(3));
}

TEST_F(LabelFillingTest, DailyQuestRowsGetTheNamesInOrderInTheStoredLanguage) {
    auto rows = [&](int count) {
        std::vector<Ref<Text>> labels;
        // The second call adds another Row0 to Row2 under the same parent. The rows are told apart
        // by reference, so the repeated names do not matter here.
        for (int k = 0; k < count; ++k)
            labels.push_back(&Find("DisplayWindow").CreateChild("Row" + std::to_string(k)).AddComponent<Text>());
        return labels;
    };
    const std::vector<Ref<Text>> ten = rows(10);
    language().BindDailyQuests(ten);
    language().ChangeLanguage(0);
    const char* english[] = {"Defeat Enemies", "Use Hero Ability", "Go On Voyage", "Forge Weapon", "Siren Rock Chest",
                             "Craft Item", "Descend Dungeon", "Level Up Hero", "Plant Seeds", "Defend Kingdom"};
    // Row k takes the k-th name, so the order of the bound list decides which quest a row shows.
    for (size_t k = 0; k < ten.size(); ++k) EXPECT_EQ(ten[k]->text, english[k]);
    const std::vector<Ref<Text>> three = rows(3);
    // Replaces the ten rows bound before. With three rows, just the first three names are used:
    // row 2 shows the voyage, as the third of the ten did in English.
    language().BindDailyQuests(three);
    language().ChangeLanguage(3);
    EXPECT_EQ(three[0]->text, "Gegner besiegen");
    EXPECT_EQ(three[2]->text, "Auf Seereise gehen");
    EXPECT_EQ(ten[0]->text, "Defeat Enemies");  // rows no longer bound keep their words
}

TEST_F(LabelFillingTest, ALabelDestroyedWithItsMenuIsSkipped) {
    SceneObject& gone = Find("DisplayWindow").CreateChild("Gone");
    // The binding is not taken back when the object goes, so Language has to notice by itself that
    // the label is gone.
    language().Bind(gone.AddComponent<Text>(), language().skip);
    Destroy(&gone);
    // A frame passes so that the object is gone by the time the labels are refilled.
    RunFrames(1);
    language().ChangeLanguage(2);
    // The labels that remain must all be filled; the missing one must not end the fill early.
    EXPECT_EQ(BoundLabels(), InLanguage(2));
}

TEST_F(LabelFillingTest, StoredLanguageTextsFollowTheStoredChoiceNotTheCurrentOne) {
    // No language has been chosen in this test yet, and the answer is the English text.
    EXPECT_EQ(Language::LangSignInSuccess().front(), "Ohh success! Your adventures will be a part of this kingdom forever!");
    language().ChangeLanguage(1);
    Language::currLang = 2;  // the two never differ in play; the stored one is what these read
    EXPECT_EQ(Language::LangAskToRegister().size(), 5u);
    EXPECT_EQ(Language::LangAskToRegister().front(), "おおー、ずいぶん成長したね！");
    EXPECT_EQ(Language::UpdateInfo(0).size(), 3u);
    EXPECT_EQ(Language::UpdateInfo(0).front(), "チャプター4 \n エバーグロウ");
    // 7 lies outside the four languages 0 to 3. The routines must answer with empty lists and not
    // read past the texts.
    store().SetInt("Language", 7);  // never written by the game
    EXPECT_TRUE(Language::LangSignInSuccess().empty());
    EXPECT_TRUE(Language::UpdateInfo(0).empty());
    EXPECT_TRUE(Language::LangAskToRegister().empty());
}

TEST_F(LabelFillingTest, TheInvitationGoesIntoTheFirstCommunityLabel) {
    Text& first = Find("DisplayWindow").CreateChild("Discord0").AddComponent<Text>();
    // The list of community labels is set by hand to a single one, so the text can have gone
    // nowhere else.
    language().discord = {&first};
    language().ChangeLanguage(2);
    language().SetDiscord();
    EXPECT_NE(first.text.find("커뮤니티"), std::string::npos);
    EXPECT_NE(first.text.find("\n\n"), std::string::npos);  // the empty line before the close
}

TEST_F(LabelFillingTest, SpokenLinesCarryTheirSpeakersFacesAndNames) {
    struct Line {
        const char* face;
        const char* name;
    };
    auto expect = [&](CatalogueBook book, int number, const std::vector<Line>& lines) {
        const std::vector<Dialogue> spoken = Language::SpokenLines(book, number);
        // Leaves the lambda on a difference in length, before the loop could index past the
        // shorter list.
        ASSERT_EQ(spoken.size(), lines.size()) << number;
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(spoken[k].face, lines[k].face) << number << " line " << k;
            EXPECT_EQ(spoken[k].charName, lines[k].name) << number << " line " << k;
        }
    };
    // Read from the live heroes, so the test does not fix their picture names. The strings are
    // kept in variables because a Line holds bare pointers from c_str(), which must stay valid
    // through the expect calls below.
    const std::string heroFace = sl().heroActors[0]->GetHeroFace();
    const std::string monkFace = sl().heroActors[6]->GetHeroFace();
    expect(CatalogueBook::Quest, 7, {{heroFace.c_str(), "Knight"}, {"face_villager", "Villager"},
                                     {"face_villager", "Villager"}, {heroFace.c_str(), "Knight"},
                                     {"face_villager", "Villager"}});
    expect(CatalogueBook::Quest, 9, {{"face_oldman", "Old Man"}, {"face_oldman", "Old Man"}, {"face_oldman", "Old Man"}});
    expect(CatalogueBook::Other, 3, {{heroFace.c_str(), "Knight"}, {monkFace.c_str(), "Monk"}});
    expect(CatalogueBook::Tutorial, 8, std::vector<Line>(5, {"face_king", "King Covid"}));
    // A message is spoken by nobody, so face and name are both empty.
    expect(CatalogueBook::Tutorial, 9, std::vector<Line>(5, {"", ""}));
    Language::currLang = 1;
    // The name follows the language, while the face is a picture name and stays the same.
    expect(CatalogueBook::Tutorial, 7, std::vector<Line>(3, {"face_lumino", "ルミノ"}));
    EXPECT_EQ(Language::SpokenLines(CatalogueBook::Tutorial, 7).front().sentence, Language::GetTutLang(7).front());
}

TEST(LanguageChoice, OutlastsARestartOfTheStore) {
    TempFolder folder;
    {
        // The inner scope plays the first run of the program. The shared store is declared after
        // the store it refers to, so it is given up first, and Language, declared last, goes
        // before both.
        auto store = PreferenceStore::OpenIn(folder.path());
        PreferenceStore::ScopedShared shared(*store);
        Language language;
        language.ChangeLanguage(2);
    }  // the program ends without saving anything more
    auto reopened = PreferenceStore::OpenIn(folder.path());
    // A second store on the same folder can know the value only from what ChangeLanguage wrote to
    // disk.
    EXPECT_EQ(reopened->GetInt("Language"), 2);
    // No fixture is in play here, and ChangeLanguage left the static currLang at 2 for the tests
    // that follow.
    Language::currLang = 0;
}
