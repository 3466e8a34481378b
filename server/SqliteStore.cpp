#include "SqliteStore.h"

#include <chrono>
#include <limits>

#include "ServiceError.h"

namespace {
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

const char* schema = R"(
CREATE TABLE IF NOT EXISTS master(id INTEGER PRIMARY KEY CHECK(id = 1), last_id INTEGER NOT NULL);
INSERT OR IGNORE INTO master VALUES(1, 0);
CREATE TABLE IF NOT EXISTS users(userid INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE,
  pw_hash TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(token_hash TEXT PRIMARY KEY, userid INTEGER NOT NULL REFERENCES users(userid),
  created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, revoked INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS records(userid INTEGER NOT NULL REFERENCES users(userid), name TEXT NOT NULL,
  version INTEGER NOT NULL, PRIMARY KEY(userid, name)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS fields(userid INTEGER NOT NULL, record TEXT NOT NULL, field TEXT NOT NULL,
  type INTEGER NOT NULL, ival INTEGER, fval REAL, tval TEXT, PRIMARY KEY(userid, record, field)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS fields_by_value ON fields(record, field, ival);
CREATE TABLE IF NOT EXISTS record_versions(userid INTEGER NOT NULL, record TEXT NOT NULL, version INTEGER NOT NULL,
  saved_at INTEGER NOT NULL, fields TEXT NOT NULL, PRIMARY KEY(userid, record, version)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS mail(id INTEGER PRIMARY KEY, userid INTEGER NOT NULL REFERENCES users(userid),
  title TEXT NOT NULL, message TEXT NOT NULL, mailType INTEGER NOT NULL, typeNumber INTEGER NOT NULL,
  typeAmount INTEGER NOT NULL, created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS mail_by_user ON mail(userid);
CREATE TABLE IF NOT EXISTS mail_audit(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, sent_by TEXT NOT NULL,
  mail_id INTEGER NOT NULL, userid INTEGER NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL,
  mailType INTEGER NOT NULL, typeNumber INTEGER NOT NULL, typeAmount INTEGER NOT NULL);
)";

Fields ReadFields(SqliteDb::Connection& conn, int userid, const std::string& name) {
    Statement st(conn.get(), "SELECT field, type, ival, fval, tval FROM fields WHERE userid = ?1 AND record = ?2");
    st.Bind(1, int64_t(userid)).Bind(2, name);
    Fields fields;
    while (st.Step()) {
        FieldValue v;
        v.type = static_cast<FieldValue::Type>(st.Int(1));
        v.i = st.Int(2);
        v.f = st.Float(3);
        v.s = st.Text(4);
        fields[st.Text(0)] = std::move(v);
    }
    return fields;
}

void WriteField(SqliteDb::Connection& conn, int userid, const std::string& name, const std::string& field,
                const FieldValue& v) {
    Statement st(conn.get(),
                 "INSERT INTO fields(userid, record, field, type, ival, fval, tval) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) "
                 "ON CONFLICT(userid, record, field) DO UPDATE SET type = excluded.type, ival = excluded.ival, "
                 "fval = excluded.fval, tval = excluded.tval");
    st.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, field).Bind(4, int64_t(v.type));
    if (v.type == FieldValue::Type::Int) st.Bind(5, v.i); else st.BindNull(5);
    if (v.type == FieldValue::Type::Float) st.Bind(6, v.f); else st.BindNull(6);
    if (v.type == FieldValue::Type::Text) st.Bind(7, v.s); else st.BindNull(7);
    st.Run();
}

// Keeps the record's state as its new version and forgets versions beyond the kept count.
void KeepVersion(SqliteDb::Connection& conn, int userid, const std::string& name, int64_t version,
                 const Fields& fields, int keptVersions) {
    Statement up(conn.get(), "UPDATE records SET version = ?3 WHERE userid = ?1 AND name = ?2");
    up.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, version).Run();
    Statement ins(conn.get(),
                  "INSERT OR REPLACE INTO record_versions(userid, record, version, saved_at, fields) "
                  "VALUES(?1, ?2, ?3, ?4, ?5)");
    ins.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, version).Bind(4, Now()).Bind(5, FieldsToJson(fields).dump());
    ins.Run();
    Statement prune(conn.get(), "DELETE FROM record_versions WHERE userid = ?1 AND record = ?2 AND version <= ?3");
    prune.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, version - keptVersions).Run();
}

std::optional<int64_t> RecordVersionOf(SqliteDb::Connection& conn, int userid, const std::string& name) {
    Statement st(conn.get(), "SELECT version FROM records WHERE userid = ?1 AND name = ?2");
    st.Bind(1, int64_t(userid)).Bind(2, name);
    if (!st.Step()) return std::nullopt;
    return st.Int(0);
}

std::optional<AccountRow> ReadAccount(Statement& st) {
    if (!st.Step()) return std::nullopt;
    return AccountRow{static_cast<int>(st.Int(0)), st.Text(1), st.Text(2)};
}

// The SQL test of one condition on a field of record r; its value is bound at the given index.
std::string ConditionSql(const Condition& c, int fieldIndex, int valueIndex) {
    std::string column = c.value.type == FieldValue::Type::Int     ? "ival"
                         : c.value.type == FieldValue::Type::Float ? "fval"
                                                                   : "tval";
    std::string field = "f.userid = r.userid AND f.record = r.name AND f.field = ?" + std::to_string(fieldIndex) +
                        " AND f.type = " + std::to_string(int(c.value.type));
    std::string value = "?" + std::to_string(valueIndex);
    switch (c.op) {
        case Condition::Op::Equal: return "EXISTS(SELECT 1 FROM fields f WHERE " + field + " AND f." + column + " = " + value + ")";
        case Condition::Op::NotEqual: return "NOT EXISTS(SELECT 1 FROM fields f WHERE " + field + " AND f." + column + " = " + value + ")";
        case Condition::Op::Greater: return "EXISTS(SELECT 1 FROM fields f WHERE " + field + " AND f." + column + " > " + value + ")";
    }
    return "0";
}

void BindValue(Statement& st, int index, const FieldValue& v) {
    switch (v.type) {
        case FieldValue::Type::Int: st.Bind(index, v.i); break;
        case FieldValue::Type::Float: st.Bind(index, v.f); break;
        case FieldValue::Type::Text: st.Bind(index, v.s); break;
    }
}

// "WHERE ..." of a query over one record of every player; parameter 1 is the record name.
std::string WhereSql(const std::vector<Condition>& where) {
    std::string sql = " WHERE r.name = ?1";
    for (size_t k = 0; k < where.size(); ++k)
        sql += " AND " + ConditionSql(where[k], int(2 + 2 * k), int(3 + 2 * k));
    return sql;
}

void BindWhere(Statement& st, const std::string& name, const std::vector<Condition>& where) {
    st.Bind(1, name);
    for (size_t k = 0; k < where.size(); ++k) {
        st.Bind(int(2 + 2 * k), where[k].field);
        BindValue(st, int(3 + 2 * k), where[k].value);
    }
}

Letter ReadLetter(Statement& st) {
    return Letter{st.Int(0), static_cast<int>(st.Int(1)), st.Text(2), st.Text(3),
                  static_cast<int>(st.Int(4)), static_cast<int>(st.Int(5)), static_cast<int>(st.Int(6))};
}
}  // namespace

SqliteStore::SqliteStore(const std::string& path, int busyTimeoutMs, int keptVersions)
    : db(path, busyTimeoutMs), keptVersions(keptVersions) {
    auto conn = db.Acquire();
    conn->Exec(schema);
}

AccountRow SqliteStore::CreateAccount(const std::string& username, const std::string& passwordHash,
                                      const RecordMaker& makeRecords) {
    auto conn = db.Acquire();
    Transaction tx(*conn, true);
    Statement counter(conn->get(), "UPDATE master SET last_id = last_id + 1 WHERE id = 1 RETURNING last_id");
    if (!counter.Step()) throw ServiceError(ErrorCode::InternalServerError, "player-id counter missing");
    int64_t id = counter.Int(0);
    counter.Run();
    if (id > std::numeric_limits<int32_t>::max()) throw ServiceError(ErrorCode::InternalServerError, "player ids used up");
    int userid = static_cast<int>(id);
    try {
        Statement user(conn->get(), "INSERT INTO users(userid, username, pw_hash, created_at) VALUES(?1, ?2, ?3, ?4)");
        user.Bind(1, id).Bind(2, username).Bind(3, passwordHash).Bind(4, Now()).Run();
    } catch (const ServiceError& e) {
        if (e.code == ErrorCode::DuplicateValue) throw ServiceError(ErrorCode::UsernameTaken, "user name is taken");
        throw;
    }
    for (auto& [name, fields] : makeRecords(userid)) {
        Statement rec(conn->get(), "INSERT INTO records(userid, name, version) VALUES(?1, ?2, 1)");
        rec.Bind(1, id).Bind(2, name).Run();
        for (auto& [field, value] : fields) WriteField(*conn, userid, name, field, value);
        KeepVersion(*conn, userid, name, 1, fields, keptVersions);
    }
    tx.Commit();
    return AccountRow{userid, username, passwordHash};
}

std::optional<AccountRow> SqliteStore::FindAccount(const std::string& username) {
    auto conn = db.Acquire();
    Statement st(conn->get(), "SELECT userid, username, pw_hash FROM users WHERE username = ?1");
    st.Bind(1, username);
    return ReadAccount(st);
}

std::optional<AccountRow> SqliteStore::FindAccountById(int userid) {
    auto conn = db.Acquire();
    Statement st(conn->get(), "SELECT userid, username, pw_hash FROM users WHERE userid = ?1");
    st.Bind(1, int64_t(userid));
    return ReadAccount(st);
}

int64_t SqliteStore::LastUserId() {
    auto conn = db.Acquire();
    Statement st(conn->get(), "SELECT last_id FROM master WHERE id = 1");
    return st.Step() ? st.Int(0) : 0;
}

void SqliteStore::AddSession(const std::string& tokenHash, int userid, int64_t expiresAt) {
    auto conn = db.Acquire();
    Transaction tx(*conn, true);
    Statement st(conn->get(), "INSERT INTO sessions(token_hash, userid, created_at, expires_at) VALUES(?1, ?2, ?3, ?4)");
    st.Bind(1, tokenHash).Bind(2, int64_t(userid)).Bind(3, Now()).Bind(4, expiresAt).Run();
    Statement prune(conn->get(), "DELETE FROM sessions WHERE expires_at < ?1");
    prune.Bind(1, Now()).Run();
    tx.Commit();
}

std::optional<int> SqliteStore::SessionUser(const std::string& tokenHash, int64_t now) {
    auto conn = db.Acquire();
    Statement st(conn->get(), "SELECT userid FROM sessions WHERE token_hash = ?1 AND revoked = 0 AND expires_at > ?2");
    st.Bind(1, tokenHash).Bind(2, now);
    if (!st.Step()) return std::nullopt;
    return static_cast<int>(st.Int(0));
}

void SqliteStore::RevokeSession(const std::string& tokenHash) {
    auto conn = db.Acquire();
    Transaction tx(*conn, true);
    Statement st(conn->get(), "UPDATE sessions SET revoked = 1 WHERE token_hash = ?1");
    st.Bind(1, tokenHash).Run();
    tx.Commit();
}

std::optional<Record> SqliteStore::ReadRecord(int userid, const std::string& name) {
    auto conn = db.Acquire();
    Transaction tx(*conn, false);
    auto version = RecordVersionOf(*conn, userid, name);
    if (!version) return std::nullopt;
    return Record{ReadFields(*conn, userid, name), *version};
}

Record SqliteStore::SaveRecord(int userid, const std::string& name, const Fields& sets,
                               const std::map<std::string, int64_t>& increments, size_t maxFields) {
    auto conn = db.Acquire();
    Transaction tx(*conn, true);
    auto version = RecordVersionOf(*conn, userid, name);
    if (!version) throw ServiceError(ErrorCode::ObjectNotFound, "no such record");
    Fields fields = ReadFields(*conn, userid, name);
    Fields changed;
    for (auto& [field, value] : sets) {
        auto it = fields.find(field);
        if (it != fields.end() && it->second.type != value.type)
            throw ServiceError(ErrorCode::IncorrectType, "field " + field + " has another type");
        changed[field] = value;
    }
    for (auto& [field, by] : increments) {
        FieldValue v = FieldValue::Int(0);
        if (auto c = changed.find(field); c != changed.end()) v = c->second;
        else if (auto f = fields.find(field); f != fields.end()) v = f->second;
        if (v.type != FieldValue::Type::Int) throw ServiceError(ErrorCode::IncorrectType, "field " + field + " is not an integer");
        int64_t next = v.i + by;
        if (next < std::numeric_limits<int32_t>::min() || next > std::numeric_limits<int32_t>::max())
            throw ServiceError(ErrorCode::ValidationError, "increment out of range");
        changed[field] = FieldValue::Int(next);
    }
    for (auto& [field, value] : changed) fields[field] = value;
    if (fields.size() > maxFields) throw ServiceError(ErrorCode::ObjectTooLarge, "too many fields");
    for (auto& [field, value] : changed) WriteField(*conn, userid, name, field, value);
    KeepVersion(*conn, userid, name, *version + 1, fields, keptVersions);
    tx.Commit();
    return Record{std::move(fields), *version + 1};
}

std::vector<RecordVersion> SqliteStore::RecordVersions(int userid, const std::string& name) {
    auto conn = db.Acquire();
    Statement st(conn->get(),
                 "SELECT version, saved_at, fields FROM record_versions WHERE userid = ?1 AND record = ?2 "
                 "ORDER BY version DESC");
    st.Bind(1, int64_t(userid)).Bind(2, name);
    std::vector<RecordVersion> versions;
    while (st.Step()) versions.push_back({st.Int(0), st.Int(1), FieldsFromJson(nlohmann::json::parse(st.Text(2)))});
    return versions;
}

Record SqliteStore::RestoreRecord(int userid, const std::string& name, int64_t version) {
    auto conn = db.Acquire();
    Transaction tx(*conn, true);
    auto current = RecordVersionOf(*conn, userid, name);
    if (!current) throw ServiceError(ErrorCode::ObjectNotFound, "no such record");
    Statement st(conn->get(), "SELECT fields FROM record_versions WHERE userid = ?1 AND record = ?2 AND version = ?3");
    st.Bind(1, int64_t(userid)).Bind(2, name).Bind(3, version);
    if (!st.Step()) throw ServiceError(ErrorCode::ObjectNotFound, "version " + std::to_string(version) + " is not kept");
    Fields fields = FieldsFromJson(nlohmann::json::parse(st.Text(0)));
    Statement clear(conn->get(), "DELETE FROM fields WHERE userid = ?1 AND record = ?2");
    clear.Bind(1, int64_t(userid)).Bind(2, name).Run();
    for (auto& [field, value] : fields) WriteField(*conn, userid, name, field, value);
    KeepVersion(*conn, userid, name, *current + 1, fields, keptVersions);
    tx.Commit();
    return Record{std::move(fields), *current + 1};
}

std::vector<std::pair<int, Fields>> SqliteStore::QueryRecords(const std::string& name, const RecordQuery& query) {
    auto conn = db.Acquire();
    Transaction tx(*conn, false);
    std::string sql = "SELECT r.userid FROM records r" + WhereSql(query.where);
    int orderIndex = int(2 + 2 * query.where.size());
    if (query.orderDescending)
        sql += " ORDER BY (SELECT COALESCE(f.ival, f.fval) FROM fields f WHERE f.userid = r.userid AND "
               "f.record = r.name AND f.field = ?" + std::to_string(orderIndex) + ") DESC, r.userid";
    else
        sql += " ORDER BY r.userid";
    sql += " LIMIT ?" + std::to_string(orderIndex + 1);
    Statement st(conn->get(), sql);
    BindWhere(st, name, query.where);
    if (query.orderDescending) st.Bind(orderIndex, *query.orderDescending);
    st.Bind(orderIndex + 1, int64_t(query.limit));
    std::vector<std::pair<int, Fields>> results;
    while (st.Step()) results.emplace_back(static_cast<int>(st.Int(0)), Fields{});
    for (auto& [userid, fields] : results) fields = ReadFields(*conn, userid, name);
    return results;
}

int64_t SqliteStore::CountRecords(const std::string& name, const std::vector<Condition>& where) {
    auto conn = db.Acquire();
    Statement st(conn->get(), "SELECT COUNT(*) FROM records r" + WhereSql(where));
    BindWhere(st, name, where);
    return st.Step() ? st.Int(0) : 0;
}

int64_t SqliteStore::AddLetter(const Letter& letter, const std::string& sentBy) {
    auto conn = db.Acquire();
    Transaction tx(*conn, true);
    Statement st(conn->get(),
                 "INSERT INTO mail(userid, title, message, mailType, typeNumber, typeAmount, created_at) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.Bind(1, int64_t(letter.userid)).Bind(2, letter.title).Bind(3, letter.message).Bind(4, int64_t(letter.mailType));
    st.Bind(5, int64_t(letter.typeNumber)).Bind(6, int64_t(letter.typeAmount)).Bind(7, Now()).Run();
    int64_t id = conn->LastInsertId();
    Statement audit(conn->get(),
                    "INSERT INTO mail_audit(at, sent_by, mail_id, userid, title, message, mailType, typeNumber, "
                    "typeAmount) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    audit.Bind(1, Now()).Bind(2, sentBy).Bind(3, id).Bind(4, int64_t(letter.userid)).Bind(5, letter.title);
    audit.Bind(6, letter.message).Bind(7, int64_t(letter.mailType)).Bind(8, int64_t(letter.typeNumber));
    audit.Bind(9, int64_t(letter.typeAmount)).Run();
    tx.Commit();
    return id;
}

std::vector<Letter> SqliteStore::Letters(int userid, int limit) {
    auto conn = db.Acquire();
    Statement st(conn->get(),
                 "SELECT id, userid, title, message, mailType, typeNumber, typeAmount FROM mail WHERE userid = ?1 "
                 "ORDER BY id LIMIT ?2");
    st.Bind(1, int64_t(userid)).Bind(2, int64_t(limit));
    std::vector<Letter> letters;
    while (st.Step()) letters.push_back(ReadLetter(st));
    return letters;
}

std::optional<Letter> SqliteStore::FindLetter(int64_t id) {
    auto conn = db.Acquire();
    Statement st(conn->get(),
                 "SELECT id, userid, title, message, mailType, typeNumber, typeAmount FROM mail WHERE id = ?1");
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    return ReadLetter(st);
}

bool SqliteStore::DeleteLetter(int userid, int64_t id) {
    auto conn = db.Acquire();
    Transaction tx(*conn, true);
    Statement st(conn->get(), "DELETE FROM mail WHERE id = ?1 AND userid = ?2");
    st.Bind(1, id).Bind(2, int64_t(userid)).Run();
    bool removed = conn->Changes() > 0;
    tx.Commit();
    return removed;
}
