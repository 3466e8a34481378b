#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class SceneObject;

// The account menu: new game, sign-up and sign-in choices.
class LoginMenu : public Component {
public:
    // Set by the settings menu before it opens the create-or-sign-in choice.
    bool isSignInSettings = false;
    // An account is to be created.
    bool isCreatingAccount = false;
    Ref<SceneObject> infoText;
    Ref<SceneObject> noInternetMenu;
    Ref<SceneObject> newGameMenu;
    Ref<SceneObject> createAccountMenu;
    Ref<SceneObject> createOrSignInMenu;

    // Shows the menu with one choice: 0 new game, 1 create an account, 2 create or sign in.
    void OpenLoginMenu(int menuType);
    // Shows the no-internet panel.
    void OpenNoInternetMenu();
};
