#pragma once
#include <optional>
#include <vector>

#include "core/GenericWindow.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

class Image;
class LoginMenu;
class SaveLoad;
class SceneObject;
class StoryMap;
class Text;

// The title screen: the version line, the first choice of language, the one-time notice of what is new, the
// player's name, and Continue, which starts a new game, loads the save on this device or goes online.
class StartWindow : public GenericWindow {
public:
    Ref<Image> zv2Logo;
    std::vector<Sprite> logos;  // the title logo by language
    Ref<SceneObject> promoImage;
    Ref<SceneObject> intro;     // the opening scenes, hidden while the title shows
    Ref<SceneObject> langMenu;  // the language menu, shown on the first start
    Ref<Text> username;
    Ref<SceneObject> main;      // carries the game state
    Ref<SaveLoad> sl;           // taken from main when the window opens
    Ref<SceneObject> updateParent;
    std::vector<Ref<Text>> updateTexts;
    Ref<StoryMap> storyMap;
    Ref<Text> chapterText;
    Ref<LoginMenu> loginMenu;
    // Continue has been pressed in this run.
    bool pressed = false;

    void Open() override;
    // Acts once per run: a new game on a device without a save, else the game saved here (or online).
    void Continue();
    // The game saved on this device, on the castle or, early in the story, on the story map.
    void LoadOffline();
    // A new game from the house on the story map.
    void StartNewGameIntro();
    // The opening scenes are over: the story begins.
    void StartGameFirstTime();
    void ClosePromo();
    // Shows the notice of what is new once per device.
    void CheckForUpdate();
    void SetUpdateInfoLang();

private:
    // The tutorial step of the save on this device; none on a first start.
    static std::optional<int> SavedTutorial();
};
