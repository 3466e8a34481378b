/*
 * Keeps accounts, sessions, counted attempts, player records with their past versions, and mail in
 * one SQLite file. Reads borrow a pooled connection, while changes are handed to db.Write, whose
 * single writer thread runs them one after another in group commits. A record is spread over a row
 * of version and counts, a row for each field, and a log of undos; Apply writes all three
 * together, for new accounts, saves and restores alike. Saves also use a cache that is filled
 * after the commit and asked for the version just read in the transaction. The constructor brings
 * older files to the present tables before other methods can run.
 */
#include "SqliteStore.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <set>

#include "RecordQuerySql.h"
#include "ServiceError.h"

namespace {
// Times are stored as whole seconds of the wall clock. A steady clock would not do, as sessions
// and attempts are compared again after a restart.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs at every start, so each statement must do no harm the second time: OR IGNORE keeps the
// player-id counter from going back to 0. IF NOT EXISTS leaves an older table's columns as they
// were, which is why Upgrade has to add the missing ones.
const char* schema = R"(
CREATE TABLE IF NOT EXISTS master(id INTEGER PRIMARY KEY CHECK(id = 1), last_id INTEGER NOT NULL);
INSERT OR IGNORE INTO master VALUES(1, 0);
CREATE TABLE IF NOT EXISTS users(userid INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE,
  pw_hash TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(token_hash TEXT PRIMARY KEY, userid INTEGER NOT NULL REFERENCES users(userid),
  created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, revoked INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS records(userid INTEGER NOT NULL REFERENCES users(userid), name TEXT NOT NULL,
  version INTEGER NOT NULL, field_count INTEGER NOT NULL, bytes INTEGER NOT NULL,
  PRIMARY KEY(userid, name)) WITHOUT ROWID;
-- Earlier stores kept an index of fields by value: no query reads it, and every save wrote it.
DROP INDEX IF EXISTS fields_by_value;
-- Kept versions, appended in the order saved: a group of saves of many players fills the table's last pages
-- alone, and only the small covering index is written where each record's versions lie.
CREATE TABLE IF NOT EXISTS record_undo_log(id INTEGER PRIMARY KEY, userid INTEGER NOT NULL, record TEXT NOT NULL,
  version INTEGER NOT NULL, saved_at INTEGER NOT NULL, bytes INTEGER NOT NULL, undo TEXT NOT NULL);
-- The versions of a record, found by record and then player as its fields are: a group's saves of one record share
-- the index's pages (the earlier index, by player first, wrote a page for each player saved).
DROP INDEX IF EXISTS record_undo_log_by_record;
CREATE INDEX IF NOT EXISTS record_undo_log_by_name ON record_undo_log(record, userid, version, bytes);
CREATE TABLE IF NOT EXISTS mail(id INTEGER PRIMARY KEY, userid INTEGER NOT NULL REFERENCES users(userid),
  title TEXT NOT NULL, message TEXT NOT NULL, mailType INTEGER NOT NULL, typeNumber INTEGER NOT NULL,
  typeAmount INTEGER NOT NULL, created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS mail_by_user ON mail(userid);
CREATE TABLE IF NOT EXISTS attempts(key TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS attempts_by_key ON attempts(key, at);
CREATE INDEX IF NOT EXISTS attempts_by_time ON attempts(at);
CREATE TABLE IF NOT EXISTS mail_audit(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, sent_by TEXT NOT NULL,
  mail_id INTEGER NOT NULL, userid INTEGER NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL,
  mailType INTEGER NOT NULL, typeNumber INTEGER NOT NULL, typeAmount INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS mail_audit_by_letter ON mail_audit(mail_id);
)";

// The fields of every record, by record and then player: the saves of one record by many players at once share
// their pages (one page a player was written for each save when they were kept by player first).
std::string FieldsTable(const std::string& name) {
    // The name is a parameter because KeepFieldsByRecord builds the same table under a passing
    // name. WITHOUT ROWID stores the rows in the order of the primary key, so that order decides
    // which fields share a page.
    return "CREATE TABLE IF NOT EXISTS " + name +
           "(userid INTEGER NOT NULL, record TEXT NOT NULL, field TEXT NOT NULL, type INTEGER NOT NULL, "
           "ival INTEGER, fval REAL, tval TEXT, PRIMARY KEY(record, userid, field)) WITHOUT ROWID;";
}

// A database made before records counted their fields and bytes gets the counts once, and each record's kept
// versions start at its state of now (the earlier full copies stay in the old table, unread).
void Upgrade(SqliteDb::Connection& conn) {
    {
        // A new file already has the column from the schema and returns here. The braces end the
        // probe, and with it its read, before the tables are changed.
        Statement probe(conn, "SELECT COUNT(*) FROM pragma_table_info('records') WHERE name = 'bytes'");
        if (!probe.Step() || probe.Int(0) > 0) return;
    }
    // One transaction, so a failure half way leaves the old columns and the next start tries
    // again. Bytes are the field name plus 8 for a number or the text's own length: "gold" with a
    // number counts 4 + 8 = 12. The casts to BLOB make length count bytes instead of characters.
    // The empty undo gives each record a first entry in the log that changes nothing when undone.
    conn.Exec(R"(BEGIN IMMEDIATE;
ALTER TABLE records ADD COLUMN field_count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE records ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
UPDATE records SET
  field_count = (SELECT COUNT(*) FROM fields f WHERE f.userid = records.userid AND f.record = records.name),
  bytes = (SELECT COALESCE(SUM(length(CAST(f.field AS BLOB)) +
                               CASE f.type WHEN 2 THEN length(CAST(f.tval AS BLOB)) ELSE 8 END), 0)
           FROM fields f WHERE f.userid = records.userid AND f.record = records.name);
INSERT INTO record_undo_log(userid, record, version, saved_at, bytes, undo)
  SELECT userid, name, version, CAST(strftime('%s', 'now') AS INTEGER), 0, '{"absent":[],"set":{}}' FROM records;
COMMIT;)");
}

// A database that kept its versions by record moves them, every one, to the log of versions.
void MoveVersionsToTheLog(SqliteDb::Connection& conn) {
    {
        // The old table is itself the mark that the move is still to do. The probe must be gone
        // before DROP TABLE, which SQLite refuses while a read is open on the same connection.
        Statement probe(conn, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'record_undo'");
        if (!probe.Step()) return;
    }
    // Copy and drop commit together, so a start after a failure finds the old table whole and
    // cannot copy a version twice.
    conn.Exec(R"(BEGIN IMMEDIATE;
INSERT INTO record_undo_log(userid, record, version, saved_at, bytes, undo)
  SELECT userid, record, version, saved_at, bytes, undo FROM record_undo ORDER BY version, userid, record;
DROP TABLE record_undo;
COMMIT;)");
}

// A database that kept fields by player first gets them, every one, by record first.
void KeepFieldsByRecord(SqliteDb::Connection& conn) {
    {
        // pk = 1 marks the first column of the primary key, which is "record" in the present
        // layout.
        Statement probe(conn, "SELECT name FROM pragma_table_info('fields') WHERE pk = 1");
        if (!probe.Step() || probe.Text(0) == "record") return;
    }
    // SQLite cannot change a primary key in place, so the rows go to a second table that then
    // takes the old name. The SELECT lists its columns in the order FieldsTable declares them,
    // since the INSERT matches them by position.
    conn.Exec("BEGIN IMMEDIATE;" + FieldsTable("fields_by_record") + R"(
INSERT INTO fields_by_record SELECT userid, record, field, type, ival, fval, tval FROM fields;
DROP TABLE fields;
ALTER TABLE fields_by_record RENAME TO fields;
COMMIT;)");
}

// Expects type, ival, fval and tval side by side from column `first`. The columns a type does not
// use are NULL and read as 0, 0.0 and an empty string.
FieldValue ReadValue(Statement& st, int first) {
    FieldValue v;
    v.type = static_cast<FieldValue::Type>(st.Int(first));
    v.i = st.Int(first + 1);
    v.f = st.Float(first + 2);
    v.s = st.Text(first + 3);
    return v;
}

// An empty result may be a record without fields or no record at all; callers that must tell them
// apart ask HeadOf first.
Fields ReadFields(SqliteDb::Connection& conn, int userid, const std::string& name) {
    // In the key's order, which is the map's: each field goes in at its end.
    Statement st(conn,
                 "SELECT field, type, ival, fval, tval FROM fields WHERE userid = ?1 AND record = ?2 ORDER BY field");
    // The cast is needed: a plain int converts equally well to the int64_t and the double overload
    // of Bind, and the call would not compile.
    st.Bind(1, int64_t(userid)).Bind(2, name);
    Fields fields;
    while (st.Step()) fields.emplace_hint(fields.end(), st.Text(0), ReadValue(st, 1));
    return fields;
}

// The named fields of a record that exist, read one by one: a query reads only what it returns.
Fields ReadSomeFields(SqliteDb::Connection& conn, int userid, const std::string& name, const std::set<std::string>& names) {
    Statement st(conn, "SELECT type, ival, fval, tval FROM fields WHERE userid = ?1 AND record = ?2 AND field = ?3");
    Fields fields;
    for (const std::string& field : names) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, and Bind
        // does not report it, so the look-up would repeat the previous name.
        st.Reset();
        st.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, field);
        if (st.Step()) fields[field] = ReadValue(st, 0);
    }
    return fields;
}

// The version, field count and bytes of a record.
struct RecordHead {
    // All zeros stand for a record not yet written: CreateAccount passes such a head, and Apply
    // then writes version 1.
    int64_t version = 0, fields = 0, bytes = 0;
};

// Gives nothing when the player has no such record. A writer must call it in its own transaction,
// so that no other save comes between the head and the change built on it.
std::optional<RecordHead> HeadOf(SqliteDb::Connection& conn, int userid, const std::string& name) {
    Statement st(conn, "SELECT version, field_count, bytes FROM records WHERE userid = ?1 AND name = ?2");
    st.Bind(1, int64_t(userid)).Bind(2, name);
    if (!st.Step()) return std::nullopt;
    return RecordHead{st.Int(0), st.Int(1), st.Int(2)};
}

// Writes a change as the record's next version, keeps its undo and forgets the versions past the kept ones. Gives
// the kept versions (version and undo bytes, newest first), read from the log unless `known` (as they were before
// the change).
KeptSizes Apply(SqliteDb::Connection& conn, int userid, const std::string& name, const RecordChange& change,
                const RecordHead& head, const KeptVersions& kept, const KeptSizes* known = nullptr) {
    // Must run in the writer's transaction with a head read in that same transaction: the three
    // tables then change together or not at all, and two saves cannot take the same version.
    Statement write(conn,
                    "INSERT INTO fields(userid, record, field, type, ival, fval, tval) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) "
                    "ON CONFLICT(userid, record, field) DO UPDATE SET type = excluded.type, ival = excluded.ival, "
                    "fval = excluded.fval, tval = excluded.tval");
    for (auto& [field, v] : change.written) {
        write.Reset();
        write.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, field).Bind(4, int64_t(v.type));
        // The two unused columns are set to NULL on purpose: a field that turns from text into a
        // number would otherwise keep its old text beside the new value.
        if (v.type == FieldValue::Type::Int) write.Bind(5, v.i); else write.BindNull(5);
        if (v.type == FieldValue::Type::Float) write.Bind(6, v.f); else write.BindNull(6);
        if (v.type == FieldValue::Type::Text) write.Bind(7, v.s); else write.BindNull(7);
        write.Run();
    }
    Statement remove(conn, "DELETE FROM fields WHERE userid = ?1 AND record = ?2 AND field = ?3");
    for (const std::string& field : change.removed) {
        remove.Reset();
        remove.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, field).Run();
    }
    // Counts are carried forward from the head, never counted again, so a wrong delta would stay
    // with the record. From version 7 with 100 bytes, a delta of -12 writes version 8 with 88
    // bytes.
    int64_t version = head.version + 1, bytes = head.bytes + change.bytesDelta;
    Statement up(conn,
                 "INSERT INTO records(userid, name, version, field_count, bytes) VALUES(?1, ?2, ?3, ?4, ?5) "
                 "ON CONFLICT(userid, name) DO UPDATE SET version = excluded.version, "
                 "field_count = excluded.field_count, bytes = excluded.bytes");
    up.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, version).Bind(4, head.fields + change.fieldsDelta).Bind(5, bytes);
    up.Run();
    Statement undo(conn,
                   "INSERT INTO record_undo_log(userid, record, version, saved_at, bytes, undo) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    // This figure, not the length of the stored JSON, goes into the log's bytes column and,
    // through the list below, to OldestKept.
    int64_t undoBytes = change.undo.Bytes();
    undo.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, version).Bind(4, Now()).Bind(5, undoBytes);
    undo.Bind(6, change.undo.ToJson().dump()).Run();

    KeptSizes versions;
    // The caller's list ends before this change, so the new version goes in front to keep the
    // newest first.
    if (known) {
        versions.reserve(known->size() + 1);
        versions.emplace_back(version, undoBytes);
        versions.insert(versions.end(), known->begin(), known->end());
    } else {
        Statement sizes(conn,
                        "SELECT version, bytes FROM record_undo_log WHERE userid = ?1 AND record = ?2 "
                        "ORDER BY version DESC LIMIT ?3");
        // The new row is already in the log and comes back first. One more than the count is read,
        // 21 rows for a count of 20, so the list reaches the first version that is too many.
        sizes.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, int64_t(kept.count) + 1);
        while (sizes.Step()) versions.emplace_back(sizes.Int(0), sizes.Int(1));
    }
    int64_t oldest = OldestKept(versions, kept, bytes);
    // The list is never empty, as it holds the version just written. With a known list the delete
    // is spared when its last entry is still kept. A list read with the LIMIT may hide older rows,
    // for instance after the count was lowered, so then the delete runs regardless.
    if (versions.back().first < oldest || !known) {
        Statement prune(conn, "DELETE FROM record_undo_log WHERE userid = ?1 AND record = ?2 AND version < ?3");
        prune.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, oldest).Run();
    }
    // Leaves the list equal to the rows still in the log, as the next save may be given it as
    // `known`.
    std::erase_if(versions, [&](const auto& v) { return v.first < oldest; });
    return versions;
}

