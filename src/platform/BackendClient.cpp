/*
 * Turns account and data operations into requests on one shared connection and hands back tasks
 * that complete when the answer is processed. Sign-up and log-in both go through OpenSession,
 * which stores the new session with the keeper, puts its token on the connection and sets the
 * current user. SendForTask copies that token into each request as it is sent, so a change of
 * token affects later requests only. Continuations hold the connection weakly and check it before
 * they touch the client, which may be gone by then.
 */
#include "platform/BackendClient.h"

#include <cstdlib>

#include "platform/BackendConnection.h"
#include "platform/Settings.h"

BackendSettings BackendSettings::FromEnvironment() {
    BackendSettings s;
    // A variable that is set but empty counts as unset, so the default address stays.
    if (const char* url = std::getenv(urlVariable); url && *url) s.url = url;
    return s;
}

BackendSettings BackendSettings::FromDataFolder(const std::filesystem::path& dataFolder) {
    BackendSettings s;
    if (auto url = Settings::Read(dataFolder, urlVariable, urlSetting)) s.url = *url;
    return s;
}

// The record map sits behind a shared pointer, so copies of a user, such as those given out by
// tasks, share one set of records with the client's current user.
BackendUser::BackendUser(std::weak_ptr<BackendConnection> connection, std::string username, int userid)
    : connection(std::move(connection)),
      username(std::move(username)),
      userid(userid),
      pointers(std::make_shared<std::map<std::string, BackendObject>>()) {}

BackendObject BackendUser::Get(const std::string& pointerName) {
    auto it = pointers->find(pointerName);
    // A record is made on first request and then kept; a name asked for twice finds the first
    // entry.
    if (it == pointers->end()) it = pointers->emplace(pointerName, BackendObject::Record(connection, pointerName)).first;
    return it->second;
}

BackendClient::BackendClient(BackendSettings settings, std::unique_ptr<BackendSessionKeeper> keeper)
    : config(std::move(settings)),
      keeper(std::move(keeper)),
      connection(std::make_shared<BackendConnection>(config.url, config.workers, config.connectTimeoutSeconds,
                                                     config.readTimeoutSeconds)) {
    // A kept session makes its account current without asking the service, so a user can exist
    // here whose session has already ended; ResumeSessionAsync finds that out. The parameter has
    // been moved from and hides the member, hence this->keeper.
    if (auto kept = this->keeper->Load(); kept && !kept->token.empty()) Become(*kept);
}

BackendClient::~BackendClient() = default;

void BackendClient::Become(const KeptSession& session) {
    connection->sessionToken = session.token;
    // Replaces the whole user, so records fetched for an earlier account are not carried over.
    current.emplace(connection, session.username, session.userid);
}

AsyncTask<BackendUser> BackendClient::OpenSession(const std::string& path, nlohmann::json body) {
    AsyncTask<KeptSession> opened;
    SendForTask<KeptSession>(connection, {"POST", path, std::move(body)}, opened, [](const nlohmann::json& reply) {
        return KeptSession{reply.at("username").get<std::string>(), reply.at("userid").get<int>(),
                           reply.at("sessionToken").get<std::string>()};
    });
    AsyncTask<BackendUser> user;
    std::weak_ptr<BackendConnection> alive = connection;
    // The fault is passed on first and leaves the current account and the kept session as they
    // were. The weak pointer is tested before keeper or current is used, because this dangles once
    // the client is destroyed. The user task completes last, so its handlers already see the new
    // account and token.
    opened.ContinueWith([this, alive, user](const AsyncTask<KeptSession>& result) mutable {
        if (result.IsFaulted()) return user.Fail(result.ErrorCode(), result.ErrorMessage());
        if (alive.expired()) return user.Fail(BackendErrorCode::ConnectionFailed, "the backend client has closed");
        keeper->Keep(result.Result());
        Become(result.Result());
        user.Complete(*current);
    });
    return user;
}

