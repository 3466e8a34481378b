#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/GenericWindow.h"
#include "core/RecordAssets.h"
#include "core/SettingsMenu.h"
#include "platform/Ref.h"

class Image;
class Language;
class LoginMenu;
class SaveLoad;
class StoryMap;
class Text;

// The title screen: the version line, the logo in the chosen language, the language menu on the first start,
// the one-time notice of what is new, the player's name, and Continue, which starts a new game, loads the save
// on this device or goes online.
class StartWindow : public GenericWindow {
public:
    Ref<Image> zv2Logo;
    std::vector<Picture> logos;  // one logo per language, index = language
    Ref<SceneObject> promoImage;
    Ref<SceneObject> intro;      // the opening scenes (IntroScene), hidden while the title shows
    Ref<SceneObject> langMenu;   // carries the Language component
    Ref<Text> username;
    Ref<SceneObject> main;       // carries the game state
    Ref<SaveLoad> sl;            // taken from main when the window opens
    Ref<SceneObject> updateParent;
    std::vector<Ref<Text>> updateTexts;  // the notice's title, list of news and thanks
    Ref<StoryMap> storyMap;
    Ref<Text> chapterText;
    Ref<LoginMenu> loginMenu;
    Ref<SettingsMenu> settings;  // puts the on-screen buttons where the player moved them
    // Continue has been pressed in this run.
    bool pressed = false;
    // Continue was pressed before the encrypted store opened; it goes on once the store has.
    bool continueAsked = false;

    // Shows the title; with a stored language fills every label in it, without one shows the language menu.
    void Open() override;
    // The encrypted store has opened (a pass phrase's keys can outlast the load): the account's name shows, and a
    // Continue pressed meanwhile goes on.
    void StoreOpened();
    // Acts once per run: a new game on a device without a save, else the game saved here (or online).
    void Continue();
    // The game saved on this device, on the castle or, early in the story, on the story map.
    void LoadOffline();
    // A new game from the house on the story map, after the opening scenes.
    void StartNewGameIntro();
    // The opening scenes are over: the story begins.
    void StartGameFirstTime();
    void ClosePromo();
    // Shows the notice of what is new once per device.
    void CheckForUpdate();
    // Refills the what-is-new notice in the stored language.
    void SetUpdateInfoLang();
    // Shows the logo of a language.
    void ShowLogo(int lang);
    // The signed-in account's name, else the guest's in the stored language; none while the store that keeps
    // the session is not open.
    void ShowAccountName();

#ifdef LUMINO_DEV_SHORTCUTS
    // Developer shortcuts, built only in developer builds and called by nothing in the game: a wiped device,
    // and new games set to the start of a chapter.
    void TempButton();
    void OtherTempButton() { SetToChapter1(); }
    void SetToChapter1();
    void SetToBeforeFirstEnterCastle();
    void SetToChapter2();
    void SetToChapter3();
    void SetToChapter4();
    // Heroes 0 to 5 at a level, 5000 gold, 100 of each building material.
    void SetStarterHeroesAndItems(int level);

private:
    // A new game marked as set by hand, with its state applied, saved and named in the dialogue window.
    void SetChapter(int tutorial, int quest, int heroLevel, const std::string& line);
#endif

private:
    // The tutorial step of the save on this device; none on a first start.
    static std::optional<int> SavedTutorial();
};
