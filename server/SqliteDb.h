#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement with bound parameters only; reset when it goes.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, const std::string& value);
    Statement& BindNull(int index);
    // Steps once: true while a row is there.
    bool Step();
    // Runs to the end.
    void Run();
    // Makes the statement ready to run again with new bindings.
    void Reset();

    bool IsNull(int column) const;
    int64_t Int(int column) const;
    double Float(int column) const;
    std::string Text(int column) const;

private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

// A pool of connections to one SQLite file in WAL mode with synchronous FULL and a busy timeout, and one writer
// that commits the writes of many threads together.
class SqliteDb {
public:
    SqliteDb(std::string path, int busyTimeoutMs);
    ~SqliteDb();

    // A connection lent for the length of one operation.
    class Connection {
    public:
        Connection(SqliteDb& owner, sqlite3* db) : owner(owner), db(db) {}
        ~Connection();
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        sqlite3* get() const { return db; }
        SqliteDb& pool() const { return owner; }
        void Exec(const std::string& sql);
        int64_t LastInsertId() const;
        int Changes() const;

    private:
        SqliteDb& owner;
        sqlite3* db;
    };
    std::unique_ptr<Connection> Acquire();

    // Runs the work in the transaction of the next group commit and returns once that commit is durable, or
    // throws what the work threw. Writes that arrive together share one commit (one sync of the log), each in a
    // savepoint of its own, so a refused one leaves the others whole. The busy timeout covers other processes
    // (the operator's commands).
    void Write(const std::function<void(Connection&)>& work);

private:
    struct Pending {
        const std::function<void(Connection&)>* work;
        std::exception_ptr error;
        bool done = false;
    };
    sqlite3* Open();
    void CommitGroups();
    void CommitGroup(Connection& conn, const std::vector<Pending*>& group);

    std::string path;
    int busyTimeoutMs;
    std::mutex mutex;
    std::vector<sqlite3*> idle;

    std::mutex queueMutex;
    std::condition_variable queued, committed;
    std::deque<Pending*> pending;
    bool stopping = false;
    std::thread writer;
};

// A read transaction (one snapshot of the file), ended when it goes.
class ReadTransaction {
public:
    explicit ReadTransaction(SqliteDb::Connection& conn);
    ~ReadTransaction();

private:
    SqliteDb::Connection& conn;
};
