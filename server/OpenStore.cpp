#include "OpenStore.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "PgDb.h"
#include "PgStore.h"
#include "ServiceLog.h"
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

// Where it cannot be asked, the store's own open says why.
std::optional<int> RoomOnTheDatabase(const std::string& uri) {
    try {
        PgDb probe(uri);
        // The probe's own connection is counted and closes before the store opens.
        return 1 + static_cast<int>(probe.Acquire()
                                        ->Exec("SELECT current_setting('max_connections')::int - "
                                               "current_setting('superuser_reserved_connections')::int - "
                                               "(SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend')")
                                        .Int(0, 0));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int StoreThreadsWithin(int wanted, int room) {
    constexpr int keptForCommands = 8;
    return std::clamp(room - keptForCommands, 1, wanted);
}

void FitStoreThreadsToTheDatabase(ServerSettings& settings) {
    if (settings.threads > 0 || !IsPostgresUri(settings.dbPath)) return;
    const std::optional<int> room = RoomOnTheDatabase(settings.dbPath);
    if (!room) return;
    const int wanted = settings.StoreThreads();
    const int fits = StoreThreadsWithin(wanted, *room);
    if (fits == wanted) return;
    settings.threads = fits;
    LogLine("the store uses " + std::to_string(fits) + " threads instead of " + std::to_string(wanted) +
            ": PostgreSQL has room for " + std::to_string(*room) + " more connections (see --threads)");
}
