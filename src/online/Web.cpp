/*
 * Runs the player's account against the backend: resuming, logging in, signing up, logging out and
 * uploading single fields of a record. The public calls only start routines, which check the
 * network and the client, raise the overlay, await the service and take the overlay down again. A
 * log-in ends in one of two games: the account's records, read through LoadAllOnLogin, or the
 * device's own save, loaded by the start window. The field uploads all go through SaveFieldsCo, so
 * the current user and uploadsBlocked are checked in one place.
 */
#include "online/Web.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/ShipMenu.h"
#include "core/Helpers.h"
#include "core/LoadingScreen.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "core/ShakeManager.h"
#include "core/StartWindow.h"
#include "defence/DefenceMap.h"
#include "online/MailMenu.h"
#include "platform/BackendClient.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int miscAccountQuest = 7;  // 1 once the account question is settled
constexpr float afterSignUpSeconds = 5.f;

const std::string& Word(const LangTexts& words) { return words[static_cast<size_t>(Language::currLang)]; }

BackendUser* CurrentUser(BackendClient* client) { return client ? client->CurrentUser() : nullptr; }

// Integer and float are tried first; what remains must be text, since std::get throws on another
// alternative.
void Set(BackendObject& record, const std::string& name, const BackendValue& value) {
    if (const int* i = std::get_if<int>(&value)) record.SetInt(name, *i);
    else if (const float* f = std::get_if<float>(&value)) record.SetFloat(name, *f);
    else record.SetText(name, std::get<std::string>(value));
}
}  // namespace

void Web::OnCreate() { web = Ref<Web>(this); }

bool Web::CheckInternetConnection() {
    SaveLoad::internetConnected = Device::internetReachability() != Device::Reachability::NotReachable;
    return SaveLoad::internetConnected;
}

void Web::OnlineFailReason(int reasonNum) {
    // The routines that report here return straight after, so the overlay they may have raised has
    // to come down now, whatever the reason.
    HideOverlay();
    switch (reasonNum) {
        case 0: SetLoginInfoText(Word(Language::noInternet)); break;
        case 1:
            // With "DontAskInternet" at 1 the device's save is played at once; otherwise the panel
            // opens and nothing is loaded here.
            if (PreferenceStore::Shared().GetInt("DontAskInternet") != 1) {
                if (loginMenu) loginMenu->OpenNoInternetMenu();
                break;
            }
            if (sw) sw->LoadOffline();
            SetLoginInfoText(Word(Language::failLoginIn));
            break;
        case 2: SetLoginInfoText(Word(Language::loginInfoWrong)); break;
        default: break;
    }
}

void Web::SetLoginInfoText(const std::string& infotext) {
    if (!loginMenu || !loginMenu->infoText) return;
    loginMenu->infoText->text = infotext;
    loginMenu->infoText->object().SetShown(true);
    if (Helpers::staticHelper && Helpers::staticHelper->shakeManager)
        Helpers::staticHelper->shakeManager->Shake(loginMenu->infoText->object().GetComponent<UiRect>(), 1.f, 1.f);
}

// The whole text must be used up: "12" gives 12, while "12a", " 12", "+12", an empty text and a
// number too large for int give -1. The text "-1" gives the same result as a failure, so a caller
// that must tell them apart looks at the text too, as ReadMapEnemies does.
int Web::TryParseInt(const std::string& input) {
    int value = 0;
    const char* end = input.data() + input.size();
    const auto [at, error] = std::from_chars(input.data(), end, value);
    return error == std::errc() && at == end && !input.empty() ? value : -1;
}

std::vector<int> Web::TryParseSplit(const std::string& text) { return Helpers::TryParseSplit(text); }

std::optional<float> Web::VersionNumber(const std::string& version) {
    // Only digits and one point: "1.0.0" reads as 1.0, as its first two parts say.
    size_t end = 0;
    bool point = false;
    // The cast is needed because isdigit is undefined for a negative char, which a byte outside
    // ASCII can be.
    while (end < version.size() && (std::isdigit(static_cast<unsigned char>(version[end])) ||
                                    (version[end] == '.' && !point))) {
        point = point || version[end] == '.';
        ++end;
    }
    // A leading point is refused: ".5" passes the loop with end at 2, but its first character is
    // no digit. "1.401b" stops at the letter and reads as 1.401.
    if (end == 0 || !std::isdigit(static_cast<unsigned char>(version[0]))) return std::nullopt;
    return std::strtof(version.substr(0, end).c_str(), nullptr);
}

std::optional<std::string> Web::CurrentUserName() const {
    if (BackendUser* user = CurrentUser(client)) return user->Username();
    return std::nullopt;
}

// The overlay and the panels.

void Web::ShowOverlay() {
    if (Helpers::staticHelper && Helpers::staticHelper->loadingScreen)
        Helpers::staticHelper->loadingScreen->OpenLoadingScreen(false, true);
}