// The kept versions of a record, newest first, each put together from the current state and the undos after it.
std::vector<RecordVersion> PastStates(SqliteDb::Connection& conn, int userid, const std::string& name) {
    // The fields and the log must come from one transaction: a save between the two reads would
    // have the undos applied to the wrong state.
    std::vector<RecordVersion> versions;
    Fields state = ReadFields(conn, userid, name);
    Statement st(conn,
                 "SELECT version, saved_at, undo FROM record_undo_log WHERE userid = ?1 AND record = ?2 "
                 "ORDER BY version DESC");
    st.Bind(1, int64_t(userid)).Bind(2, name);
    while (st.Step()) {
        // The state is stored before its row's undo is applied, because the undo of version 3
        // leads from 3 back to 2. The undo of the oldest row leads to a state that is no longer
        // kept and is dropped.
        versions.push_back({st.Int(0), st.Int(1), state});
        state = Undone(std::move(state), Undo::FromJson(nlohmann::json::parse(st.Text(2))));
    }
    return versions;
}

// Expects the id, the name and the password hash in this order, and takes the one row there can
// be.
std::optional<AccountRow> ReadAccount(Statement& st) {
    if (!st.Step()) return std::nullopt;
    return AccountRow{static_cast<int>(st.Int(0)), st.Text(1), st.Text(2)};
}

