/*
 * Starts the real service for tests, in this process or in a child that can be killed. The
 * constructor takes its folder from the database path, and the destructor stops the service before
 * deleting that folder. A failed deletion is ignored.
 */
#include "BackendTestServer.h"

#include <stdexcept>
#include <unistd.h>

std::filesystem::path BackendTestServer::MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumino-backend-XXXXXX").string();
    // mkdtemp overwrites the six X in the string's own buffer, so afterwards pattern holds the
    // real path.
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

pid_t BackendTestServer::StartInChild(const ServerSettings& settings, int& port, const std::function<void()>& prepare) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (prepare) prepare();
        BackgroundServer server(settings);
        int bound = server.port();
        if (write(fds[1], &bound, sizeof bound) != sizeof bound) _exit(1);
        close(fds[1]);
        pause();
        _exit(0);
    }
    // The parent's write end must be closed before reading: if the child dies without reporting
    // its port, read then meets end of file and port becomes -1 instead of blocking.
    close(fds[1]);
    if (read(fds[0], &port, sizeof port) != sizeof port) port = -1;
    close(fds[0]);
    return child;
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