// The overlay is not counted: one call hides it, however many routines have shown it. A routine
// that awaits another one, such as an upload, may come back to find it hidden.
void Web::HideOverlay() {
    if (Helpers::staticHelper && Helpers::staticHelper->loadingScreen)
        Helpers::staticHelper->loadingScreen->object().SetShown(false);
}

void Web::HideLoginPanel() {
    if (loginMenu) loginMenu->object().SetShown(false);
}

void Web::RefreshPlayerInfo() {
    if (!sl || !sl->cw || !sl->cw->settingsMenu) return;
    if (auto* settings = sl->cw->settingsMenu->GetComponent<SettingsMenu>()) settings->SetPlayerInfo();
}

void Web::KeepAccountChanges() { PreferenceStore::Shared().SaveInBackground(); }

// Uploads.

void Web::SaveFields(const std::string& pointerName, BackendFields fields) {
    StartRoutine(SaveFieldsCo(pointerName, std::move(fields)));
}

// The parameters are taken by value because SaveFields returns while this routine is still
// waiting; references would then point at arguments that are gone.
Routine Web::SaveFieldsCo(std::string pointerName, BackendFields fields) {
    BackendUser* user = CurrentUser(client);
    // After a failed online load uploadsBlocked stops the write here, before the record is even
    // fetched.
    if (!user || uploadsBlocked || fields.empty()) co_return;
    ShowOverlay();
    BackendObject record = user->Get(pointerName);
    // A fresh copy first, so the save merges into what the service holds now; it is sent whatever the fetch did.
    co_await record.FetchAsync();
    for (const auto& [name, value] : fields) Set(record, name, value);
    // Sent but not awaited: the overlay goes away before the service answers, and a failed save is
    // not reported here.
    record.SaveAsync();
    HideOverlay();
}

// Each of these calls costs its own fetch and save; values that change together belong in one
// SaveFields call.
void Web::SaveUserInt(int value, const std::string& colName) { SaveFields(userData, {{colName, BackendValue(value)}}); }
void Web::SaveUserString(const std::string& value, const std::string& colName) {
    SaveFields(userData, {{colName, BackendValue(value)}});
}
void Web::SaveUserFloat(float value, const std::string& colName) {
    SaveFields(userData, {{colName, BackendValue(value)}});
}
void Web::SaveBuildings(const std::string& buildingLevels) {
    SaveFields("user_buildings", {{"buildings", BackendValue(buildingLevels)}});
}

// The account.

void Web::AutoLogin(bool loadFromOnline) { StartRoutine(AutoLoginCo(loadFromOnline)); }

// Resumes the session, compares the record's device class and version with this device, starts one
// of the two games, then writes this device's class and version back. A session that cannot be
// resumed still leads to a playable game from the device.
Routine Web::AutoLoginCo(bool loadFromOnline) {
    if (!CheckInternetConnection() || !client) {
        OnlineFailReason(0);
        co_return;
    }
    ShowOverlay();
    auto outcome = std::make_shared<Outcome>();
    AsyncTask<BackendUser> resumed = client->ResumeSessionAsync();
    co_await resumed;
    outcome->canLoad = !resumed.IsFaulted();
    if (resumed.IsFaulted()) outcome->failMsg = resumed.ErrorMessage();

    bool loadChoice = loadFromOnline;
    const std::string appVersion = Device::appVersion();
    std::string lastVersion;
    if (BackendUser* user = CurrentUser(client)) {
        // Afresh: another device may have written its class and version since this run last read them.
        BackendObject record = user->Get(userData);
        co_await record.FetchAsync();
        loadChoice = Helpers::GetDeviceType() != record.TryGetInt("lastDevice", 0);
        lastVersion = record.TryGetText("version");
    }
    // A stored version that is not a number counts as none, so it can never block every log-in.
    if (!VersionNumber(lastVersion)) {
        Log("no last version");
        lastVersion = appVersion;
    }
    // Without a number in the app's own version there is nothing to compare, and the check below
    // is passed over.
    const auto installed = VersionNumber(appVersion), stored = VersionNumber(lastVersion);
    // An install older than the one that last wrote the record stops before any game is loaded:
    // installed 1.4 against stored 1.401 gives the update message. Equal versions go on.
    if (installed && stored && *installed < *stored) {
        sl->LocalMessage(Word(Language::update));
        HideOverlay();
        co_return;
    }

    if (outcome->canLoad) {
        sl->isLoggedIn = true;
        if (loadChoice) {
            // Started, not awaited: the records load while this routine goes on to the save timer
            // and the mail.
            StartRoutine(OnlineLoadOrDevice());
            Log("online log in");
        } else {
            sw->LoadOffline();
            Log("Offline");
        }
        sl->StartSaveTimer();
        if (sl->cw) sl->cw->SetDailyPowerUser();
        if (sl->mailMenu) {
            // A routine hands back no value, so the result comes through a shared flag; it starts
            // false and a download that never sets it counts as failed.
            auto downloaded = std::make_shared<bool>(false);
            co_await sl->mailMenu->LoadMailDaily(*client, downloaded);
            if (!*downloaded) Log("mail download failed");
        }
        RefreshPlayerInfo();
    } else {
        // The save timer runs in this case too, but isLoggedIn is not set here.
        sw->LoadOffline();
        sl->StartSaveTimer();
        Log("fail to login");
        sl->LocalMessage("Offline Load");
    }

    HideLoginPanel();
    // Written only after the comparison above. Stored any earlier, the class would match this
    // device's own, and a game last played on another class of device would not be fetched.
    if (CurrentUser(client)) {
        // Named first: the compiler cannot keep a braced list alive across an await.
        BackendFields device, version;
        device.emplace("lastDevice", Helpers::GetDeviceType());
        version.emplace("version", appVersion);
        co_await SaveFieldsCo(userData, std::move(device));
        co_await SaveFieldsCo(userData, std::move(version));
    }
    HideOverlay();
}

