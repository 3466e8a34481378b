#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/RecordAssets.h"
#include "online/MailMenu.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class AvatarButton;
class Image;
class Language;
class SaveLoad;
class Text;

// What the settings reach in rooms that come later; each does nothing (or reads as not yet) until it is wired.
struct SettingsSeams {
    std::function<bool(int level, int monster)> mapMonsterDone;    // that scripted map monster's goal is met
    std::function<bool(int town)> townLiberated;                   // the town is freed
    std::function<void(bool on)> turnOnOffAllFlags;                // the defence world map's flag animations
    std::function<void()> uploadAll;                               // the full upload of the game to the account
    std::function<std::optional<std::string>()> currentUser;       // the signed-in account's name, if any
    std::function<void()> logOutUser;                              // ends the account's session
    std::function<void(const std::string& field, int value)> saveUserInt;  // a field of the player's data
};

// The castle's profile and settings panel: holdings, profile picture and name, sound, language, walking
// controls, animation level, the on-screen buttons' offset, saving, quitting, the account and the community link.
class SettingsMenu : public Component {
public:
    // Stored preferences (integers; a missing key reads 0).
    static constexpr const char* soundKey = "Sound";
    static constexpr const char* controlsKey = "Controls";
    static constexpr const char* graphicsKey = "Graphics";
    static constexpr const char* uiXKey = "UIX";
    static constexpr const char* uiYKey = "UIY";
    static constexpr const char* avatarKey = "Avatar";
    // Where the community link's address can be set, and the address used when it is not.
    static constexpr const char* communityUrlVariable = "LUMINO_COMMUNITY_URL";
    static constexpr const char* communityUrlSetting = "communityUrl";
    static constexpr const char* defaultCommunityUrl = "https://discord.com/";

    Ref<SaveLoad> sl;
    Ref<Language> languageMenu;
    Ref<SceneObject> avatarMenu;
    Ref<MailMenu> mailMenu;
    Ref<SceneObject> uiHolder;
    Ref<Text> currHolderPosText;
    Ref<SceneObject> upImageMail;
    Ref<Image> playerAvatar;
    Ref<Text> playerName;
    std::vector<Ref<Text>> textAmounts;            // gold, items 5 to 7, total power, gems
    std::vector<Ref<SceneObject>> controlsToggle;  // 0 move buttons on, 1 off
    Ref<Text> lowHighText;
    std::vector<Ref<AvatarButton>> avatars;
    Ref<Image> soundImage;
    std::vector<Picture> soundSprites;  // 0 on, 1 off
    std::vector<Ref<SceneObject>> anims;  // the castle's decorations switched by the animation level
    Ref<Component> frameAnimation;        // the frame animation on anims 2
    Ref<Component> floatingEffect;        // the floating effect on anims 3
    Ref<SceneObject> confirmLogOutScreen;
    Ref<Text> logInOutButtonText;
    Ref<SceneObject> signOutButton;  // offered only to a signed-in player
    SettingsSeams seams;
    // The chooser's grid: the pictures are placed by their order among their parent's children.
    int avatarColumns = 5;
    Vec2 avatarPitch{92.f, 92.f};

    void OpenTopMenu();
    // However the castle shows the panel, it shows what the player holds now.
    void OnShow() override { OpenTopMenu(); }
    // Applies the stored animation level.
    void SetGraphics();
    // Numbers every picture by its place, then refreshes the profile header.
    void SetAllAvatarButtonsFirstTime();
    void SetPlayerInfo();
    // The controls toggle and the animation level's label.
    void UpdateSettingsSubMenu();
    // Moves the on-screen buttons to the stored offset.
    void SetUIHolder();
    // The account's name with the sign-out offered, or "Guest User" with the sign-in offered from quest 12.
    void SetSignInButton();

    // Buttons.
    void SoundButton();
    void ToggleSound(bool unused);
    void LanguageButton();
    void ControlsButton();
    void GraphicsButton();
    // One step of the buttons' offset: 0 up, 1 down, 2 left, 3 (or any other) right; at most 6 from the middle.
    void AdjustScreenButtons(int dir);
    void SaveButton();
    // Saves, then quits 3 s later whatever the upload does.
    void QuitGameButton();
    void DiscordButton();
    void BackMainSettingsButton();
    // Shows the pictures, the unlocked ones first.
    void OpenProfilePictureChoices();
    void ExitAvatarMenu();
    void OnLoginButton();
    void ConfirmLogoutButton();

    void TurnOffAllAnims();
    void TurnOnAllAnims();
    // Stores the chosen picture and shows it; a number with no picture shows picture 0 and is not stored.
    void SetAvatarPicture(int num);
    // Waits 3 s of real time and quits the game.
    static Routine WaitToQuit();

    // The picture for a stored number: picture 0 for one outside the list.
    const AvatarButton* AvatarFor(int num) const;
    // The community link's address.
    static std::string CommunityUrl();

private:
    void SetAllAnims(bool on);
    void ArrangeAvatars();
    void ShowStoredAvatar();
    // The profile's name and account buttons for a signed-in account's name, or for a guest.
    void ShowAccount(const std::optional<std::string>& user);
};