void BindValue(Statement& st, int index, const FieldValue& v) {
    switch (v.type) {
        case FieldValue::Type::Int: st.Bind(index, v.i); break;
        case FieldValue::Type::Float: st.Bind(index, v.f); break;
        case FieldValue::Type::Text: st.Bind(index, v.s); break;
    }
}

// Parameter 1 is the record's name, then each condition takes two: the first has 2 and 3, the
// second 4 and 5. The numbering must agree with the SQL built by QuerySql and CountSql.
void BindWhere(Statement& st, const std::string& name, const std::vector<Condition>& where) {
    st.Bind(1, name);
    for (size_t k = 0; k < where.size(); ++k) {
        st.Bind(int(2 + 2 * k), where[k].field);
        BindValue(st, int(3 + 2 * k), where[k].value);
    }
}

// Both mail queries list their columns in this order; a column added to one has to be added to the
// other and here.
Letter ReadLetter(Statement& st) {
    return Letter{st.Int(0), static_cast<int>(st.Int(1)), st.Text(2), st.Text(3),
                  static_cast<int>(st.Int(4)), static_cast<int>(st.Int(5)), static_cast<int>(st.Int(6))};
}

// The records held for their next save: a few thousand players' usual records.
constexpr int64_t cachedBytes = 32 * 1024 * 1024;
}  // namespace

