/*
 * Stores accounts, sessions, attempts, records with their undo history, and mail as PostgreSQL
 * rows. The constructor creates the tables before any other method can run. A record change is
 * worked out in memory by MergeSave or ChangeTo, and Writes then turns it into one batch holding
 * the fields, the head, the undo and the trimming of old undos. Changes to an existing record lock
 * its head row first, so the version and totals they build on cannot move. Reads that need several
 * statements share one snapshot, and single-statement methods borrow a connection just for that
 * statement.
 */
#include "PgStore.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>

#include "RecordQuerySql.h"
#include "ServiceError.h"

namespace {
using Conn = PgDb::Connection;

// Whole seconds since the epoch, the unit of the time columns filled here; attempt windows are
// subtracted from it directly, so they must be in seconds too.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Several processes may start on a new database at once: the schema is made under one lock.
const char* schema = R"(
SELECT pg_advisory_xact_lock(47100);
CREATE TABLE IF NOT EXISTS master(id INTEGER PRIMARY KEY CHECK(id = 1), last_id BIGINT NOT NULL);
INSERT INTO master VALUES(1, 0) ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS users(userid INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE,
  pw_hash TEXT NOT NULL, created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(token_hash TEXT PRIMARY KEY, userid INTEGER NOT NULL REFERENCES users(userid),
  created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL, revoked BOOLEAN NOT NULL DEFAULT FALSE);
CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions(expires_at);
CREATE TABLE IF NOT EXISTS attempts(key TEXT NOT NULL, at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS attempts_by_key ON attempts(key, at);
CREATE INDEX IF NOT EXISTS attempts_by_time ON attempts(at);
CREATE TABLE IF NOT EXISTS records(userid INTEGER NOT NULL REFERENCES users(userid), name TEXT NOT NULL,
  version BIGINT NOT NULL, field_count BIGINT NOT NULL, bytes BIGINT NOT NULL, PRIMARY KEY(userid, name));
CREATE TABLE IF NOT EXISTS fields(userid INTEGER NOT NULL, record TEXT NOT NULL, field TEXT NOT NULL,
  type INTEGER NOT NULL, ival BIGINT, fval DOUBLE PRECISION, tval TEXT, PRIMARY KEY(userid, record, field));
-- Earlier stores kept an index of fields by value: no query reads it, and every save wrote it.
DROP INDEX IF EXISTS fields_by_value;
CREATE TABLE IF NOT EXISTS record_undo(userid INTEGER NOT NULL, record TEXT NOT NULL, version BIGINT NOT NULL,
  saved_at BIGINT NOT NULL, bytes BIGINT NOT NULL, undo TEXT NOT NULL, PRIMARY KEY(userid, record, version));
CREATE TABLE IF NOT EXISTS mail(id BIGSERIAL PRIMARY KEY, userid INTEGER NOT NULL REFERENCES users(userid),
  title TEXT NOT NULL, message TEXT NOT NULL, mailType INTEGER NOT NULL, typeNumber INTEGER NOT NULL,
  typeAmount INTEGER NOT NULL, created_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS mail_by_user ON mail(userid);
CREATE TABLE IF NOT EXISTS mail_audit(id BIGSERIAL PRIMARY KEY, at BIGINT NOT NULL, sent_by TEXT NOT NULL,
  mail_id BIGINT NOT NULL, userid INTEGER NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL,
  mailType INTEGER NOT NULL, typeNumber INTEGER NOT NULL, typeAmount INTEGER NOT NULL);
)";

PgParam Text(const std::string& s) { return s; }

// Gives type, ival, fval and tval in that order, with NULL in the two value columns that do not
// fit the type. An integer 7 becomes its type, 7, NULL, NULL, so an upsert that changes a field's
// type also clears the value it held before.
std::vector<PgParam> ValueParams(const FieldValue& v) {
    return {PgInt(int64_t(v.type)), v.type == FieldValue::Type::Int ? PgInt(v.i) : PgParam(),
            v.type == FieldValue::Type::Float ? PgFloat(v.f) : PgParam(),
            v.type == FieldValue::Type::Text ? Text(v.s) : PgParam()};
}

PgParam Value(const FieldValue& v) {
    switch (v.type) {
        case FieldValue::Type::Int: return PgInt(v.i);
        case FieldValue::Type::Float: return PgFloat(v.f);
        case FieldValue::Type::Text: return v.s;
    }
    // Reached only when the type matches no case above; the parameter is then NULL.
    return std::nullopt;
}

// Expects type, ival, fval and tval side by side, starting at column `first`: 1 where the field's
// name comes before them, 0 where they are selected alone. The type tells which of the three
// values counts.
FieldValue ReadValue(const PgResult& r, int row, int first) {
    FieldValue v;
    v.type = static_cast<FieldValue::Type>(r.Int(row, first));
    v.i = r.Int(row, first + 1);
    v.f = r.Float(row, first + 2);
    v.s = r.Text(row, first + 3);
    return v;
}

// FieldsIn reads these columns by position, so their order must stay. No ORDER BY is needed, since
// the rows go into a container keyed by field name.
const char* fieldsSql = "SELECT field, type, ival, fval, tval FROM fields WHERE userid = $1 AND record = $2";
// The sizes of a record's newest kept versions, newest first.
const char* sizesSql =
    "SELECT version, bytes FROM record_undo WHERE userid = $1 AND record = $2 ORDER BY version DESC LIMIT $3";

Fields FieldsIn(const PgResult& r) {
    Fields fields;
    for (int row = 0; row < r.Rows(); ++row) fields[r.Text(row, 0)] = ReadValue(r, row, 1);
    return fields;
}

Fields ReadFields(Conn& conn, int userid, const std::string& name) {
    return FieldsIn(conn.Exec(fieldsSql, {PgInt(userid), name}));
}

// The named fields of a record that exist: a query reads only what it returns.
Fields ReadSomeFields(Conn& conn, int userid, const std::string& name, const std::set<std::string>& names) {
    Fields fields;
    for (const std::string& field : names) {
        // The primary key on userid, record and field makes this one row or none. A name the
        // record lacks is left out of the result rather than added with an empty value.
        auto r = conn.Exec("SELECT type, ival, fval, tval FROM fields WHERE userid = $1 AND record = $2 AND field = $3",
                           {PgInt(userid), name, field});
        if (r.Rows()) fields[field] = ReadValue(r, 0, 0);
    }
    return fields;
}

// The running totals of a record, moved on by each change's deltas instead of being counted again
// from the fields table. All zeros stand for a record not yet written, so its first write becomes
// version 1.
struct RecordHead {
    int64_t version = 0, fields = 0, bytes = 0;
};

// The head of a record, its row locked for the rest of the transaction when `lock` is set.
std::string HeadSql(bool lock) {
    // Without FOR UPDATE two writers could both read version 4 and both write version 5, the
    // second replacing the head and the undo of the first.
    return std::string("SELECT version, field_count, bytes FROM records WHERE userid = $1 AND name = $2") +
           (lock ? " FOR UPDATE" : "");
}

// No row means that the record does not exist, which callers must tell apart from a record that
// exists with no fields.
std::optional<RecordHead> HeadIn(const PgResult& r) {
    if (r.Rows() == 0) return std::nullopt;
    return RecordHead{r.Int(0, 0), r.Int(0, 1), r.Int(0, 2)};
}

// With `lock` set this belongs inside a transaction, because PostgreSQL releases the row lock when
// the transaction ends.
std::optional<RecordHead> HeadOf(Conn& conn, int userid, const std::string& name, bool lock) {
    return HeadIn(conn.Exec(HeadSql(lock), {PgInt(userid), name}));
}

using VersionSizes = std::vector<std::pair<int64_t, int64_t>>;

// Keeps the order of the rows, newest first, which OldestKept depends on.
VersionSizes SizesIn(const PgResult& r) {
    VersionSizes sizes;
    for (int row = 0; row < r.Rows(); ++row) sizes.emplace_back(r.Int(row, 0), r.Int(row, 1));
    return sizes;
}

// What writes a change as the record's next version, keeps its undo and forgets the versions past the kept ones
// (`sizes`: those of the record's newest kept versions before it, from sizesSql).
std::vector<PgStatement> Writes(int userid, const std::string& name, const RecordChange& change, const RecordHead& head,
                                const KeptVersions& kept, VersionSizes sizes) {
    // Only builds the statements and sends nothing. The head and sizes must have been read in the
    // transaction that will run them, under the record's lock unless the record is new.
    std::vector<PgStatement> writes;
    for (auto& [field, v] : change.written) {
        std::vector<PgParam> params{PgInt(userid), name, field};
        // The first three parameters fill $1 to $3, and the four from ValueParams fill $4 to $7 in
        // the column order of the INSERT.
        for (PgParam& p : ValueParams(v)) params.push_back(std::move(p));
        writes.push_back({"INSERT INTO fields(userid, record, field, type, ival, fval, tval) "
                          "VALUES($1, $2, $3, $4, $5, $6, $7) ON CONFLICT(userid, record, field) DO UPDATE SET "
                          "type = excluded.type, ival = excluded.ival, fval = excluded.fval, tval = excluded.tval",
                          std::move(params)});
    }
    for (const std::string& field : change.removed)
        writes.push_back({"DELETE FROM fields WHERE userid = $1 AND record = $2 AND field = $3", {PgInt(userid), name, field}});
    // From version 4 with 3 fields and 120 bytes, a change of +1 field and +20 bytes stores
    // version 5 with 4 fields and 140 bytes.
    int64_t version = head.version + 1, bytes = head.bytes + change.bytesDelta;
    writes.push_back({"INSERT INTO records(userid, name, version, field_count, bytes) VALUES($1, $2, $3, $4, $5) "
                      "ON CONFLICT(userid, name) DO UPDATE SET version = excluded.version, "
                      "field_count = excluded.field_count, bytes = excluded.bytes",
                      {PgInt(userid), name, PgInt(version), PgInt(head.fields + change.fieldsDelta), PgInt(bytes)}});
    // The undo is filed under the version it leads back from: the row of version 5 turns the state
    // of version 5 into that of version 4. PastStates relies on this numbering.
    writes.push_back({"INSERT INTO record_undo(userid, record, version, saved_at, bytes, undo) VALUES($1, $2, $3, $4, $5, $6) "
                      "ON CONFLICT(userid, record, version) DO UPDATE SET saved_at = excluded.saved_at, "
                      "bytes = excluded.bytes, undo = excluded.undo",
                      {PgInt(userid), name, PgInt(version), PgInt(Now()), PgInt(change.undo.Bytes()),
                       change.undo.ToJson().dump()}});
    // The sizes were read before this version existed, so it is put in front by hand; OldestKept
    // treats the first entry as the newest version, the one that always stays.
    sizes.insert(sizes.begin(), {version, change.undo.Bytes()});
    // With a count of 3 and versions 7, 6 and 5 read, the list is now 8, 7, 6, 5. If the byte
    // budget allows all three, OldestKept answers 6 and version 5 is deleted.
    writes.push_back({"DELETE FROM record_undo WHERE userid = $1 AND record = $2 AND version < $3",
                      {PgInt(userid), name, PgInt(OldestKept(sizes, kept, bytes))}});
    return writes;
}

// Reads the kept sizes, then sends the writes as one batch without a COMMIT, so it must run inside
// the caller's transaction. SaveRecord does not use it, because it reads the sizes along with the
// head and commits in the batch.
void Apply(Conn& conn, int userid, const std::string& name, const RecordChange& change, const RecordHead& head,
           const KeptVersions& kept) {
    auto sizes = SizesIn(conn.Exec(sizesSql, {PgInt(userid), name, PgInt(kept.count)}));
    conn.Pipeline(Writes(userid, name, change, head, kept, std::move(sizes)));
}

// Rebuilds each kept version by walking back from the current fields. The fields and the undos
// must come from one snapshot or be read under the record's lock; otherwise an undo could be
// applied to a state it was not made for.
std::vector<RecordVersion> PastStates(Conn& conn, int userid, const std::string& name) {
    std::vector<RecordVersion> versions;
    Fields state = ReadFields(conn, userid, name);
    auto r = conn.Exec("SELECT version, saved_at, undo FROM record_undo WHERE userid = $1 AND record = $2 "
                       "ORDER BY version DESC",
                       {PgInt(userid), name});
    for (int row = 0; row < r.Rows(); ++row) {
        // The state is stored before its undo is applied. With versions 5 and 4 kept, the current
        // fields are filed as 5, the undo of 5 yields the fields of 4, and those are filed next.
        // The first entry is therefore the current state.
        versions.push_back({r.Int(row, 0), r.Int(row, 1), state});
        state = Undone(std::move(state), Undo::FromJson(nlohmann::json::parse(r.Text(row, 2))));
    }
    return versions;
}

// Takes the id, the user name and the password hash by position, so each query passed here must
// select three columns in that order.
std::optional<AccountRow> ReadAccount(const PgResult& r) {
    if (r.Rows() == 0) return std::nullopt;
    return AccountRow{static_cast<int>(r.Int(0, 0)), r.Text(0, 1), r.Text(0, 2)};
}

// The order must match the placeholders of QuerySql and CountSql. Two conditions give the record
// name as $1, the first field and value as $2 and $3, and the second pair as $4 and $5.
std::vector<PgParam> WhereParams(const std::string& name, const std::vector<Condition>& where) {
    std::vector<PgParam> params{name};
    for (const Condition& c : where) {
        params.push_back(c.field);
        params.push_back(Value(c.value));
    }
    return params;
}

// Reads id, userid, title, message, mailType, typeNumber and typeAmount by position; the SELECTs
// in Letters and FindLetter must keep that order.
Letter ReadLetter(const PgResult& r, int row) {
    return Letter{r.Int(row, 0), static_cast<int>(r.Int(row, 1)), r.Text(row, 2), r.Text(row, 3),
                  static_cast<int>(r.Int(row, 4)), static_cast<int>(r.Int(row, 5)), static_cast<int>(r.Int(row, 6))};
}
}  // namespace

// Searching backwards from position 0 can match only at the very start, so a scheme further along
// in the text does not count. The match is case-sensitive.
bool IsPostgresUri(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

PgStore::PgStore(const std::string& uri, KeptVersions kept, int connections) : db(uri, connections), kept(kept) {
    // One transaction for the whole schema, because the advisory lock taken by its first statement
    // lasts until the commit. The statements can be repeated on a database that already has the
    // tables, so this runs at every start.
    db.Transact([](Conn& conn) {
        std::string all = schema;
        // Cuts the text at every semicolon, so the schema must have none inside a literal or an
        // SQL comment, and its last statement must end with one, since anything after the last
        // semicolon is not run.
        for (size_t start = 0, end; (end = all.find(';', start)) != std::string::npos; start = end + 1)
            conn.Exec(all.substr(start, end - start));
    });
}

AccountRow PgStore::CreateAccount(const std::string& username, const std::string& passwordHash,
                                  const RecordMaker& makeRecords) {
    int userid = 0;
    // The work runs again after a lost deadlock, so makeRecords may be called more than once, with
    // `userid` assigned afresh each time.
    db.Transact([&](Conn& conn) {
        // The UPDATE holds the counter's row until the transaction ends, so two creations cannot
        // get the same id. When a later step throws, the increment is rolled back too and the id
        // is given to the next account.
        auto counter = conn.Exec("UPDATE master SET last_id = last_id + 1 WHERE id = 1 RETURNING last_id");
        if (counter.Rows() == 0) throw ServiceError(ErrorCode::InternalServerError, "player-id counter missing");
        int64_t id = counter.Int(0, 0);
        // The userid columns are 32-bit INTEGER although the counter is BIGINT.
        if (id > std::numeric_limits<int32_t>::max()) throw ServiceError(ErrorCode::InternalServerError, "player ids used up");
        userid = static_cast<int>(id);
        try {
            conn.Exec("INSERT INTO users(userid, username, pw_hash, created_at) VALUES($1, $2, $3, $4)",
                      {PgInt(id), username, passwordHash, PgInt(Now())});
        } catch (const ServiceError& e) {
            // The UNIQUE constraint on username decides, rather than a lookup beforehand, so two
            // simultaneous requests for one name cannot both succeed.
            if (e.code == ErrorCode::DuplicateValue) throw ServiceError(ErrorCode::UsernameTaken, "user name is taken");
            throw;
        }
        // Compared with no fields at all, each given field counts as newly written; with the empty
        // head the record starts at version 1, and the undo of that version leads back to an empty
        // record.
        for (auto& [name, fields] : makeRecords(userid)) Apply(conn, userid, name, ChangeTo({}, fields), {}, kept);
    });
    return AccountRow{userid, username, passwordHash};
}

std::optional<AccountRow> PgStore::FindAccount(const std::string& username) {
    return ReadAccount(db.Acquire()->Exec("SELECT userid, username, pw_hash FROM users WHERE username = $1", {username}));
}

std::optional<AccountRow> PgStore::FindAccountById(int userid) {
    return ReadAccount(db.Acquire()->Exec("SELECT userid, username, pw_hash FROM users WHERE userid = $1", {PgInt(userid)}));
}

int64_t PgStore::LastUserId() {
    auto r = db.Acquire()->Exec("SELECT last_id FROM master WHERE id = 1");
    // The counter starts at 0, so 0 is also the answer before the first account is created.
    return r.Rows() ? r.Int(0, 0) : 0;
}

void PgStore::AddSession(const std::string& tokenHash, int userid, int64_t expiresAt) {
    db.Transact([&](Conn& conn) {
        conn.Exec("INSERT INTO sessions(token_hash, userid, created_at, expires_at) VALUES($1, $2, $3, $4)",
                  {tokenHash, PgInt(userid), PgInt(Now()), PgInt(expiresAt)});
        // Each new session clears out the expired ones, revoked or not, which keeps the table from
        // growing without end; sessions_by_expiry lets this find them without a full scan.
        conn.Exec("DELETE FROM sessions WHERE expires_at < $1", {PgInt(Now())});
    });
}

// An unknown, revoked or expired token gives nullopt, and a session whose expiry equals `now`
// already counts as expired. The third column only fills the place where ReadAccount expects the
// password hash; the hash itself is not read.
std::optional<AccountRow> PgStore::SessionAccount(const std::string& tokenHash, int64_t now) {
    return ReadAccount(db.Acquire()->Exec("SELECT u.userid, u.username, '' FROM sessions s JOIN users u ON u.userid = s.userid "
                                          "WHERE s.token_hash = $1 AND NOT s.revoked AND s.expires_at > $2",
                                          {tokenHash, PgInt(now)}));
}

void PgStore::RevokeSession(const std::string& tokenHash) {
    // The row is only marked, and goes once it has expired and AddSession clears it out. An
    // unknown token changes nothing and raises no error.
    db.Acquire()->Exec("UPDATE sessions SET revoked = TRUE WHERE token_hash = $1", {tokenHash});
}

bool PgStore::AllowAttempt(const std::string& key, int limit, int64_t windowSeconds) {
    bool allowed = false;
    db.Transact([&](Conn& conn) {
        int64_t now = Now();
        // Attempts under one key from every process take turns, so none slips past the limit between a count and
        // its insert.
        conn.Exec("SELECT pg_advisory_xact_lock(hashtext($1))", {key});
        // Clears old attempts of all keys, not just this one. A window longer than
        // longestAttemptWindow would miss attempts already deleted here.
        conn.Exec("DELETE FROM attempts WHERE at <= $1", {PgInt(now - longestAttemptWindow)});
        // With a window of 60 at time 1000 this counts the attempts from 941 on; one made at 940
        // has left the window.
        auto count = conn.Exec("SELECT COUNT(*) FROM attempts WHERE key = $1 AND at > $2", {key, PgInt(now - windowSeconds)});
        allowed = count.Int(0, 0) < limit;
        // A refused attempt is not stored, so repeated tries do not prolong the refusal.
        if (allowed) conn.Exec("INSERT INTO attempts(key, at) VALUES($1, $2)", {key, PgInt(now)});
    });
    return allowed;
}

std::optional<Record> PgStore::ReadRecord(int userid, const std::string& name) {
    std::optional<Record> record;
    // One snapshot for the head and the fields.
    db.Transact([&](Conn& conn) {
        // PostgreSQL accepts this only before the transaction's first query. READ ONLY also rules
        // out FOR UPDATE, which is why the head is read without a lock.
        conn.Exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
        auto head = HeadOf(conn, userid, name, false);
        if (head) record = Record{ReadFields(conn, userid, name), head->version};
    });
    return record;
}

Record PgStore::SaveRecord(int userid, const std::string& name, const Fields& sets,
                           const std::map<std::string, int64_t>& increments, const RecordLimits& limits) {
    // Two round trips: the transaction begins and reads under the record's lock, so the answer is this save's
    // state without a second transaction; then it writes and commits, durable once the commit is answered. Its one
    // row lock can meet no deadlock, so it is never tried again; a failure leaves it to be rolled back.
    auto conn = db.Acquire();
    std::vector<PgParam> record{PgInt(userid), name};
    // The locking SELECT comes before the other reads: at PostgreSQL's default isolation level
    // each statement sees what was committed before it began, so after waiting for another save
    // the fields and sizes are that save's results. The answers keep the order sent: 0 is BEGIN, 1
    // the head, 2 the fields, 3 the sizes.
    auto read = conn->Pipeline({{"BEGIN", {}}, {HeadSql(true), record}, {fieldsSql, record},
                                {sizesSql, {PgInt(userid), name, PgInt(kept.count)}}});
    auto head = HeadIn(read[1]);
    if (!head) throw ServiceError(ErrorCode::ObjectNotFound, "no such record");
    Fields fields = FieldsIn(read[2]);
    RecordChange change = MergeSave(fields, sets, increments);
    // The merge and the limits are checked before any write is sent, so a refused save has changed
    // nothing.
    CheckLimits(change, head->fields, head->bytes, limits);
    auto writes = Writes(userid, name, change, *head, kept, SizesIn(read[3]));
    // COMMIT goes last in the same batch: when a write fails, the statements after it do not run,
    // so a partial save is not committed.
    writes.push_back({"COMMIT", {}});
    conn->Pipeline(writes);
    // Worked out from the fields read above instead of being read again; the row lock, held until
    // the commit, kept other saves from changing them in between.
    return Record{Changed(std::move(fields), change), head->version + 1};
}

// A record that does not exist gives an empty list, not an error, because only the fields and undo
// rows are read.
std::vector<RecordVersion> PgStore::RecordVersions(int userid, const std::string& name) {
    std::vector<RecordVersion> versions;
    db.Transact([&](Conn& conn) {
        conn.Exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
        versions = PastStates(conn, userid, name);
    });
    return versions;
}

// Restoring does not rewind the version number: at version 7, restoring 5 writes version 8 with
// the fields of 5. The restore has an undo of its own, so it can be reversed like a save.
Record PgStore::RestoreRecord(int userid, const std::string& name, int64_t version) {
    Record restored;
    db.Transact([&](Conn& conn) {
        auto head = HeadOf(conn, userid, name, true);
        if (!head) throw ServiceError(ErrorCode::ObjectNotFound, "no such record");
        auto versions = PastStates(conn, userid, name);
        // Throws when the version is not kept, and so also when the list is empty; the front()
        // below therefore has an entry, the current state. `target` points into `versions`, which
        // must stay unchanged while it is used.
        const RecordVersion& target = KeptVersion(versions, version);
        Apply(conn, userid, name, ChangeTo(versions.front().fields, target.fields), *head, kept);
        restored = Record{target.fields, head->version + 1};
    });
    return restored;
}

std::vector<std::pair<int, Fields>> PgStore::QueryRecords(const std::string& name, const RecordQuery& query) {
    std::vector<std::pair<int, Fields>> results;
    db.Transact([&](Conn& conn) {
        conn.Exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
        // The parameters go in as name, condition pairs, the ordering field if there is one, then
        // the limit. With one condition and an ordering field that makes $1, $2 and $3, $4, and
        // $5.
        auto params = WhereParams(name, query.where);
        if (query.orderDescending) params.push_back(*query.orderDescending);
        params.push_back(PgInt(query.limit));
        auto r = conn.Exec(QuerySql(query, '$'), params);
        // The query yields the matching user ids in their final order; the fields are filled in
        // afterwards without disturbing it.
        for (int row = 0; row < r.Rows(); ++row) results.emplace_back(static_cast<int>(r.Int(row, 0)), Fields{});
        // The set drops repeated names, so each field is read once per user.
        std::set<std::string> returned(query.returned.begin(), query.returned.end());
        for (auto& [userid, fields] : results) fields = ReadSomeFields(conn, userid, name, returned);
    });
    return results;
}

int64_t PgStore::CountRecords(const std::string& name, const std::vector<Condition>& where) {
    return db.Acquire()->Exec(CountSql(where, '$'), WhereParams(name, where)).Int(0, 0);
}

int64_t PgStore::AddLetter(const Letter& letter, const std::string& sentBy) {
    int64_t id = 0;
    db.Transact([&](Conn& conn) {
        auto r = conn.Exec("INSERT INTO mail(userid, title, message, mailType, typeNumber, typeAmount, created_at) "
                           "VALUES($1, $2, $3, $4, $5, $6, $7) RETURNING id",
                           {PgInt(letter.userid), letter.title, letter.message, PgInt(letter.mailType),
                            PgInt(letter.typeNumber), PgInt(letter.typeAmount), PgInt(Now())});
        id = r.Int(0, 0);
        // The audit row is written in the same transaction, so a letter and its trace exist
        // together or not at all. It copies the whole letter because the mail row is deleted once
        // acknowledged.
        conn.Exec("INSERT INTO mail_audit(at, sent_by, mail_id, userid, title, message, mailType, typeNumber, typeAmount) "
                  "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                  {PgInt(Now()), sentBy, PgInt(id), PgInt(letter.userid), letter.title, letter.message,
                   PgInt(letter.mailType), PgInt(letter.typeNumber), PgInt(letter.typeAmount)});
    });
    return id;
}

std::vector<Letter> PgStore::Letters(int userid, int limit) {
    // Oldest first by id, so a limit smaller than the mailbox leaves out the newest letters until
    // earlier ones are deleted.
    auto r = db.Acquire()->Exec("SELECT id, userid, title, message, mailType, typeNumber, typeAmount FROM mail "
                                "WHERE userid = $1 ORDER BY id LIMIT $2",
                                {PgInt(userid), PgInt(limit)});
    std::vector<Letter> letters;
    for (int row = 0; row < r.Rows(); ++row) letters.push_back(ReadLetter(r, row));
    return letters;
}

// Looks the letter up by id alone, whoever it belongs to; its userid tells the owner.
std::optional<Letter> PgStore::FindLetter(int64_t id) {
    auto r = db.Acquire()->Exec("SELECT id, userid, title, message, mailType, typeNumber, typeAmount FROM mail WHERE id = $1",
                                {PgInt(id)});
    if (r.Rows() == 0) return std::nullopt;
    return ReadLetter(r, 0);
}

int PgStore::AcknowledgeLetters(int userid, const std::vector<int64_t>& ids) {
    // Builds a PostgreSQL array literal, so any number of ids takes one parameter: 3 and 9 become
    // {3,9}. No ids give {}, which matches nothing and returns 0.
    std::string array = "{";
    for (size_t i = 0; i < ids.size(); ++i) array += (i ? "," : "") + std::to_string(ids[i]);
    auto r = db.Acquire()->Exec("DELETE FROM mail WHERE userid = $1 AND id = ANY($2::bigint[]) RETURNING id",
                                {PgInt(userid), array + "}"});
    // Counts the letters actually deleted: an id given twice counts once, and one that is gone or
    // belongs to another user does not count.
    return r.Rows();
}

bool PgStore::DeleteLetter(int userid, int64_t id) {
    // The userid in the condition keeps one user from deleting another's letter; such a call
    // returns false, as for a missing id.
    auto r = db.Acquire()->Exec("DELETE FROM mail WHERE id = $1 AND userid = $2 RETURNING id", {PgInt(id), PgInt(userid)});
    return r.Rows() > 0;
}
