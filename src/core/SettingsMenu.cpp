/*
 * Runs the settings panel: buttons change a stored preference or the SaveLoad state, and the
 * panel's pictures and texts are then refreshed from it. Preferences go through Stored and Keep,
 * where a missing key reads 0, so the meaning of 0 is each setting's default. Account matters and
 * the upload go through the seams, which are tested before each call because they may be unset.
 * OpenTopMenu refreshes the holdings, mail mark, account and sound picture, while SetGraphics,
 * SetUIHolder and SetPlayerInfo apply stored values separately.
 */
#include "core/SettingsMenu.h"

#include <cmath>

#include "core/AvatarButton.h"
#include "core/Helpers.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "online/LoginMenu.h"
#include "online/MailMenu.h"
#include "online/Web.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/Device.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// The on-screen buttons move at most this far from the middle on each axis.
constexpr float holderReach = 5.f;
constexpr float quitSeconds = 3.f;
// The account name the automatic log-in keeps.
constexpr const char* keptUserName = "Username";

PreferenceStore& Store() { return PreferenceStore::Shared(); }
int Stored(const char* key) { return Store().GetInt(key); }
void Keep(const char* key, int value) {
    Store().SetInt(key, value);
    Store().Save();  // a setting outlasts a crash as well as a quit
}

const std::string& Word(const LangTexts& words) { return words[static_cast<size_t>(Language::currLang)]; }
}  // namespace

void SettingsMenu::OpenTopMenu() {
    if (mailMenu) mailMenu->object().SetShown(false);
    object().SetShown(true);
    // Item numbers are inventory indexes; one past the end counts as 0.
    const auto quantity = [this](size_t item) {
        return item < sl->inventory.size() ? sl->inventory[item]->itemQuantity : 0;
    };
    const int amounts[] = {sl->goldStorage, quantity(5), quantity(6), quantity(7), sl->GetTotalPlayerPower(),
                           sl->gemStorage};
    // Stops at the shorter of the two lists, so a panel with fewer texts shows just the first
    // amounts.
    for (size_t k = 0; k < textAmounts.size() && k < std::size(amounts); ++k)
        textAmounts[k]->text = std::to_string(amounts[k]);
    upImageMail->SetShown(mailMenu && mailMenu->IsUnreadMail());
    SetSignInButton();
    soundImage->sprite = SpriteOf(soundSprites[Stored(soundKey) == 1 ? 0 : 1]);
}

void SettingsMenu::SetSignInButton() { ShowAccount(seams.currentUser ? seams.currentUser() : std::nullopt); }

void SettingsMenu::ShowAccount(const std::optional<std::string>& user) {
    // The sign-in button is reached as the parent of its label, so the label must stay a direct
    // child of it.
    SceneObject& button = *logInOutButtonText->object().parent();
    if (signOutButton) signOutButton->SetShown(user.has_value());
    if (user) {
        playerName->text = *user;
        button.SetShown(false);
        return;
    }
    playerName->text = Word(Language::guestUser);
    // Before quest 12 a guest sees neither account button; the label is left alone while its
    // button is hidden.
    const bool offered = sl->currentQuest >= 12;
    if (offered) logInOutButtonText->text = Word(Language::signIn);
    button.SetShown(offered);
}

void SettingsMenu::BackMainSettingsButton() { SetSignInButton(); }

void SettingsMenu::SoundButton() {
    const bool wasOn = Stored(soundKey) == 1;
    // Stored before ToggleSound is called, because that method reads the preference and ignores
    // its argument.
    Keep(soundKey, wasOn ? 0 : 1);
    soundImage->sprite = SpriteOf(soundSprites[wasOn ? 1 : 0]);
    ToggleSound(!wasOn);
}

void SettingsMenu::ToggleSound(bool /*unused*/) {
    if (Stored(soundKey) != 0 && Helpers::staticHelper) Helpers::staticHelper->StartTurnOnSound();
    else Audio::StopMusic();
}

void SettingsMenu::LanguageButton() { languageMenu->object().SetShown(true); }

