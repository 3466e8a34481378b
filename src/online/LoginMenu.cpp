#include "online/LoginMenu.h"

#include "platform/SceneObject.h"

namespace {
void Show(const Ref<SceneObject>& panel, bool shown) {
    if (panel) panel->SetShown(shown);
}
}  // namespace

void LoginMenu::OpenLoginMenu(int menuType) {
    object().SetShown(true);
    Show(infoText, false);
    Show(noInternetMenu, false);
    Show(newGameMenu, menuType == 0);
    Show(createAccountMenu, menuType == 1);
    Show(createOrSignInMenu, menuType == 2);
    if (menuType == 1) isCreatingAccount = true;
}

void LoginMenu::OpenNoInternetMenu() { Show(noInternetMenu, true); }