SqliteStore::SqliteStore(const std::string& path, int busyTimeoutMs, KeptVersions kept)
    : cache(cachedBytes), db(path, busyTimeoutMs), kept(kept) {
    auto conn = db.Acquire();
    // The tables come first, since Upgrade writes to record_undo_log. An older fields table is
    // left as it is here and rebuilt by KeepFieldsByRecord at the end.
    conn->Exec(schema + FieldsTable("fields"));
    Upgrade(*conn);
    MoveVersionsToTheLog(*conn);
    KeepFieldsByRecord(*conn);
}

// The id, the user and the first records are one write: if the name is taken, its savepoint is
// rolled back, the counter with it, and the id goes to the next sign-up.
AccountRow SqliteStore::CreateAccount(const std::string& username, const std::string& passwordHash,
                                      const RecordMaker& makeRecords) {
    int userid = 0;
    // Capturing by reference works because this form of Write returns only after the work has run
    // and its commit is over.
    db.Write([&](SqliteDb::Connection& conn) {
        Statement counter(conn, "UPDATE master SET last_id = last_id + 1 WHERE id = 1 RETURNING last_id");
        if (!counter.Step()) throw ServiceError(ErrorCode::InternalServerError, "player-id counter missing");
        int64_t id = counter.Int(0);
        // The id is read before this, since Run steps past the returned row. It brings the UPDATE
        // to its end before the inserts start.
        counter.Run();
        if (id > std::numeric_limits<int32_t>::max()) throw ServiceError(ErrorCode::InternalServerError, "player ids used up");
        userid = static_cast<int>(id);
        try {
            Statement user(conn, "INSERT INTO users(userid, username, pw_hash, created_at) VALUES(?1, ?2, ?3, ?4)");
            user.Bind(1, id).Bind(2, username).Bind(3, passwordHash).Bind(4, Now()).Run();
        } catch (const ServiceError& e) {
            // The UNIQUE constraint is the only check of the name, so two sign-ups with one name
            // are settled by the insert itself and need no look-up before it.
            if (e.code == ErrorCode::DuplicateValue) throw ServiceError(ErrorCode::UsernameTaken, "user name is taken");
            throw;
        }
        // makeRecords runs on the writer's thread and holds up the writes behind it, so it should
        // be quick. The change from nothing to these fields becomes version 1 of each record.
        for (auto& [name, fields] : makeRecords(userid)) Apply(conn, userid, name, ChangeTo({}, fields), {}, kept);
    });
    return AccountRow{userid, username, passwordHash};
}

