#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AsyncTask.h"
#include "platform/BackendErrorCode.h"
#include "platform/BackendObject.h"
#include "platform/BackendQuery.h"
#include "platform/BackendValue.h"

struct BackendConnection;

// Where the service is and how long to wait for it.
struct BackendSettings {
    // The local service that scripts/play starts.
    static constexpr const char* defaultUrl = "http://127.0.0.1:47100";
    std::string url = defaultUrl;
    double connectTimeoutSeconds = 3.0;
    double readTimeoutSeconds = 15.0;
    int workers = 4;
    // The environment variable and settings-file entry of the address.
    static constexpr const char* urlVariable = "LUMINO_BACKEND_URL";
    static constexpr const char* urlSetting = "backendUrl";
    // The defaults with the address from LUMINO_BACKEND_URL when it is set.
    static BackendSettings FromEnvironment();
    // The defaults with the address from the player's settings (the variable, else settings.json of the folder).
    static BackendSettings FromDataFolder(const std::filesystem::path& dataFolder);
};

// The account kept on the device between runs: the user name, the player id and a revocable session token
// (never the password).
struct KeptSession {
    std::string username;
    int userid = 0;
    std::string token;
};

// Where the client keeps the session between runs (the game puts it into its encrypted store).
class BackendSessionKeeper {
public:
    virtual ~BackendSessionKeeper() = default;
    virtual std::optional<KeptSession> Load() = 0;
    virtual void Keep(const KeptSession& session) = 0;
    virtual void Forget() = 0;
};

// Keeps the session for this run only.
class MemorySessionKeeper : public BackendSessionKeeper {
public:
    std::optional<KeptSession> Load() override { return kept; }
    void Keep(const KeptSession& session) override { kept = session; }
    void Forget() override { kept.reset(); }

private:
    std::optional<KeptSession> kept;
};

// The logged-in account: its name, its player id and its fourteen records by pointer name.
class BackendUser {
public:
    BackendUser(std::weak_ptr<BackendConnection> connection, std::string username, int userid);
    const std::string& Username() const { return username; }
    int UserId() const { return userid; }
    // The record behind a pointer field ("user_userData", "user_userHeroes", ...); the same object each time.
    BackendObject Get(const std::string& pointerName);

private:
    std::weak_ptr<BackendConnection> connection;
    std::string username;
    int userid = 0;
    std::shared_ptr<std::map<std::string, BackendObject>> pointers;
};

// The game's client of the backend service. Every operation is an asynchronous task completed on the main
// thread in the frame loop; a failure carries the service's integer code (100 when it cannot be reached).
// Requests run on worker threads; nothing of the game is touched there. Main thread only.
class BackendClient {
public:
    explicit BackendClient(BackendSettings settings = BackendSettings::FromEnvironment(),
                           std::unique_ptr<BackendSessionKeeper> keeper = std::make_unique<MemorySessionKeeper>());
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // Makes an account and logs it in. Extra fields: "lastDevice" and "version" go into the new "user_userData";
    // the player id is chosen by the service (a "userid" sent along is ignored) and given in the result.
    AsyncTask<BackendUser> SignUpAsync(const std::string& username, const std::string& password,
                                       const BackendFields& extraFields = {});
    // Logs in; a wrong name or password fails with 101.
    AsyncTask<BackendUser> LogInAsync(const std::string& username, const std::string& password);
    // The automatic log-in: resumes the kept session; fails with 101 when there is none or it has ended.
    AsyncTask<BackendUser> ResumeSessionAsync();
    // Ends the session on the service and forgets it on the device.
    AsyncTask<> LogOutAsync();
    // The account last logged in or signed up on this device, kept between runs; null after a log-out.
    BackendUser* CurrentUser();

    // A query on a class.
    BackendQuery Query(const std::string& className) const;
    // Tells the service the letters of these ids are kept on the device; it removes them from the mailbox (ids
    // already gone are passed over). The result is how many went.
    AsyncTask<int> AcknowledgeLettersAsync(const std::vector<std::string>& letterIds);
    // Calls a server function ("createNewUser") with its arguments.
    AsyncTask<nlohmann::json> CallFunctionAsync(const std::string& name, const nlohmann::json& arguments);
    // Whether the service answers within the timeout: tells a reachable network from none.
    AsyncTask<> PingAsync(double timeoutSeconds = 0.5);
    // The same, waiting for the answer on the calling thread (for the device's reachability probe).
    static bool IsServiceReachable(const std::string& url, double timeoutSeconds = 0.3);

    const BackendSettings& settings() const { return config; }

private:
    AsyncTask<BackendUser> OpenSession(const std::string& path, nlohmann::json body);
    void Become(const KeptSession& session);

    BackendSettings config;
    std::unique_ptr<BackendSessionKeeper> keeper;
    std::shared_ptr<BackendConnection> connection;
    std::optional<BackendUser> current;
};
