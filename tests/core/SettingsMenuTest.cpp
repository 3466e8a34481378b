/*
 * Drives the settings menu inside the full game scene and compares three places after each press:
 * the widgets on screen, the flags kept in SaveLoad and the numbers in the shared preference
 * store. The fixture opens the menu before the test body, and its helpers read the store back or
 * use the first picture button as a probe for the unlock rules. Unlock tests change hero levels,
 * quest number, badges, monsters or a town and then ask again, so they depend on the order of
 * their steps. One test works without the fixture, on a bare panel and a temporary folder, to see
 * what reaches the disk.
 */
#include <gtest/gtest.h>

#include "castle/Badges.h"
#include "core/AvatarButton.h"
#include "core/OutputWindow.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "map/MapEnemy.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "platform/Audio.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"
#include "text/Language.h"

namespace {
class SettingsTest : public GameTest {
protected:
    // The picture buttons get their first-time setup before the menu opens, and one frame then
    // passes, so a test body starts from an opened menu that has been through an update.
    SettingsTest() : menu(*engine.Find("CastleWindow/SettingsMenu")->GetComponent<SettingsMenu>()) {
        menu.SetAllAvatarButtonsFirstTime();
        menu.OpenTopMenu();
        RunFrames(1);
    }
    static int Stored(const char* key) { return PreferenceStore::Shared().GetInt(key); }
    // The three numbers of the holder's position text and the stored offset agree with the holder.
    void ExpectOffset(int x, int y) {
        EXPECT_EQ(menu.currHolderPosText->text, "x:" + std::to_string(x) + " - y:" + std::to_string(y));
        EXPECT_EQ(Stored(SettingsMenu::uiXKey), x);
        EXPECT_EQ(Stored(SettingsMenu::uiYKey), y);
        EXPECT_EQ(menu.uiHolder->localPosition().x, static_cast<float>(x));
        EXPECT_EQ(menu.uiHolder->localPosition().y, static_cast<float>(y));
    }
    AvatarButton& Avatar(size_t k) { return *menu.avatars[k]; }
    // Whether the unlock rule of a type and number holds, asked through the first picture.
    bool Unlocked(int type, int number) {
        // The probe overwrites the type and number of picture 0 and does not restore them, so a
        // test that calls it can no longer rely on that picture's own rule.
        AvatarButton& button = Avatar(0);
        button.avatarType = type;
        button.numberToSet = number;
        return button.CanSetAvatar();
    }

    SettingsMenu& menu;
};
}  // namespace

TEST_F(SettingsTest, ScreenButtonOffsetsStopSixFromTheMiddleAndComeBackFromTheStore) {
    struct Case { int dir, x, y; };
    // Seven presses are one more than the range: direction 2 walks x from 0 to -6 and the seventh
    // press changes nothing. Direction 9 is outside the four known ones and acts like 3.
    for (auto [dir, x, y] : {Case{2, -6, 0}, Case{3, 6, 0}, Case{0, 0, 6}, Case{1, 0, -6}, Case{9, 6, 0}}) {
        // A press counts from the holder's position, not from the stored offset. The store still
        // holds -6 when the second case starts, and seven steps from there would end at 1 instead
        // of 6.
        menu.uiHolder->SetLocalPosition({0.f, 0.f, 0.f});
        for (int press = 0; press < 7; ++press) menu.AdjustScreenButtons(dir);
        ExpectOffset(x, y);
    }
    // The last case left x at 6, so one step in direction 1 makes the pair 6, -1. Both parts
    // differ from zero and from each other, so a swapped or skipped axis would show up after the
    // reload.
    menu.AdjustScreenButtons(1);
    menu.uiHolder->SetLocalPosition({0.f, 0.f, 0.f});  // as a fresh start leaves it
    menu.SetUIHolder();
    EXPECT_EQ(menu.uiHolder->localPosition().x, 6.f);
    EXPECT_EQ(menu.uiHolder->localPosition().y, -1.f);
}

