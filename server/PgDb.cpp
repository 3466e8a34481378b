#include "PgDb.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "ServiceError.h"

namespace {
// Retried transactions end in this error: they met another transaction and lost.
struct Conflict : ServiceError {
    using ServiceError::ServiceError;
};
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
                    pg_conn* conn = Open();
                    std::lock_guard lock(mutex);
                    idle.push_back(conn);
                } catch (...) {
                    std::lock_guard lock(mutex);
                    if (!failure) failure = std::current_exception();
                    next = count;
                }
            }
        });
    for (auto& t : threads) t.join();
    if (!failure) return;
    for (pg_conn* c : idle) PQfinish(c);
    idle.clear();
    std::rethrow_exception(failure);
}

PgDb::~PgDb() {
    for (pg_conn* c : idle) PQfinish(c);
}

pg_conn* PgDb::Open() {
    pg_conn* conn = PQconnectdb(uri.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message of libpq names the host and the cause, never the password.
        std::string message = PQerrorMessage(conn);
        while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
        PQfinish(conn);
        throw ServiceError(ErrorCode::InternalServerError, "cannot connect to PostgreSQL: " + message);
    }
    PQclear(PQexec(conn, "SET client_min_messages = warning"));
    return conn;
}

std::unique_ptr<PgDb::Connection> PgDb::Acquire() {
    {
        std::lock_guard lock(mutex);
        while (!idle.empty()) {
            pg_conn* conn = idle.back();
            idle.pop_back();
            if (PQstatus(conn) == CONNECTION_OK) return std::make_unique<Connection>(*this, conn);
            PQfinish(conn);
        }
    }
    return std::make_unique<Connection>(*this, Open());
}

PgDb::Connection::~Connection() {
    // A connection left inside a transaction (its work threw) is rolled back before another operation gets it.
    if (PQtransactionStatus(conn) != PQTRANS_IDLE) PQclear(PQexec(conn, "ROLLBACK"));
    std::lock_guard lock(owner.mutex);
    owner.idle.push_back(conn);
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

PgResult PgDb::Connection::Exec(const std::string& sql, const std::vector<PgParam>& params) {
    auto values = Values(params);
    PgResult result(PQexecParams(conn, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
    if (!Succeeded(result.get())) Fail(result.get());
    return result;
}

std::vector<PgResult> PgDb::Connection::Pipeline(const std::vector<PgStatement>& statements) {
    auto broken = [&] {
        return ServiceError(ErrorCode::InternalServerError, std::string("storage: ") + PQerrorMessage(conn));
    };
    if (!PQenterPipelineMode(conn)) throw broken();
    for (const PgStatement& s : statements) {
        auto values = Values(s.params);
        if (!PQsendQueryParams(conn, s.sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0))
            throw broken();
    }
    if (!PQpipelineSync(conn)) throw broken();
    // Every answer is read up to the pipeline's end, so the connection is ready for the next operation.
    std::vector<PgResult> results;
    for (size_t k = 0; k < statements.size(); ++k) {
        results.emplace_back(PQgetResult(conn));
        PQclear(PQgetResult(conn));  // the end of this statement's answer
    }
    PgResult end(PQgetResult(conn));
    bool synced = PQresultStatus(end.get()) == PGRES_PIPELINE_SYNC && PQexitPipelineMode(conn);
    for (PgResult& r : results)
        if (!Succeeded(r.get())) Fail(r.get());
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
