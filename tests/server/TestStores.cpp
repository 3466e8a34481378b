/*
 * Turns a store kind into a fresh location and, on request, an open store there. Location picks
 * between a file path and a newly created database; Make and ServiceSettings both go through it,
 * then tell the kinds apart by the form of the location, not by the name. Without a cluster the
 * location is empty and the reason is filled in, while a failed database creation throws.
 */
#include "TestStores.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "BackendTestServer.h"
#include "PgStore.h"
#include "SqliteStore.h"

namespace {
// A new database in the test cluster; its URI.
std::string NewPostgresDatabase(const std::string& cluster) {
    static std::atomic<int> made = 0;
    // The process id separates test processes running side by side, the counter separates calls
    // within one process, and the random part helps when a process id comes round again:
    // "test_4711_0_83", say.
    std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(made++) + "_" +
                       std::to_string(std::random_device()() % 100000);
    PGconn* conn = PQconnectdb(cluster.c_str());
    PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    bool created = PQresultStatus(r) == PGRES_COMMAND_OK;
    // The message belongs to the connection, so it is copied before PQfinish. A failed connect
    // ends up here too, since the command then does not report success.
    std::string error = PQerrorMessage(conn);
    PQclear(r);
    PQfinish(conn);
    if (!created) throw std::runtime_error("cannot make a test database in " + cluster + ": " + error);
    // Only what follows the last slash changes: a URI ending in "/postgres" now ends in
    // "/test_4711_0_83".
    return cluster.substr(0, cluster.rfind('/') + 1) + name;
}
}  // namespace

std::vector<std::string> TestStores::Names() { return {"sqlite", "postgresql"}; }

std::string TestStores::Location(const std::string& name, const std::filesystem::path& folder, std::string& reason) {
    if (name == "sqlite") return (folder / "store.db").string();
    const char* cluster = std::getenv("LUMINO_TEST_POSTGRESQL");
    if (!cluster || !*cluster) {
        reason = "no PostgreSQL cluster: LUMINO_TEST_POSTGRESQL is not set (scripts/test starts one)";
        return "";
    }
    return NewPostgresDatabase(cluster);
}

std::unique_ptr<Store> TestStores::Make(const std::string& name, const std::filesystem::path& folder, KeptVersions kept,
                                        std::string& reason) {
    std::string where = Location(name, folder, reason);
    if (where.empty()) return nullptr;
    if (IsPostgresUri(where)) return std::make_unique<PgStore>(where, kept);
    return std::make_unique<SqliteStore>(where, 1000, kept);
}

ServerSettings TestStores::ServiceSettings(const std::string& name, const std::filesystem::path& folder, std::string& reason) {
    ServerSettings settings = BackendTestServer::TestSettings(folder);
    settings.dbPath = Location(name, folder, reason);
    if (IsPostgresUri(settings.dbPath)) settings.threads = 16;
    return settings;
}