std::optional<AccountRow> SqliteStore::FindAccount(const std::string& username) {
    auto conn = db.Acquire();
    Statement st(*conn, "SELECT userid, username, pw_hash FROM users WHERE username = ?1");
    st.Bind(1, username);
    return ReadAccount(st);
}

std::optional<AccountRow> SqliteStore::FindAccountById(int userid) {
    auto conn = db.Acquire();
    Statement st(*conn, "SELECT userid, username, pw_hash FROM users WHERE userid = ?1");
    st.Bind(1, int64_t(userid));
    return ReadAccount(st);
}

// Reads the counter instead of the users; ids start at 1, so 0 means that none was given yet.
int64_t SqliteStore::LastUserId() {
    auto conn = db.Acquire();
    Statement st(*conn, "SELECT last_id FROM master WHERE id = 1");
    return st.Step() ? st.Int(0) : 0;
}

void SqliteStore::AddSession(const std::string& tokenHash, int userid, int64_t expiresAt) {
    db.Write([&](SqliteDb::Connection& conn) {
        Statement st(conn, "INSERT INTO sessions(token_hash, userid, created_at, expires_at) VALUES(?1, ?2, ?3, ?4)");
        st.Bind(1, tokenHash).Bind(2, int64_t(userid)).Bind(3, Now()).Bind(4, expiresAt).Run();
        // Each new session also clears out the expired ones, so no separate job is needed. Revoked
        // sessions stay in the table until their time is over.
        Statement prune(conn, "DELETE FROM sessions WHERE expires_at < ?1");
        prune.Bind(1, Now()).Run();
    });
}

