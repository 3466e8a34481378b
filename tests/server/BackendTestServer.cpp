#include "BackendTestServer.h"

#include <stdexcept>
#include <unistd.h>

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
    : folder(std::filesystem::path(settings.dbPath).parent_path()),
      running(std::make_unique<BackgroundServer>(std::move(settings))) {}

BackendTestServer::~BackendTestServer() {
    running.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
