#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class Helpers;
class InputField;
class SceneObject;
class Text;
class Toggle;
class Web;

// The account panel: the new-game choices of a first start, the castle's create-account choices, the
// settings' sign-in-or-create screen, the form for a name and a password, and the no-internet panel.
class LoginMenu : public Component {
public:
    Ref<Web> web;
    Ref<Helpers> helper;
    Ref<Text> titleText, loginButtonText, infoText;
    Ref<SceneObject> newGameChoices, createUserChoices, createOrSignInMenu;
    Ref<SceneObject> loginMenu;  // the form
    Ref<InputField> userNameText, passwordText;
    Ref<SceneObject> noInternetMenu;
    Ref<Toggle> dontAskInternetToggle;
    Ref<Text> noIntTitleText;
    // The form creates an account instead of logging in.
    bool createNewUser = false;
    // Set by the settings menu before it opens the create-or-sign-in choice.
    bool isSignInSettings = false;
    // A log-in from the form loads the account's game from the service.
    bool loadOnLogin = true;

    // Shows the panel with one choice screen: 0 new game, 1 create an account, 2 create or sign in.
    void OpenLoginMenu(int menuType);
    // Shows the no-internet panel, titled by whether the device is online.
    void OpenNoInternetMenu();

    // Buttons.
    void OnLoginButton();
    void OpenUserInfoMenu();
    void LoadGameFromDatabase();
    void SetIsCreateNewUser(bool createNew);
    void OnBackLoginMenu();
    // The form's back button: back to the choice screen under it (the new-game choices when it came from them).
    void CloseForm();
    void DontLoadOnLogin();
    void SetGameToOfflineGame();
    void TryAgainInternetButton();
    void TryAgainLoginOnline();
    void SetDontAskAgain(bool on);

    // Whether a new account's name and password may be sent: 3 to 12 characters, at least one letter, mark,
    // digit or one of / # & + -, and no white space; tells the player otherwise.
    bool CheckRegisterInfo();
    // The same rules without telling anyone: what is wrong with a name or password (or nothing).
    struct RegisterProblems {
        bool nameBad = false, passwordBad = false, whiteSpace = false;
        bool any() const { return nameBad || passwordBad || whiteSpace; }
    };
    static RegisterProblems CheckRegisterTexts(const std::string& name, const std::string& password);

private:
    void LabelForm();
    std::string TypedName() const;
    std::string TypedPassword() const;
};
