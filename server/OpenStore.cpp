#include "OpenStore.h"

#include <filesystem>
#include <stdexcept>

#include "PgStore.h"
#include "SqliteStore.h"

std::unique_ptr<Store> OpenStore(const ServerSettings& settings, bool mayCreate) {
    KeptVersions kept{settings.keptVersions, settings.keptVersionsSize};
    // A serving store starts with a connection for each of its threads; a command does one operation.
    if (IsPostgresUri(settings.dbPath))
        return std::make_unique<PgStore>(settings.dbPath, kept, mayCreate ? settings.StoreThreads() : 1);
    // A mistyped path must not become an empty database.
    if (!mayCreate && !std::filesystem::exists(settings.dbPath))
        throw std::runtime_error("no database at " + settings.dbPath);
    return std::make_unique<SqliteStore>(settings.dbPath, settings.busyTimeoutMs, kept);
}