AsyncTask<BackendUser> BackendClient::SignUpAsync(const std::string& username, const std::string& password,
                                                  const BackendFields& extraFields) {
    return OpenSession("/users/signup",
                       {{"username", username}, {"password", password}, {"fields", BackendFieldsToJson(extraFields)}});
}

AsyncTask<BackendUser> BackendClient::LogInAsync(const std::string& username, const std::string& password) {
    return OpenSession("/users/login", {{"username", username}, {"password", password}});
}

AsyncTask<BackendUser> BackendClient::ResumeSessionAsync() {
    AsyncTask<BackendUser> user;
    if (!current) {
        user.Fail(BackendErrorCode::ObjectNotFound, "no account kept on this device");
        return user;
    }
    AsyncTask<> resumed;
    SendForTask<std::monostate>(connection, {"POST", "/users/resume", nullptr}, resumed,
                                [](const nlohmann::json&) { return std::monostate{}; });
    std::weak_ptr<BackendConnection> alive = connection;
    // The token identifies the session being resumed. If the player logs out and into another
    // account before the answer comes, the tokens differ and the task fails with 101 instead of
    // returning the other account's user.
    std::string token = connection->sessionToken;
    resumed.ContinueWith([this, alive, user, token](const AsyncTask<>& result) mutable {
        if (result.IsFaulted()) return user.Fail(result.ErrorCode(), result.ErrorMessage());
        if (alive.expired() || !current || connection->sessionToken != token)
            return user.Fail(BackendErrorCode::ObjectNotFound, "the account changed meanwhile");
        user.Complete(*current);
    });
    return user;
}

AsyncTask<> BackendClient::LogOutAsync() {
    AsyncTask<> task;
    if (!current) {
        task.Complete({});
        return task;
    }
    // This must come before the token is cleared: SendForTask copies the token into the request,
    // and without it the service would not be told which session to end. The device forgets the
    // account at once, so even if the task later fails the player is logged out locally.
    SendForTask<std::monostate>(connection, {"POST", "/users/logout", nullptr}, task,
                                [](const nlohmann::json&) { return std::monostate{}; });
    connection->sessionToken.clear();
    current.reset();
    keeper->Forget();
    return task;
}

// Points into the client's own storage, so don't hold it across a log-out or a change of account.
BackendUser* BackendClient::CurrentUser() { return current ? &*current : nullptr; }

BackendQuery BackendClient::Query(const std::string& className) const { return BackendQuery(connection, className); }

AsyncTask<int> BackendClient::AcknowledgeLettersAsync(const std::vector<std::string>& letterIds) {
    AsyncTask<int> task;
    // An answer without a whole "acknowledged" count makes the conversion throw, which SendForTask
    // turns into a failure with InvalidJson.
    SendForTask<int>(connection, {"POST", "/classes/userMail/acknowledge", {{"ids", letterIds}}}, task,
                     [](const nlohmann::json& reply) { return reply.at("acknowledged").get<int>(); });
    return task;
}

AsyncTask<nlohmann::json> BackendClient::CallFunctionAsync(const std::string& name, const nlohmann::json& arguments) {
    AsyncTask<nlohmann::json> task;
    SendForTask<nlohmann::json>(connection, {"POST", "/functions/" + name, arguments}, task,
                                [](const nlohmann::json& reply) { return reply.at("result"); });
    return task;
}

AsyncTask<> BackendClient::PingAsync(double timeoutSeconds) {
    AsyncTask<> task;
    SendForTask<std::monostate>(connection, {"GET", "/health", nullptr, timeoutSeconds}, task,
                                [](const nlohmann::json&) { return std::monostate{}; });
    return task;
}

bool BackendClient::IsServiceReachable(const std::string& url, double timeoutSeconds) {
    // Uses a connection of its own and needs no client object. An error answer from a running
    // service also gives false, since only code 0 counts.
    return PerformNow(url, {"GET", "/health", nullptr, timeoutSeconds}).code == 0;
}