// A session whose expiry equals `now` is already refused. The empty string fills the third column
// ReadAccount expects, so the password hash is not loaded for a session check.
std::optional<AccountRow> SqliteStore::SessionAccount(const std::string& tokenHash, int64_t now) {
    auto conn = db.Acquire();
    Statement st(*conn,
                 "SELECT u.userid, u.username, '' FROM sessions s JOIN users u ON u.userid = s.userid "
                 "WHERE s.token_hash = ?1 AND s.revoked = 0 AND s.expires_at > ?2");
    st.Bind(1, tokenHash).Bind(2, now);
    return ReadAccount(st);
}

// A hash that matches no session changes nothing and is no error.
void SqliteStore::RevokeSession(const std::string& tokenHash) {
    db.Write([&](SqliteDb::Connection& conn) {
        Statement st(conn, "UPDATE sessions SET revoked = 1 WHERE token_hash = ?1");
        st.Bind(1, tokenHash).Run();
    });
}

// A sliding window: with a limit of 10 and 60 seconds, an attempt at second 100 is allowed if
// fewer than 10 were recorded after second 40. Counting and recording are one write on the one
// writer, so two attempts at once cannot both take the last place.
bool SqliteStore::AllowAttempt(const std::string& key, int limit, int64_t windowSeconds) {
    bool allowed = false;
    db.Write([&](SqliteDb::Connection& conn) {
        int64_t now = Now();
        Statement forget(conn, "DELETE FROM attempts WHERE at <= ?1");
        // Clears old attempts of every key. longestAttemptWindow must not be shorter than a window
        // passed in, or attempts that still count would be gone.
        forget.Bind(1, now - longestAttemptWindow).Run();
        Statement count(conn, "SELECT COUNT(*) FROM attempts WHERE key = ?1 AND at > ?2");
        count.Bind(1, key).Bind(2, now - windowSeconds);
        allowed = count.Step() && count.Int(0) < limit;
        // A refused attempt is not recorded, so a client that keeps trying does not push back the
        // time it is allowed again. The clearing above is still committed.
        if (!allowed) return;
        Statement add(conn, "INSERT INTO attempts(key, at) VALUES(?1, ?2)");
        add.Bind(1, key).Bind(2, now).Run();
    });
    return allowed;
}

std::optional<Record> SqliteStore::ReadRecord(int userid, const std::string& name) {
    auto conn = db.Acquire();
    // Head and fields come from one snapshot; otherwise a save in between could pair the old
    // version with the new fields. Declared after the connection, so it ends before that goes back
    // to the pool.
    ReadTransaction tx(*conn);
    auto head = HeadOf(*conn, userid, name);
    if (!head) return std::nullopt;
    return Record{ReadFields(*conn, userid, name), head->version};
}

// Waits for the commit, so it must not be called from a write's work or from a `saved` callback:
// those run on the store's own threads, which would then wait for themselves.
Record SqliteStore::SaveRecord(int userid, const std::string& name, const Fields& sets,
                               const std::map<std::string, int64_t>& increments, const RecordLimits& limits) {
    // Shared with the writer's call, which may still be finishing when this returns.
    auto saved = std::make_shared<std::promise<Record>>();
    auto done = saved->get_future();
    SaveRecordThen(userid, name, sets, increments, limits, [saved](const std::function<Record()>& result) {
        // result() throws when the save failed. The exception has to go into the promise, both to
        // reach the waiting caller and because the store's callback must not throw.
        try {
            saved->set_value(result());
        } catch (...) {
            saved->set_exception(std::current_exception());
        }
    });
    return done.get();
}