void SettingsMenu::ControlsButton() {
    // Stores the state being left, so 1 means the move buttons are off and a missing key means on.
    // It must come before the flip.
    Keep(controlsKey, sl->mapControls ? 1 : 0);
    sl->mapControls = !sl->mapControls;
    UpdateSettingsSubMenu();
}

void SettingsMenu::UpdateSettingsSubMenu() {
    controlsToggle[0]->SetShown(sl->mapControls);
    controlsToggle[1]->SetShown(!sl->mapControls);
    lowHighText->text = Word(sl->graphicsOn ? Language::high : Language::low);
}

void SettingsMenu::GraphicsButton() {
    // The key holds 1 for animations off, the reverse of graphicsOn, so a new player starts with
    // them on.
    if (sl->graphicsOn) {
        Keep(graphicsKey, 1);
        TurnOffAllAnims();
    } else {
        Keep(graphicsKey, 0);
        TurnOnAllAnims();
    }
    UpdateSettingsSubMenu();
}

void SettingsMenu::TurnOffAllAnims() { SetAllAnims(false); }

void SettingsMenu::TurnOnAllAnims() { SetAllAnims(true); }

void SettingsMenu::SetAllAnims(bool on) {
    sl->graphicsOn = on;
    // The first two decorations are hidden whole; for the next two just the frame animation and
    // the floating effect are disabled, so their objects stay in view.
    for (size_t k = 0; k < 2 && k < anims.size(); ++k) anims[k]->SetShown(on);
    if (frameAnimation) frameAnimation->SetEnabled(on);
    if (seams.turnOnOffAllFlags) seams.turnOnOffAllFlags(on);
    if (floatingEffect) floatingEffect->SetEnabled(on);
}

void SettingsMenu::SetGraphics() {
    if (Stored(graphicsKey) != 0) TurnOffAllAnims();
    else TurnOnAllAnims();
}

void SettingsMenu::AdjustScreenButtons(int dir) {
    Vec3 at = uiHolder->localPosition();
    // The limit is tested before the step, so a step from 5 still goes through and ends at 6,
    // where the next one is refused. Stepping back from 6 works, as the opposite test allows it.
    switch (dir) {
        case 0: if (at.y <= holderReach) at.y += 1.f; break;
        case 1: if (at.y >= -holderReach) at.y -= 1.f; break;
        case 2: if (at.x >= -holderReach) at.x -= 1.f; break;
        default: if (at.x <= holderReach) at.x += 1.f; break;
    }
    uiHolder->SetLocalPosition(at);
    // The offset is stored as whole numbers, which loses nothing as long as it started from a
    // whole number, since the steps are 1.
    const int x = TruncToInt(at.x), y = TruncToInt(at.y);
    currHolderPosText->text = "x:" + std::to_string(x) + " - y:" + std::to_string(y);
    Keep(uiXKey, x);
    Keep(uiYKey, y);
}

void SettingsMenu::SetUIHolder() {
    uiHolder->SetLocalPosition({static_cast<float>(Stored(uiXKey)), static_cast<float>(Stored(uiYKey)), 0.f});
}

void SettingsMenu::SaveButton() {
    if (seams.uploadAll) seams.uploadAll();
    sl->SaveAllInfoSecure();
    Device::Vibrate();
    sl->OutputMessage(Word(Language::saved), Helpers::yellow);
}

void SettingsMenu::QuitGameButton() {
    // The local save first, so nothing is lost whatever the upload does in the 3 s before the game ends.
    if (sl->isLoggedIn && seams.uploadAll) seams.uploadAll();
    sl->SaveAllInfoSecure();
    // The game state runs the wait: closing this panel must not keep the game from quitting.
    sl->StartRoutine(WaitToQuit());
}

// Static, so the wait uses nothing of the panel that started it.
Routine SettingsMenu::WaitToQuit() {
    co_await Wait::RealSeconds(quitSeconds);
    Device::Quit();
}

std::string SettingsMenu::CommunityUrl() {
    return Settings::Read(DataFolder::Locate(), communityUrlVariable, communityUrlSetting)
        .value_or(defaultCommunityUrl);
}

void SettingsMenu::DiscordButton() { Device::OpenURL(CommunityUrl()); }

