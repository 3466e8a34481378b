#pragma once
#include <string>

#include "PgDb.h"
#include "RecordHistory.h"
#include "Store.h"

// The store in a PostgreSQL database, for several `backend` processes serving one player base: every state they
// share (accounts, records, sessions, rate limits, letters and their audit) is in the database. Each operation is
// one transaction; a save locks its record's row, so saves of one record from any process take turns.
class PgStore : public Store {
public:
    // Opens `connections` to the database at once (see PgDb).
    PgStore(const std::string& uri, KeptVersions kept = {}, int connections = 1);

    AccountRow CreateAccount(const std::string& username, const std::string& passwordHash,
                             const RecordMaker& makeRecords) override;
    std::optional<AccountRow> FindAccount(const std::string& username) override;
    std::optional<AccountRow> FindAccountById(int userid) override;
    int64_t LastUserId() override;

    void AddSession(const std::string& tokenHash, int userid, int64_t expiresAt) override;
    std::optional<AccountRow> SessionAccount(const std::string& tokenHash, int64_t now) override;
    void RevokeSession(const std::string& tokenHash) override;
    bool AllowAttempt(const std::string& key, int limit, int64_t windowSeconds) override;

    std::optional<Record> ReadRecord(int userid, const std::string& name) override;
    Record SaveRecord(int userid, const std::string& name, const Fields& sets,
                      const std::map<std::string, int64_t>& increments, const RecordLimits& limits) override;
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
    PgDb db;
    KeptVersions kept;
};

// Whether a --db names a PostgreSQL database (a postgresql:// or postgres:// URI) rather than an SQLite file.
bool IsPostgresUri(const std::string& db);
