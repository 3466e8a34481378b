#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FieldValue.h"
#include "RecordHistory.h"

// An account as stored: the player id, the name and the password hash (never the password).
struct AccountRow {
    int userid = 0;
    std::string username;
    std::string passwordHash;
};

// One per-player record: its fields and its save count.
struct Record {
    Fields fields;
    int64_t version = 0;
};

// A kept earlier state of a record.
struct RecordVersion {
    int64_t version = 0;
    int64_t savedAt = 0;  // unix seconds
    Fields fields;
};

// A condition of a query on one field.
struct Condition {
    enum class Op { Equal, NotEqual, Greater };
    std::string field;
    Op op = Op::Equal;
    FieldValue value;
};

// A query over one record of every player: conditions, an optional descending order, a limit and the fields
// each result carries (only those are read).
struct RecordQuery {
    std::vector<Condition> where;
    std::optional<std::string> orderDescending;
    int limit = 100;
    std::vector<std::string> returned;
};

// A letter in a player's mailbox.
struct Letter {
    int64_t id = 0;
    int userid = 0;
    std::string title;
    std::string message;
    int mailType = 0;
    int typeNumber = 0;
    int typeAmount = 0;
};

// No rate limit looks back further than this: older attempts are forgotten.
constexpr int64_t longestAttemptWindow = 86400;

// Makes the records of a new account once its player id is known.
using RecordMaker = std::function<std::vector<std::pair<std::string, Fields>>(int userid)>;

// The service's storage. Every operation is one transaction; writes never lose a field of another write.
class Store {
public:
    virtual ~Store() = default;

    // Makes an account with a new player id from the counter and its records, all or nothing.
    // Throws ServiceError UsernameTaken when the name is in use.
    virtual AccountRow CreateAccount(const std::string& username, const std::string& passwordHash,
                                     const RecordMaker& makeRecords) = 0;
    virtual std::optional<AccountRow> FindAccount(const std::string& username) = 0;
    virtual std::optional<AccountRow> FindAccountById(int userid) = 0;
    // The player-id counter: the last id given out.
    virtual int64_t LastUserId() = 0;

    virtual void AddSession(const std::string& tokenHash, int userid, int64_t expiresAt) = 0;
    // The account of a live session, without its password hash, in one read; none when the session is unknown,
    // revoked or expired.
    virtual std::optional<AccountRow> SessionAccount(const std::string& tokenHash, int64_t now) = 0;
    virtual void RevokeSession(const std::string& tokenHash) = 0;

    // Counts an attempt under the key and tells whether it is within `limit` attempts of the last `windowSeconds`
    // (a refused one does not count). Kept in the store, so that every process serving it shares the count.
    virtual bool AllowAttempt(const std::string& key, int limit, int64_t windowSeconds) = 0;

    virtual std::optional<Record> ReadRecord(int userid, const std::string& name) = 0;
    // Merges the set fields and applies the increments field by field, keeps the new state as a version,
    // and gives the record as it stands after the save. Throws ServiceError IncorrectType when an increment meets
    // a non-integer, ObjectTooLarge when the record would pass a cap. Returns once the save is durable.
    virtual Record SaveRecord(int userid, const std::string& name, const Fields& sets,
                              const std::map<std::string, int64_t>& increments, const RecordLimits& limits) = 0;
    // What a save hands on once it is durable: a call that gives the record as it stands after the save, or
    // throws what refused it.
    using Saved = std::function<void(const std::function<Record()>&)>;
    // SaveRecord, handing its outcome to `saved` instead of returning it; a store that can, returns at once and
    // calls `saved` from its own thread when the save is durable, so that no thread waits for the commit.
    virtual void SaveRecordThen(int userid, const std::string& name, const Fields& sets,
                                const std::map<std::string, int64_t>& increments, const RecordLimits& limits,
                                Saved saved) {
        std::optional<Record> record;
        std::exception_ptr error;
        try {
            record = SaveRecord(userid, name, sets, increments, limits);
        } catch (...) {
            error = std::current_exception();
        }
        saved([&] {
            if (error) std::rethrow_exception(error);
            return *record;
        });
    }
    // The kept versions of a record, newest first.
    virtual std::vector<RecordVersion> RecordVersions(int userid, const std::string& name) = 0;
    // Puts a kept version back (as a new save). Throws ServiceError ObjectNotFound when it is not kept.
    virtual Record RestoreRecord(int userid, const std::string& name, int64_t version) = 0;

    // The same record of every player that meets the query, with the owner's id and the returned fields.
    virtual std::vector<std::pair<int, Fields>> QueryRecords(const std::string& name, const RecordQuery& query) = 0;
    virtual int64_t CountRecords(const std::string& name, const std::vector<Condition>& where) = 0;

    // Stores a letter and its audit line (who sent it) in one transaction; gives its id.
    virtual int64_t AddLetter(const Letter& letter, const std::string& sentBy) = 0;
    virtual std::vector<Letter> Letters(int userid, int limit) = 0;
    virtual std::optional<Letter> FindLetter(int64_t id) = 0;
    // Removes a letter of that player; false when it has none of that id.
    virtual bool DeleteLetter(int userid, int64_t id) = 0;
    // Removes the letters of those ids that belong to that player, in one transaction; gives how many went.
    virtual int AcknowledgeLetters(int userid, const std::vector<int64_t>& ids) = 0;
};
