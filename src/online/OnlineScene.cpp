#include "online/OnlineScene.h"

#include "core/CoreScene.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "online/LoginMenu.h"
#include "online/MailMenu.h"
#include "online/OnlineHelper.h"
#include "online/Web.h"

OnlineScene LayOutOnlineHelpers(SceneAssembly& scene) {
    OnlineScene online;
    online.helper = &scene.core.main->AddComponent<OnlineHelper>();
    online.web = &scene.core.main->AddComponent<Web>();
    online.helper->sl = scene.core.saveLoad;
    return online;
}

void LayOutLoginMenu(OnlineScene& online, SceneObject& titleScreen) {
    LoginMenu& login = Menu(titleScreen, "LoginMenu").AddComponent<LoginMenu>();
    login.infoText = &Menu(login.object(), "InfoText");
    login.noInternetMenu = &Menu(login.object(), "NoInternetMenu");
    login.newGameMenu = &Menu(login.object(), "NewGameMenu");
    login.createAccountMenu = &Menu(login.object(), "CreateAccountMenu");
    login.createOrSignInMenu = &Menu(login.object(), "CreateOrSignInMenu");
    online.login = &login;
    online.web->loginMenu = &login;
}

void LayOutMailMenu(OnlineScene& online, SceneObject& castleHub) {
    online.mail = &Menu(castleHub, "MailMenu").AddComponent<MailMenu>();
}
