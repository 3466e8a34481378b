#include "BackendTestServer.h"

#include <stdexcept>
#include <unistd.h>

#include "Passwords.h"

std::filesystem::path BackendTestServer::MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumino-backend-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

ServerSettings BackendTestServer::TestSettings(const std::filesystem::path& folder) {
    ServerSettings s;
    s.dbPath = (folder / "backend.db").string();
    s.port = 0;
    s.templatePath = "data/new-account.json";
    s.passwordCost = PasswordCost::Minimum();
    s.threads = 128;
    s.loginsPerMinutePerAddress = 10000;
    s.loginsPerMinutePerAccount = 10000;
    s.signUpsPerHourPerAddress = 10000;
    s.adminToken = "test-admin-token";
    return s;
}

BackendTestServer::BackendTestServer() : BackendTestServer(TestSettings(MakeFolder())) {}

BackendTestServer::BackendTestServer(ServerSettings settings)
    : dir(std::filesystem::path(settings.dbPath).parent_path()), config(std::move(settings)) {
    InitCrypto();
    store = std::make_unique<SqliteStore>(config.dbPath, config.busyTimeoutMs, config.keptVersions);
    svc = std::make_unique<Service>(*store, config, AccountTemplate::Load(config.templatePath));
    http = std::make_unique<HttpServer>(*svc, config);
    port = http->Bind();
    if (port <= 0) throw std::runtime_error("cannot bind a loopback port");
    serving = std::thread([this] { http->Serve(); });
}

BackendTestServer::~BackendTestServer() {
    http->Stop();
    serving.join();
    http.reset();
    svc.reset();
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
