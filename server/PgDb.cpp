#include "PgDb.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "ServiceError.h"

namespace {
// Retried transactions end in this error: they met another transaction and lost.
struct Conflict : ServiceError {
    using ServiceError::ServiceError;
};
}  // namespace

// An open connection with the statements it has prepared: each text once, the first time it is sent, so that the
// server parses and plans it once per connection. They go with it when it is closed.
struct PgSession {
    explicit PgSession(pg_conn* conn) : conn(conn) {}
    ~PgSession() { PQfinish(conn); }
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;
    pg_conn* conn;
    std::unordered_map<std::string, std::string> prepared;  // by text, its name
    // Never given twice: a name whose statement may exist on the server though it is not known here (its answer
    // was lost with the pipeline it was sent in) is never asked for again.
    uint64_t nextName = 1;
};

namespace {
// Past this many a connection sends the texts it has not prepared unprepared, so that queries built in many shapes
// cannot grow its server process without bound.
constexpr size_t maxPrepared = 256;
}  // namespace

PgParam PgInt(int64_t v) { return std::to_string(v); }

PgParam PgFloat(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return std::string(text);
}

void PgResult::Free(pg_result* r) { PQclear(r); }
int PgResult::Rows() const { return PQntuples(result.get()); }
bool PgResult::IsNull(int row, int column) const { return PQgetisnull(result.get(), row, column); }
std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(result.get(), row, column), PQgetlength(result.get(), row, column));
}
int64_t PgResult::Int(int row, int column) const {
    return IsNull(row, column) ? 0 : std::strtoll(PQgetvalue(result.get(), row, column), nullptr, 10);
}
double PgResult::Float(int row, int column) const {
    return IsNull(row, column) ? 0.0 : std::strtod(PQgetvalue(result.get(), row, column), nullptr);
}

PgDb::PgDb(std::string uri, int connections) : uri(std::move(uri)) {
    try {
        OpenIdle(connections);
    } catch (const ServiceError& e) {
        throw std::runtime_error(std::string(e.what()) + " (the store opens " + std::to_string(connections) +
                                 " at its start, one for each store thread: see --threads)");
    }
}

// Several at a time: the server authenticates each in a process of its own, so together they take little longer
// than one.
void PgDb::OpenIdle(int count) {
    constexpr int openers = 16;
    std::atomic<int> next = 0;
    std::exception_ptr failure;
    std::vector<std::thread> threads;
    for (int t = 0; t < std::min(count, openers); ++t)
        threads.emplace_back([&] {
            for (int k = next++; k < count; k = next++) {
                try {
                    auto session = Open();
                    std::lock_guard lock(mutex);
                    idle.push_back(std::move(session));
                } catch (...) {
                    std::lock_guard lock(mutex);
                    if (!failure) failure = std::current_exception();
                    next = count;
                }
            }
        });
    for (auto& t : threads) t.join();
    if (!failure) return;
    idle.clear();
    std::rethrow_exception(failure);
}

PgDb::~PgDb() = default;

std::unique_ptr<PgSession> PgDb::Open() {
    pg_conn* conn = PQconnectdb(uri.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message of libpq names the host and the cause, never the password.
        std::string message = PQerrorMessage(conn);
        while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
        PQfinish(conn);
        throw ServiceError(ErrorCode::InternalServerError, "cannot connect to PostgreSQL: " + message);
    }
    PQclear(PQexec(conn, "SET client_min_messages = warning"));
    return std::make_unique<PgSession>(conn);
}

std::unique_ptr<PgDb::Connection> PgDb::Acquire() {
    {
        std::lock_guard lock(mutex);
        while (!idle.empty()) {
            auto session = std::move(idle.back());
            idle.pop_back();
            // One that broke is closed, and the statements it prepared with it.
            if (PQstatus(session->conn) == CONNECTION_OK) return std::make_unique<Connection>(*this, std::move(session));
        }
    }
    return std::make_unique<Connection>(*this, Open());
}

PgDb::Connection::Connection(PgDb& owner, std::unique_ptr<PgSession> session)
    : owner(owner), session(std::move(session)), conn(this->session->conn) {}

PgDb::Connection::~Connection() {
    // A connection left inside a transaction (its work threw) is rolled back before another operation gets it.
    if (PQtransactionStatus(conn) != PQTRANS_IDLE) PQclear(PQexec(conn, "ROLLBACK"));
    std::lock_guard lock(owner.mutex);
    owner.idle.push_back(std::move(session));
}