void SqliteStore::SaveRecordThen(int userid, const std::string& name, const Fields& sets,
                                 const std::map<std::string, int64_t>& increments, const RecordLimits& limits,
                                 Saved saved) {
    // The save's state, kept versions and bytes, from the writer's work to its answer.
    struct Outcome {
        Record record;
        KeptSizes versions;
        int64_t bytes = 0;
    };
    auto outcome = std::make_shared<Outcome>();
    // Everything is captured by value, since the work runs on the writer's thread after this
    // method has returned.
    auto work = [this, userid, name, sets, increments, limits, outcome](SqliteDb::Connection& conn) {
        // Read in the transaction, so it sees the saves before it in the same group: two saves
        // queued together at version 7 become 8 and 9.
        auto head = HeadOf(conn, userid, name);
        if (!head) throw ServiceError(ErrorCode::ObjectNotFound, "no such record");
        // The whole record is known before the change (held since its last save here, or read once): the answer
        // is this save's state, and no thread has to wait for the commit to read it afterwards.
        auto held = cache.Take(userid, name, head->version);
        Fields fields = held ? std::move(held->fields) : ReadFields(conn, userid, name);
        RecordChange change = MergeSave(fields, sets, increments);
        CheckLimits(change, head->fields, head->bytes, limits);
        // A held entry also brings the list of kept versions, which spares Apply reading the log;
        // a null pointer makes it read them.
        outcome->versions = Apply(conn, userid, name, change, *head, kept, held ? &held->versions : nullptr);
        // Version and bytes must be the same sums Apply wrote, because the next save asks the
        // cache for the version it finds in the table. The old fields are moved from here and are
        // of no use afterwards.
        outcome->record = Record{Changed(std::move(fields), change), head->version + 1};
        outcome->bytes = head->bytes + change.bytesDelta;
    };
    db.Write(std::move(work), [this, userid, name, outcome, saved = std::move(saved)](std::exception_ptr error) {
        // Held once durable, for the player's next save: a refused save or a group rolled back leaves nothing
        // held, and the copy is made off the writer's thread.
        if (!error)
            cache.Keep(userid, name, outcome->record.version, {outcome->record.fields, std::move(outcome->versions)},
                       outcome->bytes);
        // Comes after Keep, as the answer moves the record out. So the function given to `saved`
        // yields the record once, and it must be called before `saved` returns, since it refers to
        // this call's locals.
        saved([&] {
            if (error) std::rethrow_exception(error);
            return std::move(outcome->record);
        });
    });
}

// An unknown record gives an empty list, not an error.
std::vector<RecordVersion> SqliteStore::RecordVersions(int userid, const std::string& name) {
    auto conn = db.Acquire();
    ReadTransaction tx(*conn);
    return PastStates(*conn, userid, name);
}

// Writes the old state as a new version instead of turning the history back: restoring 6 at
// version 9 gives version 10 with the fields of 6, and the restore can itself be undone. The cache
// is left alone, as the next save asks it for 10 and not for the 9 it may hold.
Record SqliteStore::RestoreRecord(int userid, const std::string& name, int64_t version) {
    Record restored;
    db.Write([&](SqliteDb::Connection& conn) {
        auto head = HeadOf(conn, userid, name);
        if (!head) throw ServiceError(ErrorCode::ObjectNotFound, "no such record");
        auto versions = PastStates(conn, userid, name);
        const RecordVersion& target = KeptVersion(versions, version);
        // The front of the list is the current state, because PastStates stores it before the
        // first undo. No known list is passed, so Apply reads the kept versions from the log.
        Apply(conn, userid, name, ChangeTo(versions.front().fields, target.fields), *head, kept);
        restored = Record{target.fields, head->version + 1};
    });
    return restored;
}

// Works in two steps, first the matching players in order, then the wanted fields of each. The
// shared snapshot makes sure that the fields returned belong to the record that matched.
std::vector<std::pair<int, Fields>> SqliteStore::QueryRecords(const std::string& name, const RecordQuery& query) {
    auto conn = db.Acquire();
    ReadTransaction tx(*conn);
    Statement st(*conn, QuerySql(query, '?'));
    BindWhere(st, name, query.where);
    // The first number after the conditions: with two of them it is 6, so the ordering field takes
    // 6 and the limit 7, or the limit takes 6 when there is no ordering.
    int next = int(2 + 2 * query.where.size());
    if (query.orderDescending) st.Bind(next++, *query.orderDescending);
    st.Bind(next, int64_t(query.limit));
    std::vector<std::pair<int, Fields>> results;
    while (st.Step()) results.emplace_back(static_cast<int>(st.Int(0)), Fields{});
    // A set, so a field asked for twice is read once. A field the record lacks is left out of the
    // result.
    std::set<std::string> returned(query.returned.begin(), query.returned.end());
    for (auto& [userid, fields] : results) fields = ReadSomeFields(*conn, userid, name, returned);
    return results;
}

