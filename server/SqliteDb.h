#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class SqliteConnection;

// One prepared statement with bound parameters only; reset when it goes, and kept by its connection for the next
// use of the same SQL (one look-up of the SQL per use).
class Statement {
public:
    Statement(SqliteConnection& conn, const std::string& sql);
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
    std::vector<sqlite3_stmt*>& shelf;
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

// A pool of connections to one SQLite file in WAL mode with synchronous FULL and a busy timeout, and one writer
// that commits the writes of many threads together.
class SqliteDb {
public:
    SqliteDb(std::string path, int busyTimeoutMs);
    ~SqliteDb();

    using Connection = SqliteConnection;
    // A connection lent for the length of one operation.
    std::unique_ptr<Connection> Acquire();

    // What a write is told once its group's commit is over: nothing when it is durable, else what refused it.
    using Committed = std::function<void(std::exception_ptr)>;

    // Queues the work for the transaction of the next group commit and returns at once; `committed` runs on the
    // store's own thread once that commit is durable (or has failed), so no thread waits for it. Writes that arrive together
    // share one commit (one sync of the log), each in a savepoint of its own, so a refused one leaves the others
    // whole. The busy timeout covers other processes (the operator's commands). `committed` must not throw.
    void Write(std::function<void(Connection&)> work, Committed committed);
    // The same, returning once the commit is durable, or throwing what the work threw.
    void Write(const std::function<void(Connection&)>& work);

private:
    struct Pending {
        std::function<void(Connection&)> work;
        Committed committed;
        std::exception_ptr error;
    };
    friend class SqliteConnection;
    struct Handle;
    Handle* Open();
    void CommitGroups(std::unique_ptr<Connection> conn);
    void Checkpoints(std::unique_ptr<Connection> conn);
    void TellCommitted();
    void CommitGroup(Connection& conn, std::vector<Pending>& group);

    std::string path;
    int busyTimeoutMs;
    std::mutex mutex;
    std::vector<Handle*> idle;

    std::mutex queueMutex;
    std::condition_variable queued, stopped;
    std::deque<Pending> pending;
    bool stopping = false;
    // Groups whose commit is over, told by a thread of their own, so that the writer starts the next group at once.
    std::mutex committedMutex;
    std::condition_variable committedReady;
    std::deque<std::vector<Pending>> committedGroups;
    bool writerDone = false;
    std::thread writer, checkpointer, teller;
};

// A connection of the pool with its prepared statements, lent to one operation at a time.
class SqliteConnection {
public:
    SqliteConnection(SqliteDb& owner, SqliteDb::Handle* handle) : owner(owner), handle(handle) {}
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    sqlite3* get() const;
    void Exec(const std::string& sql);
    int64_t LastInsertId() const;
    int Changes() const;
    // The kept statements of the SQL that are free: a statement takes one, or prepares one, and puts it back.
    std::vector<sqlite3_stmt*>& Shelf(const std::string& sql);
    sqlite3_stmt* Prepare(const std::string& sql);

private:
    SqliteDb& owner;
    SqliteDb::Handle* handle;
};

// A read transaction (one snapshot of the file), ended when it goes.
class ReadTransaction {
public:
    explicit ReadTransaction(SqliteDb::Connection& conn);
    ~ReadTransaction();

private:
    SqliteDb::Connection& conn;
};
