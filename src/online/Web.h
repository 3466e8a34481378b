#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/LoginMenu.h"
#include "platform/BackendValue.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class BackendClient;
class BackendObject;
class SaveLoad;
class StartWindow;

// The game's client of the backend: the account, the cloud save, the mailbox and the leaderboard. Every
// operation is a routine on the main thread that awaits the service's answers; none blocks a frame.
class Web : public Component {
public:
    static inline Ref<Web> web;
    Ref<SaveLoad> sl;
    Ref<StartWindow> sw;
    Ref<LoginMenu> loginMenu;
    // The service's client, owned by the session that built the scene; none: every operation reads as offline.
    BackendClient* client = nullptr;
    // Set after an online load failed: this run plays the device's older save, which must not be pushed over
    // the account's copy in the cloud.
    bool uploadsBlocked = false;

    // What one routine's backend tasks report back to it.
    struct Outcome {
        bool success = false;
        bool canLoad = false;
        std::string failMsg;
        int code = 1;
        int newId = -1;
    };

    // The record that holds the player's progress values and the account's own values.
    static constexpr const char* userData = "user_userData";

    // Registers itself as the game's client.
    void OnCreate() override;

    // Whether the device reaches a network (carrier data or local network); kept in SaveLoad::internetConnected.
    static bool CheckInternetConnection();
    // Tells the player why an account operation failed: 0 no network, 1 the service failed (the no-internet
    // panel, or the device's save when the player asked not to be asked), 2 a wrong name or password.
    void OnlineFailReason(int reasonNum);
    // Shows a line in the login form's info text and shakes it.
    void SetLoginInfoText(const std::string& infotext);
    // The whole number the text holds, or -1.
    static int TryParseInt(const std::string& input);
    // The text cut at every ","; a piece that is not a whole number reads 0 (an empty text gives one 0).
    static std::vector<int> TryParseSplit(const std::string& text);
    // A version text as the number it starts with ("1.401", "1.0.0" reads 1); none when it starts with none.
    static std::optional<float> VersionNumber(const std::string& version);

    // The account.
    // Resumes the account kept on the device, then plays the account's cloud copy (when the device class
    // differs from the last one online, or when asked) or the device's save.
    void AutoLogin(bool loadFromOnline);
    // Logs in from the form; with loadAll the account's cloud copy replaces the game on the device.
    void Login(std::string username, std::string password, bool loadAll);
    // Signs up from the form; a second press is needed while an account is logged in (the first logs it out).
    void RegisterUser(std::string username, std::string password);
    // Ends the account's session on the service and forgets it on the device; the game stays as it is.
    void LogOutUser();
    // After a sign-up: the automatic log-in 5 s later, the whole game uploaded 5 s after that.
    Routine WaitToSaveAfterRegister();
    // The name of the account logged in on this device, if any.
    std::optional<std::string> CurrentUserName() const;

    // The online load: the game from the account's records, then the castle; outcome->success false when a
    // record could not be read, and the game is left inactive.
    Routine LoadAllOnLogin(std::shared_ptr<Outcome> outcome);
    // Writes one record's fields into the game state; throws BackendReadError at a failed read.
    using RecordReader = void (*)(const BackendObject& record, SaveLoad& sl);
    // One record fetched (when this run has not yet) and read into the game state; outcome->success false at a
    // failed read.
    Routine LoadRecord(const char* pointerName, RecordReader read, std::shared_ptr<Outcome> outcome);

    // Uploads: one record's fields set and saved in one round trip; nothing while nobody is logged in.
    void SaveFields(const std::string& pointerName, BackendFields fields);
    Routine SaveFieldsCo(std::string pointerName, BackendFields fields);
    void SaveUserInt(int value, const std::string& colName);
    void SaveUserString(const std::string& value, const std::string& colName);
    void SaveUserFloat(float value, const std::string& colName);
    // The castle's building levels, as OnlineHelper::GetBuildingSaveData writes them.
    void SaveBuildings(const std::string& buildingLevels);

private:
    Routine AutoLoginCo(bool loadFromOnline);
    Routine LoginCo(std::string username, std::string password, bool loadAll);
    Routine RegisterUserCo(std::string username, std::string password);
    Routine LogOutUserCo();
    // The online load of the automatic log-in; when it fails, the device's save with uploads off for this run.
    Routine OnlineLoadOrDevice();
    void FallBackToDevice();
    // Before a log-in loads the account's game: what a new game keeps of the device's game (the voyage, the
    // kingdoms, the monster book, the daily quests) goes back to its start, so none of it mixes into the account.
    void ForgetDeviceGame();
    void ShowOverlay();
    void HideOverlay();
    void HideLoginPanel();
    void RefreshPlayerInfo();
    // Makes the account values just changed durable on the device.
    static void KeepAccountChanges();
};