TEST_F(SettingsTest, SoundControlsAndGraphicsToggleAndAreStored) {
    // Stored 1 means sound on. The sprite index runs the other way: 0 in the store goes with
    // sprite 1 and silence.
    PreferenceStore::Shared().SetInt(SettingsMenu::soundKey, 1);
    menu.SoundButton();
    EXPECT_EQ(Stored(SettingsMenu::soundKey), 0);
    EXPECT_EQ(menu.soundImage->sprite, SpriteOf("ui_sound#1"));
    EXPECT_FALSE(Audio::musicPlaying());
    menu.SoundButton();
    EXPECT_EQ(Stored(SettingsMenu::soundKey), 1);
    EXPECT_EQ(menu.soundImage->sprite, SpriteOf("ui_sound#0"));

    ASSERT_TRUE(sl().mapControls);
    menu.ControlsButton();
    EXPECT_FALSE(sl().mapControls);
    // The stored number is the inverse of the flag in SaveLoad: 1 is written when the controls are
    // off, 0 when they are on. The graphics key follows the same sense.
    EXPECT_EQ(Stored(SettingsMenu::controlsKey), 1) << "the move buttons are off";
    EXPECT_FALSE(menu.controlsToggle[0]->shownSelf());
    EXPECT_TRUE(menu.controlsToggle[1]->shownSelf());
    menu.ControlsButton();
    EXPECT_TRUE(sl().mapControls);
    EXPECT_EQ(Stored(SettingsMenu::controlsKey), 0);
    EXPECT_TRUE(menu.controlsToggle[0]->shownSelf());

    menu.GraphicsButton();
    EXPECT_FALSE(sl().graphicsOn);
    EXPECT_EQ(Stored(SettingsMenu::graphicsKey), 1);
    EXPECT_EQ(menu.lowHighText->text, "Low");
    sl().graphicsOn = true;  // a new run starts with everything on...
    menu.SetGraphics();      // ...until the load applies the stored level
    EXPECT_FALSE(sl().graphicsOn);
    menu.GraphicsButton();
    EXPECT_TRUE(sl().graphicsOn);
    EXPECT_EQ(menu.lowHighText->text, "High");
}

TEST(SettingsStore, EachPressOutlastsARestart) {
    TempFolder folder;
    {
        auto store = PreferenceStore::OpenIn(folder.path());
        // Locals are destroyed in reverse order, so the panel goes while this store is still the
        // shared one, and the store itself closes last.
        PreferenceStore::ScopedShared shared(*store);
        auto panel = SceneObject::Create("Settings");
        SettingsMenu& menu = panel->AddComponent<SettingsMenu>();
        SaveLoad& sl = panel->AddComponent<SaveLoad>();
        // The two button handlers get just the parts wired here: the SaveLoad flags, the pair of
        // toggle objects and the level text.
        menu.sl = &sl;
        menu.controlsToggle = {&panel->CreateChild("On"), &panel->CreateChild("Off")};
        menu.lowHighText = &panel->CreateChild("Level").AddComponent<Text>();
        menu.ControlsButton();
        menu.GraphicsButton();
    }  // the program ends without saving anything more
    // A second store on the same folder has no memory of the first, so these values can only come
    // from what was written to disk.
    auto reopened = PreferenceStore::OpenIn(folder.path());
    EXPECT_EQ(reopened->GetInt(SettingsMenu::controlsKey), 1);
    EXPECT_EQ(reopened->GetInt(SettingsMenu::graphicsKey), 1);
}

TEST_F(SettingsTest, AGuestIsOfferedTheSignInFromQuestTwelve) {
    sl().currentQuest = 11;
    menu.SetSignInButton();
    EXPECT_EQ(menu.playerName->text, "Guest User");
    // Visibility is read from the label's parent, because that is the object the menu switches, at
    // the boundary between quest 11 and 12.
    EXPECT_FALSE(menu.logInOutButtonText->object().parent()->shownSelf());
    sl().currentQuest = 12;
    menu.SetSignInButton();
    EXPECT_TRUE(menu.logInOutButtonText->object().parent()->shownSelf());
    EXPECT_EQ(menu.logInOutButtonText->text, "Sign In");
}

