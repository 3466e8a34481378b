#pragma once

class LoginMenu;
class MailMenu;
class OnlineHelper;
class SceneAssembly;
class SceneObject;
class Web;

// The online objects the game state and the other rooms hold.
struct OnlineScene {
    OnlineHelper* helper = nullptr;
    Web* web = nullptr;
    LoginMenu* login = nullptr;
    MailMenu* mail = nullptr;
};

// Scene assembly of the online parts: the cloud-save helper and the backend client on the "Main" object, which
// they share with the game state.
OnlineScene LayOutOnlineHelpers(SceneAssembly& scene);
// The account menu, hidden below the title screen, with its panels.
void LayOutLoginMenu(OnlineScene& online, SceneObject& titleScreen);
// The mailbox, hidden below the castle hub.
void LayOutMailMenu(OnlineScene& online, SceneObject& castleHub);
