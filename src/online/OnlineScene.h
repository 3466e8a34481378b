#pragma once

class LoginMenu;
class MailMenu;
class OnlineHelper;
class SceneAssembly;
class SceneObject;
class SettingsMenu;
class StartWindow;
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
// The account panel on a canvas of its own over the screens, hidden, with its choice screens, the form and the
// no-internet panel; its new-game choice starts the title's new game.
void LayOutLoginMenu(OnlineScene& online, SceneAssembly& scene, StartWindow& start);
// The mailbox, hidden below the castle hub.
void LayOutMailMenu(OnlineScene& online, SceneObject& castleHub);
// The settings' hold on the account: its name, the log-out, the full upload and single values of the player.
void WireOnlineSettings(const OnlineScene& online, SettingsMenu& settings);