void Web::Login(std::string username, std::string password, bool loadAll) {
    StartRoutine(LoginCo(std::move(username), std::move(password), loadAll));
}

Routine Web::LoginCo(std::string username, std::string password, bool loadAll) {
    if (!CheckInternetConnection() || !client) {
        OnlineFailReason(0);
        co_return;
    }
    ShowOverlay();
    // Shared with the routines awaited below, which report through it. Its code starts at 1, the
    // service failure, so only a wrong name or password needs setting.
    auto outcome = std::make_shared<Outcome>();
    AsyncTask<BackendUser> loggedIn = client->LogInAsync(username, password);
    co_await loggedIn;
    outcome->canLoad = !loggedIn.IsFaulted();
    if (loggedIn.ErrorCode() == BackendErrorCode::ObjectNotFound) outcome->code = 2;
    if (!outcome->canLoad) {
        OnlineFailReason(outcome->code);
        co_return;
    }
    KeepAccountChanges();
    // The session is open now, so the automatic log-in can resume it and do the rest, choosing the
    // game by device class.
    if (!loadAll) {
        AutoLogin(false);
        co_return;
    }
    // The account's game replaces the device's, and is kept as the account's only once it has fully loaded.
    sl->SetUpNewGame(false);
    ForgetDeviceGame();
    sl->isLoggedIn = true;
    co_await LoadAllOnLogin(outcome);
    if (!outcome->success) {
        // Logging out comes first, so that "Online" and isLoggedIn are cleared before the device's
        // save is read back.
        co_await LogOutUserCo();
        // The device's own game comes back as it was last saved; nothing of the account's is kept.
        if (SaveLoad::IsDataSecure()) sl->LoadAllInfoSecure();
        SetLoginInfoText(Word(Language::failLoginIn));
        co_return;
    }
    PreferenceStore::Shared().SetInt("Online", 1);
    sl->SetMiscQuest(miscAccountQuest, 1);
    // LoadAllOnLogin has already saved the loaded game; this second save is for the misc quest set
    // just above.
    sl->SaveAllInfoSecure();
}

// The record readers leave some state alone: ReadVoyage returns when no voyage is under way, and
// the kingdom readers skip a field the record lacks. Whatever is not cleared here would therefore
// stay in the account's game.
void Web::ForgetDeviceGame() {
    if (sl->shipMenu) {
        sl->shipMenu->isOnVoyage = false;
        sl->shipMenu->currVoyageID = 0;
        sl->shipMenu->currentActors.clear();
    }
    if (sl->dm)
        for (CustomDefMap& kingdom : sl->dm->defenceMaps) {
            kingdom.isUnlocked = false;
            kingdom.isPresentTaken = 0;
            for (Def_Levels& level : kingdom.defLevels) level.stars = 0;
        }
    // ReadUserData passes over a monster list the record does not have, so these flags would
    // otherwise survive the load.
    for (const auto* book : {&sl->storyMonsterList, &sl->dungeonMonsterList, &sl->specialMonsterList})
        for (const auto& monster : *book) monster->isUnlocked = false;
    if (sl->dqm) sl->dqm->ResetDailyQuests();
}

Routine Web::OnlineLoadOrDevice() {
    auto outcome = std::make_shared<Outcome>();
    co_await LoadAllOnLogin(outcome);
    // The failed load has left the game inactive and the overlay possibly still up; the fallback
    // takes care of the overlay and loads the device's save.
    if (!outcome->success) FallBackToDevice();
}

