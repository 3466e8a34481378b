/*
 * Runs the smaller windows in the full game scene: the letter keypad, the difficulty choice, the
 * loading overlay and the opening story. These are driven by time as much as by input, so the
 * tests step frames or seconds between presses and check just before and just after each limit.
 * The two fixtures open their window in the constructor; the other tests find theirs by name or
 * through the helpers. Keys and time scale are shared state, so a test that changes them puts them
 * back.
 */
#include <gtest/gtest.h>

#include "core/DifficultyWindow.h"
#include "core/Helpers.h"
#include "core/IntroScene.h"
#include "core/KeyboardWindow.h"
#include "core/LoadingScreen.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/UiRect.h"
#include "text/Language.h"
#include "platform/ToggleGroup.h"
#include "platform/EncryptedPreferenceStore.h"
#include "support/GameTest.h"

namespace {
class KeypadTest : public GameTest {
protected:
    KeypadTest() {
        manager().Open(WindowIndex(Windows::KeyboardWindow), true);
        RunFrames(1);
    }
    KeyboardWindow& keypad() { return dynamic_cast<KeyboardWindow&>(window(Windows::KeyboardWindow)); }
    std::string Slot(int k) { return keypad().inputText[static_cast<size_t>(k)]->text; }
    // One frame follows each press, far less than the second after which a letter is kept, so
    // repeated presses of the same key stay within one pending letter.
    void Press(int key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            keypad().OnKeyPress(key);
            RunFrames(1);
        }
    }
};
}  // namespace

TEST_F(KeypadTest, RepeatedPressesCycleThroughTheKeysLetters) {
    // A key runs through its letters, then its digit, then starts again. Key 2 has four stops, a,
    // b, c and 2, so press 5 is a again; key 7 has five, so press 6 is p. Key 1 has only its
    // digit.
    struct Case { int key, presses; const char* shown; };
    for (auto [key, presses, shown] : {Case{2, 1, "a"}, Case{2, 2, "b"}, Case{2, 4, "2"}, Case{2, 5, "a"},
                                       Case{7, 5, "7"}, Case{7, 6, "p"}, Case{1, 3, "1"}, Case{9, 4, "z"}}) {
        // Clears the slots and any pending letter, so each case starts in slot 0.
        keypad().InitObjects();
        Press(key, presses);
        EXPECT_EQ(Slot(0), shown) << key << " x" << presses;
    }
}

TEST_F(KeypadTest, ALetterIsKeptAfterASecondAndAnotherKeyMovesOn) {
    Press(2);
    RunSeconds(0.9);
    EXPECT_EQ(Slot(1), "") << "still pending";
    // This brings the total to 1.1 s, past the one-second limit. The letter is then fixed and the
    // next slot shows the cursor.
    RunSeconds(0.2);
    EXPECT_EQ(Slot(0), "a");
    EXPECT_EQ(Slot(1), "_");
    EXPECT_EQ(keypad().currInputText, 1);

    keypad().InitObjects();
    Press(2);
    Press(3);
    EXPECT_EQ(Slot(0), "a");
    EXPECT_EQ(Slot(1), "d");

    keypad().InitObjects();
    Press(2);
    keypad().OnBackButton();
    Press(3);
    EXPECT_EQ(Slot(0), "d") << "erasing ended the pending letter and went back to slot 0";
}

TEST_F(KeypadTest, TheLastSlotIsOverwrittenAndReopeningClears) {
    const int last = static_cast<int>(keypad().inputText.size()) - 1;
    // Alternating keys 2 and 3 makes each press begin a new letter without waiting. The loop makes
    // two more presses than there are slots, and the position must stay on the last one.
    for (int k = 0; k <= last + 2; ++k) Press(k % 2 == 0 ? 2 : 3);
    EXPECT_EQ(keypad().currInputText, last);
    keypad().Close();
    keypad().Open();
    RunFrames(1);
    EXPECT_EQ(Slot(0), "");
    EXPECT_EQ(keypad().currInputText, 0);
}

TEST_F(GameTest, DifficultyWrapsBothWaysAndFollowsTheHeldAxis) {
    auto& difficulty = *engine.Find("DifficultyWindow")->GetComponent<DifficultyWindow>();
    difficulty.Open();
    RunFrames(1);
    struct Case { int set, read; };
    // Values wrap modulo 3 in both directions: 3 gives 0, 5 gives 2, and -4 gives 2 because the
    // remainder is brought back above zero.
    for (auto [set, read] : {Case{1, 1}, Case{-1, 2}, Case{3, 0}, Case{-4, 2}, Case{5, 2}}) {
        difficulty.difficulty(set);
        EXPECT_EQ(difficulty.difficulty(), read) << set;
    }
    difficulty.difficulty(1);
    // With no delay left the held key can act at once. From 1, the first step falls within 0.35 s
    // and the second before 0.65 s: 1, 2, then 0.
    difficulty.delay = 0.f;
    Input::InjectKey(Key::Right, true);
    RunSeconds(0.35);
    EXPECT_EQ(difficulty.difficulty(), 2);
    RunSeconds(0.3);
    EXPECT_EQ(difficulty.difficulty(), 0) << "wrapped round";
    Input::InjectKey(Key::Right, false);
    RunSeconds(1.0);
    EXPECT_EQ(difficulty.difficulty(), 0);
    // The group has to permit an empty selection before all toggles can go off. With none on, the
    // value reads 0.
    difficulty.difficultyGroup->allowSwitchOff = true;
    difficulty.difficultyGroup->SetAllTogglesOff();
    EXPECT_EQ(difficulty.difficulty(), 0);
}