TEST_F(SettingsTest, PicturesUnlockByTheirRule) {
    // Type 0 takes the number as a hero index and wants a level above 0. An index past the heroes
    // is refused, not read.
    sl().heroActors[3]->level = 0;
    EXPECT_FALSE(Unlocked(0, 3));
    sl().heroActors[3]->level = 2;
    EXPECT_TRUE(Unlocked(0, 3));
    EXPECT_FALSE(Unlocked(0, 99)) << "no such hero";
    EXPECT_TRUE(Unlocked(2, 0));
    EXPECT_FALSE(Unlocked(2, 6));
    EXPECT_FALSE(Unlocked(1, 3));
    // Type 2 follows the quest number here, tested on both sides of a boundary: number 4 is locked
    // at 45 and open at 46, where number 5 stays locked until later.
    sl().currentQuest = 45;
    EXPECT_FALSE(Unlocked(2, 4));
    sl().currentQuest = 46;
    EXPECT_TRUE(Unlocked(2, 4));
    EXPECT_FALSE(Unlocked(2, 5));
    sl().currentQuest = 53;
    EXPECT_TRUE(Unlocked(2, 5));
    // The pair runs only when badge 9 exists. Its amount must reach 10, so 9 is still short.
    if (Badges* badge = sl().GetBadge(9)) {
        badge->badgeCurrAmount = 9;
        EXPECT_FALSE(Unlocked(1, 1));
        badge->badgeCurrAmount = 10;
        EXPECT_TRUE(Unlocked(1, 1));
    }
}

TEST_F(SettingsTest, TheStoryMonstersAndTheFirstTownUnlockTheirPictures) {
    // Monster k of a level is the scripted monster of its summon entry k; each picture wants its goal at 1.
    MapEnemy& level14 = *sl().sm->SummonRecord(14, 2);
    MapEnemy& level22 = *sl().sm->SummonRecord(22, 1);
    MapEnemy& level0 = *sl().sm->SummonRecord(0, 0);
    Town& firstTown = *sl().townRef->townList.at(0);
    // Every source starts at 0, so all five pictures below are locked and each later change can be
    // tied to the picture it opens.
    level14.questGoal = level22.questGoal = level0.questGoal = 0;
    firstTown.townLiberated = 0;
    struct Case { int type, number; };
    for (auto [type, number] : {Case{1, 0}, Case{2, 2}, Case{1, 2}, Case{2, 1}, Case{2, 3}})
        EXPECT_FALSE(Unlocked(type, number)) << type << "/" << number;
    level14.questGoal = 2;
    EXPECT_FALSE(Unlocked(1, 0)) << "past the goal";
    // One monster opens two pictures, 1/0 and 2/2, because both read the same goal. After each
    // step the next picture is checked as still locked, which shows that the sources do not stand
    // in for one another.
    level14.questGoal = 1;
    EXPECT_TRUE(Unlocked(1, 0));
    EXPECT_TRUE(Unlocked(2, 2));
    EXPECT_FALSE(Unlocked(1, 2));
    level22.questGoal = 1;
    EXPECT_TRUE(Unlocked(1, 2));
    EXPECT_FALSE(Unlocked(2, 1));
    level0.questGoal = 1;
    EXPECT_TRUE(Unlocked(2, 1));
    EXPECT_FALSE(Unlocked(2, 3));
    firstTown.townLiberated = 1;
    EXPECT_TRUE(Unlocked(2, 3));
}

TEST_F(SettingsTest, AChangeOfLanguageRewritesTheAnimationLevelsWord) {
    sl().graphicsOn = true;
    menu.UpdateSettingsSubMenu();
    EXPECT_EQ(menu.lowHighText->text, Language::high[0]);
    // The test does not refresh the submenu itself after this call, so the new word has to come
    // from the language change.
    session.ChooseLanguage(3);
    EXPECT_EQ(menu.lowHighText->text, Language::high[3]);
    // The current language is static state, so index 0 is put back for whatever runs next.
    session.ChooseLanguage(0);
}