void Web::FallBackToDevice() {
    // Set before the device's save is loaded, so that no field upload started from then on gets
    // past SaveFieldsCo.
    uploadsBlocked = true;
    sl->OutputMessage(Word(Language::failLoginIn), Color::White());
    HideOverlay();
    HideLoginPanel();
    if (sw) sw->LoadOffline();
}

void Web::RegisterUser(std::string username, std::string password) {
    StartRoutine(RegisterUserCo(std::move(username), std::move(password)));
}

Routine Web::RegisterUserCo(std::string username, std::string password) {
    if (!CheckInternetConnection() || !client) {
        OnlineFailReason(0);
        co_return;
    }
    if (CurrentUser(client)) {
        LogOutUser();
        co_return;
    }
    ShowOverlay();
    auto outcome = std::make_shared<Outcome>();
    // The service picks the player id; the device class and version go into the new record, so the automatic
    // log-in that follows keeps the game just played.
    BackendFields firstValues;
    firstValues.emplace("lastDevice", Helpers::GetDeviceType());
    firstValues.emplace("version", Device::appVersion());
    AsyncTask<BackendUser> signedUp = client->SignUpAsync(username, password, firstValues);
    co_await signedUp;
    outcome->success = !signedUp.IsFaulted();
    if (outcome->success) outcome->newId = signedUp.Result().UserId();
    if (outcome->success) {
        nlohmann::json arguments;
        arguments["userid"] = outcome->newId;
        AsyncTask<nlohmann::json> made = client->CallFunctionAsync("createNewUser", arguments);
        co_await made;
        if (made.IsFaulted()) {
            // An account without its records fails every load and upload: the sign-up has not happened.
            outcome->success = false;
            // The sign-up has already logged the account in. Left that way, the next press would
            // find a current user and only log out instead of signing up.
            co_await client->LogOutAsync();
            sl->OutputMessage(Word(Language::failRegister), Color::White());
            HideOverlay();
            co_return;
        }
    }
    // Only a failed sign-up gets here, as a failed "createNewUser" has returned above; the error
    // code is therefore that of the sign-up task.
    if (!outcome->success) {
        const int code = signedUp.ErrorCode();
        const LangTexts& why = code == BackendErrorCode::UsernameTaken      ? Language::accountExists
                               : code == BackendErrorCode::ConnectionFailed ? Language::noInternet
                                                                            : Language::failLoginIn;
        sl->OutputMessage(Word(why), Color::White());
        HideOverlay();
        co_return;
    }

    PreferenceStore::Shared().SetInt("Online", 1);
    sl->SetMiscQuest(miscAccountQuest, 1);
    HideLoginPanel();
    RefreshPlayerInfo();
    std::vector<Dialogue> lines;
    const Picture face = Helpers::staticHelper && !Helpers::staticHelper->npcFaces.empty()
                             ? Helpers::staticHelper->npcFaces[0]
                             : Picture();
    for (const std::string& sentence : Language::LangSignInSuccess())
        lines.emplace_back(face, Word(Language::Lumino), sentence);
    sl->StoryMessage(lines);
    sl->AddGems(5);
    // Runs on its own, so the save below does not wait for its ten seconds.
    StartRoutine(WaitToSaveAfterRegister());
    // The sign-up has logged the account in already.
    sl->isLoggedIn = true;
    sl->SaveAllInfoSecure();
    sl->StartSaveTimer();
}

Routine Web::WaitToSaveAfterRegister() {
    co_await Wait::RealSeconds(afterSignUpSeconds);
    Log("logging in");
    // AutoLogin returns at once and its work goes on in another routine; the second wait gives it
    // time before the whole game is uploaded.
    web->AutoLogin(false);
    co_await Wait::RealSeconds(afterSignUpSeconds);
    Log("saving info online now");
    sl->SaveNoMatterWhatOnline(false);
    // Asked again after the waits, because the player may have logged out in the meantime.
    if (BackendUser* user = CurrentUser(client)) {
        BackendFields account;
        account.emplace("username", user->Username());
        account.emplace("version", Device::appVersion());
        SaveFields(userData, std::move(account));
    }
    HideOverlay();
    HideLoginPanel();
}

void Web::LogOutUser() { StartRoutine(LogOutUserCo()); }

Routine Web::LogOutUserCo() {
    ShowOverlay();
    // With nobody logged in, "Online" and isLoggedIn stay as they are.
    if (!CurrentUser(client)) {
        HideOverlay();
        co_return;
    }
    // The client forgets the session on the device at once; the service ends it.
    co_await client->LogOutAsync();
    // Cleared whatever the service answered, since the result of the log-out is not looked at;
    // KeepAccountChanges then has the preferences saved.
    PreferenceStore::Shared().SetInt("Online", 0);
    sl->isLoggedIn = false;
    KeepAccountChanges();
    HideOverlay();
}
