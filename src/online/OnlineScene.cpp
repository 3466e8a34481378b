/*
 * Creates the online components and connects them: the helper and Web join the main object and
 * share its game state, the mailbox goes below the castle hub, and the settings' account calls are
 * routed to Web. LayOutOnlineHelpers must fill the web pointer before WireOnlineSettings uses it.
 */
#include "online/OnlineScene.h"

#include <string>

#include "core/CoreScene.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/SettingsMenu.h"
#include "core/StartWindow.h"
#include "online/LoginMenu.h"
#include "online/MailMenu.h"
#include "online/OnlineHelper.h"
#include "online/Web.h"

OnlineScene LayOutOnlineHelpers(SceneAssembly& scene) {
    OnlineScene online;
    online.helper = &scene.core.main->AddComponent<OnlineHelper>();
    online.web = &scene.core.main->AddComponent<Web>();
    online.helper->sl = scene.core.saveLoad;
    online.web->sl = scene.core.saveLoad;
    return online;
}

void LayOutMailMenu(OnlineScene& online, SceneObject& castleHub) {
    online.mail = &Menu(castleHub, "MailMenu").AddComponent<MailMenu>();
}

void WireOnlineSettings(const OnlineScene& online, SettingsMenu& settings) {
    // The closures keep this raw pointer, so Web must live as long as the settings can call them.
    Web* web = online.web;
    settings.seams.currentUser = [web] { return web->CurrentUserName(); };
    settings.seams.logOutUser = [web] { web->LogOutUser(); };
    settings.seams.uploadAll = [web] { web->sl->SaveNoMatterWhatOnline(false); };
    settings.seams.saveUserInt = [web](const std::string& field, int value) { web->SaveUserInt(value, field); };
}