TEST_F(GameTest, TheDifficultyWindowNamesItsChoicesInEveryLanguage) {
    SceneObject& window = *engine.Find("DifficultyWindow");
    window.GetComponent<DifficultyWindow>()->Open();
    const Text& title = *window.Find("Panel/Title")->GetComponent<Text>();
    const Rect panel = ScreenRectOf(*window.Find("Panel"));
    // The order must match the numbers in the object names, Difficulty0 to Difficulty2.
    const LangTexts* words[] = {&Language::easy, &Language::normal, &Language::hard};
    for (int lang = 0; lang < 4; ++lang) {
        sl().language->ChangeLanguage(lang);
        EXPECT_EQ(title.text, Language::difficulty[lang]) << lang;
        for (int k = 0; k < 3; ++k) {
            SceneObject& choice = *window.Find("Panel/DifficultyGroup/Difficulty" + std::to_string(k));
            EXPECT_EQ(choice.Find("Label")->GetComponent<Text>()->text, (*words[k])[lang]) << lang << " " << k;
            EXPECT_FALSE(ScreenRectOf(title.object()).Overlaps(ScreenRectOf(choice))) << k;
        }
    }
    const Rect titleRect = ScreenRectOf(title.object());
    EXPECT_TRUE(titleRect.y >= panel.y && titleRect.yMax() <= panel.yMax());
}

TEST_F(GameTest, TheLoadingOverlayGoesAfterFifteenRealSecondsCountedFromItsLastOpening) {
    LoadingScreen& loading = *helpers().loadingScreen;
    loading.OpenLoadingScreen(false, true);
    EXPECT_TRUE(loading.fader->object().shownSelf());
    EXPECT_TRUE(loading.fader->blocksPointer);
    Time::SetTimeScale(0.f);  // the game paused: real time still runs out
    RunSeconds(10.0);
    // Reopening at 10 s restarts the count. After the next 10 s the overlay has been up for 20 s
    // in all yet must remain, and it goes 15 s after this call.
    loading.OpenLoadingScreen(true, false);
    EXPECT_FALSE(loading.fader->object().shownSelf());
    RunSeconds(10.0);
    EXPECT_TRUE(loading.object().shownSelf()) << "reopening started the 15 s again";
    RunSeconds(5.1);
    EXPECT_FALSE(loading.object().shownSelf());
    Time::SetTimeScale(1.f);
}

namespace {
class IntroTest : public GameTest {
protected:
    IntroTest() : intro(*engine.Find("IntroScene")->GetComponent<IntroScene>()) {
        intro.StartCutscene();
    }
    // A scene is fully in and a tap reaches it.
    bool Waiting() const { return intro.clickHelperObj->shownSelf() && !intro.topFader->blocksPointer; }
    // The tap goes through the pointer path instead of calling the scene directly, so a fader
    // lying on top can intercept it.
    void Tap() { TapObject(*intro.object().FindChild("TapArea")); }

    IntroScene& intro;
};
}  // namespace

TEST_F(IntroTest, ElevenScenesFadeInTurnAndTheLastTapStartsTheGame) {
    ASSERT_EQ(intro.skits.size(), 11u);
    ASSERT_EQ(intro.introTexts.size(), 11u);
    RunSeconds(2.5);  // the black fades in, then the first scene fades out of black: about 84 frames each
    EXPECT_FALSE(Waiting());
    Tap();  // during the fade the top fader takes the tap
    EXPECT_EQ(intro.currScene, 0);
    // 2.5 s lies inside the two fades and 3.1 s after both, which is why the same scene first
    // refuses and then accepts a tap.
    RunSeconds(0.6);
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(intro.skits[0]->shownSelf());
    EXPECT_EQ(intro.mainText->text, intro.introTexts[0]);
    // Ten taps lead to scenes 1 to 10, each with its own pair of fades to wait for. The eleventh
    // tap finds no further scene and starts the game.
    for (int scene = 1; scene <= 10; ++scene) {
        Tap();
        RunSeconds(3.0);
        ASSERT_TRUE(Waiting()) << scene;
        EXPECT_TRUE(intro.skits[static_cast<size_t>(scene)]->shownSelf());
        EXPECT_FALSE(intro.skits[static_cast<size_t>(scene - 1)]->shownSelf());
        EXPECT_EQ(intro.mainText->text, intro.introTexts[static_cast<size_t>(scene)]);
    }
    EXPECT_NE(EncryptedPreferenceStore::Shared().GetInt("NewGame"), 1);
    Tap();
    EXPECT_EQ(EncryptedPreferenceStore::Shared().GetInt("NewGame"), 1) << "the new game has started";
    EXPECT_FALSE(intro.object().shownSelf());
}

TEST_F(IntroTest, TheSubmitKeyTapsToo) {
    RunSeconds(3.1);
    ASSERT_TRUE(Waiting());
    // The key is held for one frame and released. The scene number advances at the press, before
    // the fades are over.
    Input::InjectKey(Key::Return, true);
    RunFrames(1);
    Input::InjectKey(Key::Return, false);
    EXPECT_EQ(intro.currScene, 1);
}