namespace {
std::vector<const char*> Values(const std::vector<PgParam>& params) {
    std::vector<const char*> values;
    for (const PgParam& p : params) values.push_back(p ? p->c_str() : nullptr);
    return values;
}

bool Succeeded(pg_result* raw) {
    ExecStatusType status = PQresultStatus(raw);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Throws the ServiceError of a statement that failed.
[[noreturn]] void Fail(pg_result* raw) {
    const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
    std::string code = state ? state : "";
    std::string message = PQresultErrorMessage(raw);
    if (code == "23505") throw ServiceError(ErrorCode::DuplicateValue, "already exists");
    if (code == "40001" || code == "40P01") throw Conflict(ErrorCode::InternalServerError, "storage busy: " + message);
    throw ServiceError(ErrorCode::InternalServerError, "storage: " + message);
}
}  // namespace

const char* PgDb::Connection::PreparedName(const std::string& sql) {
    if (auto known = session->prepared.find(sql); known != session->prepared.end()) return known->second.c_str();
    if (session->prepared.size() >= maxPrepared) return nullptr;
    std::string name = "lumino_" + std::to_string(session->nextName++);
    PgResult made(PQprepare(conn, name.c_str(), sql.c_str(), 0, nullptr));
    if (!Succeeded(made.get())) Fail(made.get());
    return session->prepared.emplace(sql, std::move(name)).first->second.c_str();
}

PgResult PgDb::Connection::Exec(const std::string& sql, const std::vector<PgParam>& params) {
    auto values = Values(params);
    const char* name = PreparedName(sql);
    PgResult result(name ? PQexecPrepared(conn, name, int(values.size()), values.data(), nullptr, nullptr, 0)
                         : PQexecParams(conn, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
    if (!Succeeded(result.get())) Fail(result.get());
    return result;
}

std::vector<PgResult> PgDb::Connection::Pipeline(const std::vector<PgStatement>& statements) {
    auto broken = [&] {
        return ServiceError(ErrorCode::InternalServerError, std::string("storage: ") + PQerrorMessage(conn));
    };
    if (!PQenterPipelineMode(conn)) throw broken();
    // The texts the connection has not prepared are prepared in the same pipeline, just before their first use; a
    // preparation is known only once it is answered.
    std::unordered_map<std::string, std::string> preparing;
    std::vector<const std::string*> sent;  // for each answer to come, the text it prepares, or nullptr
    for (const PgStatement& s : statements) {
        const char* name = nullptr;
        if (auto known = session->prepared.find(s.sql); known != session->prepared.end())
            name = known->second.c_str();
        else if (auto pending = preparing.find(s.sql); pending != preparing.end())
            name = pending->second.c_str();
        else if (session->prepared.size() + preparing.size() < maxPrepared) {
            auto added = preparing.emplace(s.sql, "lumino_" + std::to_string(session->nextName++)).first;
            name = added->second.c_str();
            if (!PQsendPrepare(conn, name, s.sql.c_str(), 0, nullptr)) throw broken();
            sent.push_back(&added->first);
        }
        auto values = Values(s.params);
        if (!(name ? PQsendQueryPrepared(conn, name, int(values.size()), values.data(), nullptr, nullptr, 0)
                   : PQsendQueryParams(conn, s.sql.c_str(), int(values.size()), nullptr, values.data(), nullptr,
                                       nullptr, 0)))
            throw broken();
        sent.push_back(nullptr);
    }
    if (!PQpipelineSync(conn)) throw broken();
    // Every answer is read up to the pipeline's end, so the connection is ready for the next operation.
    std::vector<PgResult> results;
    std::optional<PgResult> failed;  // the first that failed, statement or preparation
    for (const std::string* prepares : sent) {
        PgResult answer(PQgetResult(conn));
        PQclear(PQgetResult(conn));  // the end of this answer
        if (!Succeeded(answer.get())) {
            if (!failed) failed.emplace(std::move(answer));
        } else if (prepares) {
            session->prepared.emplace(*prepares, std::move(preparing.at(*prepares)));
        } else {
            results.push_back(std::move(answer));
        }
    }
    PgResult end(PQgetResult(conn));
    bool synced = PQresultStatus(end.get()) == PGRES_PIPELINE_SYNC && PQexitPipelineMode(conn);
    if (failed) Fail(failed->get());
    if (!synced) throw broken();
    return results;
}

void PgDb::Transact(const std::function<void(Connection&)>& work) {
    for (int attempt = 1;; ++attempt) {
        auto conn = Acquire();
        try {
            conn->Exec("BEGIN");
            work(*conn);
            conn->Exec("COMMIT");
            return;
        } catch (const Conflict&) {
            if (attempt == 3) throw;
        }
    }
}
