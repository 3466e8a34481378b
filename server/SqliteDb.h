#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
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

    bool IsNull(int column) const;
    int64_t Int(int column) const;
    double Float(int column) const;
    std::string Text(int column) const;

private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

// A pool of connections to one SQLite file in WAL mode with synchronous FULL and a busy timeout.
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
    // Writers of this process take turns here rather than in SQLite's busy wait, which sleeps up to 100 ms
    // a try; the busy timeout still covers other processes (the operator's commands).
    std::mutex& writeTurn() { return writers; }

private:
    sqlite3* Open();
    std::string path;
    int busyTimeoutMs;
    std::mutex mutex;
    std::mutex writers;
    std::vector<sqlite3*> idle;
};

// A transaction: BEGIN IMMEDIATE for writes, BEGIN for reads; rolled back unless committed.
class Transaction {
public:
    Transaction(SqliteDb::Connection& conn, bool write);
    ~Transaction();
    void Commit();

private:
    std::unique_lock<std::mutex> turn;
    SqliteDb::Connection& conn;
    bool done = false;
};
