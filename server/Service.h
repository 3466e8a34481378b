#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "AccountTemplate.h"
#include "Settings.h"
#include "Store.h"

// A logged-in account and the token of its session (the token only goes back to its owner).
struct Session {
    AccountRow account;
    std::string token;
};

// What the service does, apart from HTTP: accounts, the per-player records, queries, functions and letters.
// Every refusal is a ServiceError with the code the client reports.
class Service {
public:
    Service(Store& store, ServerSettings settings, AccountTemplate newAccount);

    // Makes an account with a server-chosen player id and its fourteen records, and logs it in. Extra fields may
    // give the first "lastDevice" and "version" of "user_userData"; a "userid" sent along is ignored.
    Session SignUp(const std::string& username, const std::string& password, const Fields& extra,
                   const std::string& address);
    // Logs in; a wrong name and a wrong password both answer ObjectNotFound.
    Session LogIn(const std::string& username, const std::string& password, const std::string& address);
    // The account of a kept session; ObjectNotFound when it was revoked or has expired.
    AccountRow Resume(const std::string& token);
    void LogOut(const std::string& token);
    // The account of a request's session; InvalidSessionToken when there is none.
    AccountRow Authenticate(const std::string& token);

    // One of the player's own records, by its pointer name.
    Record ReadRecord(const AccountRow& who, const std::string& name);
    // Merges {"set": {...}, "increment": {...}} into one of the player's records.
    Record SaveRecord(const AccountRow& who, const std::string& name, const nlohmann::json& body);
    // The same save, its outcome handed to `saved` once it is durable; a refused body throws at once.
    void SaveRecordThen(const AccountRow& who, const std::string& name, const nlohmann::json& body, Store::Saved saved);

    // A query on a class: {"where": [...], "order": field, "limit": n, "count": bool}.
    nlohmann::json Query(const AccountRow& who, const std::string& className, const nlohmann::json& body);
    nlohmann::json GetObject(const AccountRow& who, const std::string& className, const std::string& id);
    void DeleteObject(const AccountRow& who, const std::string& className, const std::string& id);
    // Removes the player's letters whose ids the game has kept ({"ids": ["12", ...]}); ids of letters already
    // gone or of another player are passed over. Gives {"acknowledged": how many went}.
    nlohmann::json AcknowledgeLetters(const AccountRow& who, const nlohmann::json& body);
    nlohmann::json CallFunction(const AccountRow& who, const std::string& name, const nlohmann::json& args);

    // Puts a checked letter into a player's mailbox, with an audit line naming the sender.
    int64_t SendLetter(const Letter& letter, const std::string& sentBy);
    // Whether a request carries the admin token of the settings.
    bool IsAdminToken(const std::string& token) const;

    // Operator commands by user name.
    int UserIdOf(const std::string& username);
    std::vector<RecordVersion> Versions(const std::string& username, const std::string& record);
    Record Restore(const std::string& username, const std::string& record, int64_t version);

    const ServerSettings& settings() const { return config; }

private:
    // A save's fields, checked: what it sets and what it increments.
    struct CheckedSave {
        Fields sets;
        std::map<std::string, int64_t> increments;
    };
    CheckedSave CheckSave(const AccountRow& who, const std::string& name, const nlohmann::json& body) const;
    RecordLimits Limits() const { return {config.maxFieldsPerRecord, config.maxRecordBytes}; }
    Session OpenSession(const AccountRow& account);
    void CheckRecordName(const std::string& name) const;
    void CheckFieldName(const std::string& name) const;
    nlohmann::json QueryUserData(const nlohmann::json& body);
    nlohmann::json QueryMail(const AccountRow& who, const nlohmann::json& body);

    Store& store;
    ServerSettings config;
    AccountTemplate newAccount;
    std::string dummyHash;
};
