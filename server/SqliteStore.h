/*
 * Keeps the service's accounts, sessions, attempt counts, records and letters in one SQLite
 * database behind the Store interface, with a record cache beside it. Callers that hold a Store
 * need not know which storage serves them. A save either returns its record or hands the outcome
 * to a callback. Threads of the database use the cache too, so the two members depend on their
 * order.
 */
#pragma once
#include <string>

#include "RecordCache.h"
#include "RecordHistory.h"
#include "SqliteDb.h"
#include "Store.h"

// The store in one SQLite file. Writes share group commits; a record's versions keep only what each save changed.
class SqliteStore : public Store {
public:
    SqliteStore(const std::string& path, int busyTimeoutMs, KeptVersions kept = {});

    AccountRow CreateAccount(const std::string& username, const std::string& passwordHash,
                             const RecordMaker& makeRecords) override;
    std::optional<AccountRow> FindAccount(const std::string& username) override;
    std::optional<AccountRow> FindAccountById(int userid) override;
    int64_t LastUserId() override;

    void AddSession(const std::string& tokenHash, int userid, int64_t expiresAt) override;
    std::optional<AccountRow> SessionAccount(const std::string& tokenHash, int64_t now) override;
    void RevokeSession(const std::string& tokenHash) override;
    // Keep windowSeconds within longestAttemptWindow: with older attempts forgotten, a window of
    // 172800 would still see just the last 86400 seconds.
    bool AllowAttempt(const std::string& key, int limit, int64_t windowSeconds) override;

    std::optional<Record> ReadRecord(int userid, const std::string& name) override;
    Record SaveRecord(int userid, const std::string& name, const Fields& sets,
                      const std::map<std::string, int64_t>& increments, const RecordLimits& limits) override;
    // Replaces the inherited form, which waits in SaveRecord and runs `saved` on the calling
    // thread. Callers must allow for `saved` running on another thread after this returns, so
    // whatever it captures has to live until then.
    void SaveRecordThen(int userid, const std::string& name, const Fields& sets,
                        const std::map<std::string, int64_t>& increments, const RecordLimits& limits,
                        Saved saved) override;
    std::vector<RecordVersion> RecordVersions(int userid, const std::string& name) override;
    Record RestoreRecord(int userid, const std::string& name, int64_t version) override;

    std::vector<std::pair<int, Fields>> QueryRecords(const std::string& name, const RecordQuery& query) override;
    int64_t CountRecords(const std::string& name, const std::vector<Condition>& where) override;

    int64_t AddLetter(const Letter& letter, const std::string& sentBy) override;
    std::vector<Letter> Letters(int userid, int limit) override;
    std::optional<Letter> FindLetter(int64_t id) override;
    bool DeleteLetter(int userid, int64_t id) override;
    int AcknowledgeLetters(int userid, const std::vector<int64_t>& ids) override;

private:
    // Before the file, so that it outlives the file's threads that use it.
    RecordCache cache;
    // Members are destroyed in reverse order, so this one goes first, while the cache still
    // stands.
    SqliteDb db;
    KeptVersions kept;
};