void SettingsMenu::OnLoginButton() {
    // The menu is told that the sign-in comes from the settings before it opens. A missing Web or
    // login menu gives the same message as a missing connection.
    if (Web::CheckInternetConnection() && Web::web && Web::web->loginMenu) {
        Web::web->loginMenu->isSignInSettings = true;
        Web::web->loginMenu->OpenLoginMenu(2);
        return;
    }
    sl->OutputMessage(Word(Language::noInternet), Color::White());
}

// Shows the guest view directly rather than through SetSignInButton, which would ask for the
// current user again and could still get the old name.
void SettingsMenu::ConfirmLogoutButton() {
    if (seams.logOutUser) seams.logOutUser();
    confirmLogOutScreen->SetShown(false);
    ShowAccount(std::nullopt);  // a guest again, while the service ends the session
}

void SettingsMenu::OpenProfilePictureChoices() {
    avatarMenu->SetShown(true);
    // Moving each locked picture to the end in turn gathers them there in list order. The avatars
    // list itself keeps its order, so picture numbers stay valid; ArrangeAvatars must follow, as
    // it reads the new order of the children.
    for (auto& avatar : avatars)
        if (!avatar->SetUpAvatarButton()) avatar->object().SetAsLastSibling();
    ArrangeAvatars();
}

void SettingsMenu::ArrangeAvatars() {
    if (avatars.empty() || !avatars[0]->object().parent()) return;
    const SceneObject& grid = *avatars[0]->object().parent();
    // Centres the row: with 5 columns and a pitch of 92 the first column is at -184. Child 7 is
    // then in column 2, row 1, at x 0 and y -102. avatarColumns must be at least 1, since it is
    // also a divisor below.
    const float left = -avatarPitch.x * static_cast<float>(avatarColumns - 1) / 2.f;
    for (size_t k = 0; k < grid.childCount(); ++k) {
        UiRect* cell = grid.child(k).GetComponent<UiRect>();
        // A child without a rectangle is skipped but still uses up its place in the grid.
        if (!cell) continue;
        const auto column = static_cast<float>(k % static_cast<size_t>(avatarColumns));
        const auto row = static_cast<float>(k / static_cast<size_t>(avatarColumns));
        cell->SetAnchors({0.5f, 1.f});
        cell->pivot = {0.5f, 1.f};
        cell->SetAnchoredPosition({left + avatarPitch.x * column, -10.f - avatarPitch.y * row});
    }
}

const AvatarButton* SettingsMenu::AvatarFor(int num) const {
    if (avatars.empty()) return nullptr;
    const bool known = num >= 0 && static_cast<size_t>(num) < avatars.size();
    return avatars[known ? static_cast<size_t>(num) : 0].get();
}

void SettingsMenu::ShowStoredAvatar() {
    if (const AvatarButton* avatar = AvatarFor(Stored(avatarKey))) playerAvatar->sprite = avatar->avatarImage->sprite;
}

void SettingsMenu::SetAvatarPicture(int num) {
    // A number outside the list leaves the stored choice in place, and that choice is what gets
    // shown. The store comes first because the next two calls read the number back.
    if (num >= 0 && static_cast<size_t>(num) < avatars.size()) Keep(avatarKey, num);
    ShowStoredAvatar();
    ExitAvatarMenu();
}

void SettingsMenu::ExitAvatarMenu() {
    // Runs on every close, with the stored number, whether or not a new picture was picked.
    if (sl->isLoggedIn && seams.saveUserInt) seams.saveUserInt("portrait", Stored(avatarKey));
    avatarMenu->SetShown(false);
}

void SettingsMenu::SetAllAvatarButtonsFirstTime() {
    // buttonNum becomes the index in avatars, the same number that SetAvatarPicture stores and
    // AvatarFor looks up.
    for (size_t k = 0; k < avatars.size(); ++k) avatars[k]->buttonNum = static_cast<int>(k);
    SetPlayerInfo();
}

void SettingsMenu::SetPlayerInfo() {
    ShowStoredAvatar();
    playerName->text = sl->isLoggedIn && EncryptedPreferenceStore::HasShared()
                           ? EncryptedPreferenceStore::Shared().GetString(keptUserName)
                           : std::string();
}