// Needs no ReadTransaction, since a single statement already sees one state of the file.
int64_t SqliteStore::CountRecords(const std::string& name, const std::vector<Condition>& where) {
    auto conn = db.Acquire();
    Statement st(*conn, CountSql(where, '?'));
    BindWhere(st, name, where);
    return st.Step() ? st.Int(0) : 0;
}

// The letter and its audit row are one write, so an id is never used without being remembered.
// With 4 as the highest id in mail and 9 in the audit, the next letter gets 10; with both empty it
// gets 1.
int64_t SqliteStore::AddLetter(const Letter& letter, const std::string& sentBy) {
    int64_t id = 0;
    db.Write([&](SqliteDb::Connection& conn) {
        // A letter id is never given twice, not even after the newest letter went: the game keeps the ids of
        // letters it holds and passes over one it sees again. The audit remembers every id given.
        Statement st(conn,
                     "INSERT INTO mail(id, userid, title, message, mailType, typeNumber, typeAmount, created_at) "
                     "VALUES(MAX(COALESCE((SELECT MAX(id) FROM mail), 0), COALESCE((SELECT MAX(mail_id) FROM mail_audit), 0)) "
                     "+ 1, ?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        st.Bind(1, int64_t(letter.userid)).Bind(2, letter.title).Bind(3, letter.message).Bind(4, int64_t(letter.mailType));
        st.Bind(5, int64_t(letter.typeNumber)).Bind(6, int64_t(letter.typeAmount)).Bind(7, Now()).Run();
        // Has to be read before the audit insert, which replaces it with the id of its own row.
        id = conn.LastInsertId();
        Statement audit(conn,
                        "INSERT INTO mail_audit(at, sent_by, mail_id, userid, title, message, mailType, typeNumber, "
                        "typeAmount) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        audit.Bind(1, Now()).Bind(2, sentBy).Bind(3, id).Bind(4, int64_t(letter.userid)).Bind(5, letter.title);
        audit.Bind(6, letter.message).Bind(7, int64_t(letter.mailType)).Bind(8, int64_t(letter.typeNumber));
        audit.Bind(9, int64_t(letter.typeAmount)).Run();
    });
    return id;
}

// Gives the oldest letters first and removes none: a letter comes back at each call until it is
// acknowledged or deleted.
std::vector<Letter> SqliteStore::Letters(int userid, int limit) {
    auto conn = db.Acquire();
    Statement st(*conn,
                 "SELECT id, userid, title, message, mailType, typeNumber, typeAmount FROM mail WHERE userid = ?1 "
                 "ORDER BY id LIMIT ?2");
    st.Bind(1, int64_t(userid)).Bind(2, int64_t(limit));
    std::vector<Letter> letters;
    while (st.Step()) letters.push_back(ReadLetter(st));
    return letters;
}

// Searches by id alone, whoever owns the letter; the owner is in the result.
std::optional<Letter> SqliteStore::FindLetter(int64_t id) {
    auto conn = db.Acquire();
    Statement st(*conn,
                 "SELECT id, userid, title, message, mailType, typeNumber, typeAmount FROM mail WHERE id = ?1");
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    return ReadLetter(st);
}

// Counts the letters really removed: for the ids 5, 5 and 7 with both letters there, the answer is
// 2. The user id in the DELETE keeps a player from removing another's letter, which counts as not
// found.
int SqliteStore::AcknowledgeLetters(int userid, const std::vector<int64_t>& ids) {
    int removed = 0;
    db.Write([&](SqliteDb::Connection& conn) {
        removed = 0;
        Statement st(conn, "DELETE FROM mail WHERE id = ?1 AND userid = ?2");
        for (int64_t id : ids) {
            st.Bind(1, id).Bind(2, int64_t(userid)).Run();
            removed += conn.Changes() > 0;
            // Readies the statement for the next id, as bindings are refused until it is reset.
            st.Reset();
        }
    });
    return removed;
}

// False when the letter is gone or belongs to another player. Its audit row stays, so the id is
// not given again.
bool SqliteStore::DeleteLetter(int userid, int64_t id) {
    bool removed = false;
    db.Write([&](SqliteDb::Connection& conn) {
        Statement st(conn, "DELETE FROM mail WHERE id = ?1 AND userid = ?2");
        st.Bind(1, id).Bind(2, int64_t(userid)).Run();
        removed = conn.Changes() > 0;
    });
    return removed;
}
