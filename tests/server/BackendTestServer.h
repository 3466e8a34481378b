#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "HttpServer.h"
#include "Service.h"
#include "SqliteStore.h"

// The real service on a free loopback port with a temporary database and the cheapest password hashing.
class BackendTestServer {
public:
    // Settings of a test server: free port, temporary database, generous rate limits.
    static ServerSettings TestSettings(const std::filesystem::path& folder);

    explicit BackendTestServer(ServerSettings settings);
    BackendTestServer();
    ~BackendTestServer();

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    Service& service() { return *svc; }
    const ServerSettings& settings() const { return config; }
    const std::filesystem::path& folder() const { return dir; }

    // A new temporary folder, removed with the server.
    static std::filesystem::path MakeFolder();

private:
    std::filesystem::path dir;
    ServerSettings config;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<Service> svc;
    std::unique_ptr<HttpServer> http;
    std::thread serving;
    int port = 0;
};
