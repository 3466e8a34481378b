#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;
struct PgSession;

// A parameter of a statement, in PostgreSQL's text form; none is NULL.
using PgParam = std::optional<std::string>;
PgParam PgInt(int64_t v);
PgParam PgFloat(double v);

// One statement with its parameters, for a pipeline.
struct PgStatement {
    std::string sql;
    std::vector<PgParam> params;
};

// The rows of one statement.
class PgResult {
public:
    explicit PgResult(pg_result* result) : result(result, Free) {}
    int Rows() const;
    bool IsNull(int row, int column) const;
    std::string Text(int row, int column) const;
    int64_t Int(int row, int column) const;
    double Float(int row, int column) const;
    pg_result* get() const { return result.get(); }

private:
    static void Free(pg_result* r);
    std::unique_ptr<pg_result, void (*)(pg_result*)> result;
};

// A pool of connections to one PostgreSQL database, with statements that take bound parameters only.
class PgDb {
public:
    // Opens `connections` at once (a serving store opens one per store thread, so that no request waits for a
    // new one); throws std::runtime_error, naming the server (never the password), when they cannot be opened.
    explicit PgDb(std::string uri, int connections = 1);
    ~PgDb();

    // A connection lent for the length of one operation.
    class Connection {
    public:
        Connection(PgDb& owner, std::unique_ptr<PgSession> session);
        ~Connection();
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        // Throws ServiceError: DuplicateValue on a unique key, InternalServerError on anything else.
        PgResult Exec(const std::string& sql, const std::vector<PgParam>& params = {});
        // The statements sent together and answered together, in one round trip; throws as Exec does for the
        // first that failed (those after it do not run).
        std::vector<PgResult> Pipeline(const std::vector<PgStatement>& statements);

    private:
        // The name the connection prepared the text under, prepared now when it was not yet; nullptr when the
        // connection holds as many as it keeps, and the text is sent unprepared.
        const char* PreparedName(const std::string& sql);
        PgDb& owner;
        std::unique_ptr<PgSession> session;
        pg_conn* conn;
    };
    std::unique_ptr<Connection> Acquire();
    // Runs the work in one transaction, committed (durably) when it returns, rolled back when it throws; tried
    // again when it lost a deadlock to another transaction.
    void Transact(const std::function<void(Connection&)>& work);

private:
    std::unique_ptr<PgSession> Open();
    void OpenIdle(int count);
    std::string uri;
    std::mutex mutex;
    std::vector<std::unique_ptr<PgSession>> idle;
};