TEST_F(SettingsTest, AnUnlockedPictureIsStoredAndShownAndALockedOneShakes) {
    sl().heroActors[0]->level = 1;
    menu.OpenProfilePictureChoices();
    const int hero0 = 1;  // picture 1 is the first hero's face
    Avatar(hero0).SelectAvatarPicture();
    EXPECT_EQ(Stored(SettingsMenu::avatarKey), hero0);
    EXPECT_EQ(menu.playerAvatar->sprite, Avatar(hero0).avatarImage->sprite);
    EXPECT_FALSE(menu.avatarMenu->shownSelf());

    // A hero's picture number is the hero index plus one, so hero 5 decides picture 6.
    sl().heroActors[5]->level = 0;
    // The successful choice closed the list, so it is opened again, now with hero 5 at level 0.
    menu.OpenProfilePictureChoices();
    Avatar(6).SelectAvatarPicture();
    EXPECT_EQ(Stored(SettingsMenu::avatarKey), hero0) << "locked";
    EXPECT_TRUE(menu.avatarMenu->shownSelf());
    EXPECT_EQ(Avatar(6).avatarImage->color, Color::Black());
    // The locked picture shakes for a second and comes back to its place.
    UiRect& locked = *Avatar(6).avatarImage->object().GetComponent<UiRect>();
    // Read before any frame has run; the comparison relies on the shake not having displaced the
    // picture yet.
    const Vec2 rest = locked.anchoredPosition();
    bool moved = false;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        // One displaced frame out of the thirty is enough, so the result does not hang on where
        // the picture is in a particular frame.
        moved = moved || locked.anchoredPosition().x != rest.x || locked.anchoredPosition().y != rest.y;
    }
    EXPECT_TRUE(moved);
    RunSeconds(1.0);
    EXPECT_EQ(locked.anchoredPosition().x, rest.x);
    EXPECT_EQ(locked.anchoredPosition().y, rest.y);
}

TEST_F(SettingsTest, LockedPicturesGatherAfterTheUnlockedOnesInTheirOrder) {
    for (auto& hero : sl().heroActors) hero->level = 1;
    sl().heroActors[0]->level = 0;  // picture 1
    sl().heroActors[2]->level = 0;  // picture 3
    menu.OpenProfilePictureChoices();
    // The order on screen is the child order of the grid, so it is read from the parent and not
    // from the menu's own list.
    const SceneObject& grid = *Avatar(0).object().parent();
    std::vector<int> order;
    for (size_t k = 0; k < grid.childCount(); ++k)
        order.push_back(grid.child(k).GetComponent<AvatarButton>()->buttonNum);
    ASSERT_GE(order.size(), 14u);
    // Picture 0 and the hired heroes' faces 2, 4 to 12, then the locked ones in their order: 1, 3, 13...
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{0, 2, 4, 5}));
    // Eleven pictures are unlocked, namely 0, 2 and 4 to 12, so the locked ones begin at index 11.
    // This is also why at least 14 children are required above.
    EXPECT_EQ(std::vector<int>(order.begin() + 11, order.begin() + 14), (std::vector<int>{1, 3, 13}));
}

TEST_F(SettingsTest, AStoredPictureOutsideTheListShowsTheFirstAndIsNotKept) {
    PreferenceStore::Shared().SetInt(SettingsMenu::avatarKey, 57);  // as a backend "portrait" may bring
    menu.SetPlayerInfo();
    EXPECT_EQ(menu.playerAvatar->sprite, Avatar(0).avatarImage->sprite);
    PreferenceStore::Shared().SetInt(SettingsMenu::avatarKey, 2);
    // The values just outside both ends, -1 and the list size, are refused without a write, so the
    // stored 2 survives.
    menu.SetAvatarPicture(-1);
    EXPECT_EQ(Stored(SettingsMenu::avatarKey), 2);
    menu.SetAvatarPicture(static_cast<int>(menu.avatars.size()));
    EXPECT_EQ(Stored(SettingsMenu::avatarKey), 2);
}

TEST_F(SettingsTest, SavingTellsThePlayerAndQuittingEndsTheGameThreeSecondsLater) {
    menu.SaveButton();
    EXPECT_EQ(static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text, "Saved all data");
    menu.QuitGameButton();
    menu.object().SetShown(false);  // closing the panel does not stop the quit
    // 2.9 and 3.1 seconds enclose the three-second delay without depending on the exact frame in
    // which it ends.
    RunSeconds(2.9);
    EXPECT_FALSE(engine.quitting());
    RunSeconds(0.2);
    EXPECT_TRUE(engine.quitting());
}
