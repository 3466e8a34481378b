#include "SqliteDb.h"

#include <sqlite3.h>

#include <chrono>

#include "ServiceError.h"

namespace {
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    int code = sqlite3_errcode(db);
    std::string message = what + ": " + sqlite3_errmsg(db);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) message = "storage busy: " + message;
    throw ServiceError(ErrorCode::InternalServerError, message);
}
}  // namespace

Statement::Statement(SqliteConnection& conn, const std::string& sql) : shelf(conn.Shelf(sql)), db(conn.get()) {
    if (shelf.empty()) {
        stmt = conn.Prepare(sql);
    } else {
        stmt = shelf.back();
        shelf.pop_back();
    }
}

Statement::~Statement() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    shelf.push_back(stmt);
}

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

struct SqliteDb::Handle {
    sqlite3* db = nullptr;
    // The prepared statements of each SQL not in use; a shelf stays where it is while others are added.
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> shelves;
    ~Handle() {
        for (auto& [sql, shelf] : shelves)
            for (sqlite3_stmt* stmt : shelf) sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
    }
};

SqliteDb::SqliteDb(std::string path, int busyTimeoutMs) : path(std::move(path)), busyTimeoutMs(busyTimeoutMs) {
    Connection conn(*this, Open());
    conn.Exec("PRAGMA journal_mode=WAL");
    // The writer's and the checkpointer's connections are opened here, so that a file that cannot be opened
    // fails the caller instead of ending the process from a thread.
    auto writing = std::make_unique<Connection>(*this, Open());
    auto checkpointing = std::make_unique<Connection>(*this, Open());
    writer = std::thread([this, c = std::move(writing)]() mutable {
        CommitGroups(std::move(c));
        std::lock_guard lock(committedMutex);
        writerDone = true;
        committedReady.notify_one();
    });
    teller = std::thread([this] { TellCommitted(); });
    checkpointer = std::thread([this, c = std::move(checkpointing)]() mutable { Checkpoints(std::move(c)); });
}

SqliteDb::~SqliteDb() {
    {
        std::lock_guard lock(queueMutex);
        stopping = true;
    }
    queued.notify_all();
    stopped.notify_all();
    writer.join();
    teller.join();
    checkpointer.join();
    for (Handle* h : idle) delete h;
}

void SqliteDb::Write(std::function<void(Connection&)> work, Committed committed) {
    std::lock_guard lock(queueMutex);
    pending.push_back({std::move(work), std::move(committed), nullptr});
    queued.notify_one();
}

void SqliteDb::Write(const std::function<void(Connection&)>& work) {
    // Shared with the writer's call, which may still be finishing when this returns.
    auto durable = std::make_shared<std::promise<void>>();
    auto done = durable->get_future();
    Write(work, [durable](std::exception_ptr error) { error ? durable->set_exception(error) : durable->set_value(); });
    done.get();
}

void SqliteDb::CommitGroups(std::unique_ptr<Connection> conn) {
    // SQLite's own checkpoint stays on: run right after a commit, it lets the next group start the log over, so
    // the log stays a few megabytes however long saves keep coming. A log that grew behind a long read is cut
    // back when it starts over.
    conn->Exec("PRAGMA journal_size_limit=4194304; PRAGMA cache_size=-16384");
    for (;;) {
        std::vector<Pending> group;
        {
            std::unique_lock lock(queueMutex);
            queued.wait(lock, [&] { return stopping || !pending.empty(); });
            if (pending.empty()) return;
            // A bounded group, so that the first of a long queue is not kept waiting for the last.
            while (!pending.empty() && group.size() < 1024) {
                group.push_back(std::move(pending.front()));
                pending.pop_front();
            }
        }
        CommitGroup(*conn, group);
        std::lock_guard lock(committedMutex);
        committedGroups.push_back(std::move(group));
        committedReady.notify_one();
    }
}

void SqliteDb::TellCommitted() {
    for (;;) {
        std::vector<Pending> group;
        {
            std::unique_lock lock(committedMutex);
            committedReady.wait(lock, [&] { return writerDone || !committedGroups.empty(); });
            if (committedGroups.empty()) return;
            group = std::move(committedGroups.front());
            committedGroups.pop_front();
        }
        for (Pending& p : group) p.committed(p.error);
    }
}

void SqliteDb::Checkpoints(std::unique_ptr<Connection> conn) {
    std::unique_lock lock(queueMutex);
    while (!stopped.wait_for(lock, std::chrono::milliseconds(200), [&] { return stopping; })) {
        lock.unlock();
        // Passive: it copies what no reader still needs and never makes the writer wait; the writer's own
        // checkpoint then has little left to copy.
        sqlite3_wal_checkpoint_v2(conn->get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

void SqliteDb::CommitGroup(Connection& conn, std::vector<Pending>& group) {
    try {
        Statement(conn, "BEGIN IMMEDIATE").Run();
        for (Pending& p : group) {
            Statement(conn, "SAVEPOINT one").Run();
            try {
                p.work(conn);
            } catch (...) {
                p.error = std::current_exception();
                Statement(conn, "ROLLBACK TO one").Run();
            }
            Statement(conn, "RELEASE one").Run();
        }
        Statement(conn, "COMMIT").Run();
    } catch (...) {
        // Nothing of the group is durable: every write of it fails, none is acknowledged.
        sqlite3_exec(conn.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        for (Pending& p : group)
            if (!p.error) p.error = std::current_exception();
    }
}

SqliteDb::Handle* SqliteDb::Open() {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw ServiceError(ErrorCode::InternalServerError, "cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // A small page cache each: there is one connection per busy store thread, and they must fit a small machine
    // together (the writer takes a larger one).
    sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-512", nullptr, nullptr, nullptr);
    auto* handle = new Handle;
    handle->db = db;
    return handle;
}

std::unique_ptr<SqliteDb::Connection> SqliteDb::Acquire() {
    {
        std::lock_guard lock(mutex);
        if (!idle.empty()) {
            Handle* handle = idle.back();
            idle.pop_back();
            return std::make_unique<Connection>(*this, handle);
        }
    }
    return std::make_unique<Connection>(*this, Open());
}

SqliteConnection::~SqliteConnection() {
    std::lock_guard lock(owner.mutex);
    owner.idle.push_back(handle);
}

sqlite3* SqliteConnection::get() const { return handle->db; }

std::vector<sqlite3_stmt*>& SqliteConnection::Shelf(const std::string& sql) { return handle->shelves[sql]; }

sqlite3_stmt* SqliteConnection::Prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(handle->db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        Fail(handle->db, "prepare");
    return stmt;
}

void SqliteConnection::Exec(const std::string& sql) {
    sqlite3* db = handle->db;
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw ServiceError(ErrorCode::InternalServerError, "storage: " + message);
    }
}

int64_t SqliteConnection::LastInsertId() const { return sqlite3_last_insert_rowid(handle->db); }
int SqliteConnection::Changes() const { return sqlite3_changes(handle->db); }

ReadTransaction::ReadTransaction(SqliteDb::Connection& conn) : conn(conn) { conn.Exec("BEGIN"); }

ReadTransaction::~ReadTransaction() { sqlite3_exec(conn.get(), "ROLLBACK", nullptr, nullptr, nullptr); }
