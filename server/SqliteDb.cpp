#include "SqliteDb.h"

#include <sqlite3.h>

#include "ServiceError.h"

namespace {
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    int code = sqlite3_errcode(db);
    std::string message = what + ": " + sqlite3_errmsg(db);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) message = "storage busy: " + message;
    throw ServiceError(ErrorCode::InternalServerError, message);
}
}  // namespace

Statement::Statement(sqlite3* db, const std::string& sql) : db(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) Fail(db, "prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt); }

Statement& Statement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    sqlite3_bind_double(stmt, index, value);
    return *this;
}

Statement& Statement::Bind(int index, const std::string& value) {
    sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(stmt, index);
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    if (rc == SQLITE_CONSTRAINT) throw ServiceError(ErrorCode::DuplicateValue, "already exists");
    Fail(db, "step");
}

void Statement::Run() {
    while (Step()) {}
}

void Statement::Reset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }
int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt, column); }
double Statement::Float(int column) const { return sqlite3_column_double(stmt, column); }

std::string Statement::Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

SqliteDb::SqliteDb(std::string path, int busyTimeoutMs) : path(std::move(path)), busyTimeoutMs(busyTimeoutMs) {
    sqlite3* db = Open();
    Connection conn(*this, db);
    conn.Exec("PRAGMA journal_mode=WAL");
    writer = std::thread([this] { CommitGroups(); });
}

SqliteDb::~SqliteDb() {
    {
        std::lock_guard lock(queueMutex);
        stopping = true;
    }
    queued.notify_all();
    writer.join();
    for (sqlite3* db : idle) sqlite3_close_v2(db);
}

void SqliteDb::Write(const std::function<void(Connection&)>& work) {
    Pending mine{&work, nullptr, false};
    {
        std::unique_lock lock(queueMutex);
        pending.push_back(&mine);
        queued.notify_one();
        committed.wait(lock, [&] { return mine.done; });
    }
    if (mine.error) std::rethrow_exception(mine.error);
}

void SqliteDb::CommitGroups() {
    auto conn = Acquire();
    for (;;) {
        std::vector<Pending*> group;
        {
            std::unique_lock lock(queueMutex);
            queued.wait(lock, [&] { return stopping || !pending.empty(); });
            if (pending.empty()) return;
            // A bounded group, so that the first of a long queue is not kept waiting for the last.
            while (!pending.empty() && group.size() < 256) {
                group.push_back(pending.front());
                pending.pop_front();
            }
        }
        CommitGroup(*conn, group);
        {
            std::lock_guard lock(queueMutex);
            for (Pending* p : group) p->done = true;
        }
        committed.notify_all();
    }
}

void SqliteDb::CommitGroup(Connection& conn, const std::vector<Pending*>& group) {
    try {
        conn.Exec("BEGIN IMMEDIATE");
        for (Pending* p : group) {
            conn.Exec("SAVEPOINT one");
            try {
                (*p->work)(conn);
            } catch (...) {
                p->error = std::current_exception();
                conn.Exec("ROLLBACK TO one");
            }
            conn.Exec("RELEASE one");
        }
        conn.Exec("COMMIT");
    } catch (...) {
        // Nothing of the group is durable: every write of it fails, none is acknowledged.
        sqlite3_exec(conn.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        for (Pending* p : group)
            if (!p->error) p->error = std::current_exception();
    }
}

sqlite3* SqliteDb::Open() {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw ServiceError(ErrorCode::InternalServerError, "cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    return db;
}

std::unique_ptr<SqliteDb::Connection> SqliteDb::Acquire() {
    {
        std::lock_guard lock(mutex);
        if (!idle.empty()) {
            sqlite3* db = idle.back();
            idle.pop_back();
            return std::make_unique<Connection>(*this, db);
        }
    }
    return std::make_unique<Connection>(*this, Open());
}

SqliteDb::Connection::~Connection() {
    std::lock_guard lock(owner.mutex);
    owner.idle.push_back(db);
}

void SqliteDb::Connection::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw ServiceError(ErrorCode::InternalServerError, "storage: " + message);
    }
}

int64_t SqliteDb::Connection::LastInsertId() const { return sqlite3_last_insert_rowid(db); }
int SqliteDb::Connection::Changes() const { return sqlite3_changes(db); }

ReadTransaction::ReadTransaction(SqliteDb::Connection& conn) : conn(conn) { conn.Exec("BEGIN"); }

ReadTransaction::~ReadTransaction() { sqlite3_exec(conn.get(), "ROLLBACK", nullptr, nullptr, nullptr); }
