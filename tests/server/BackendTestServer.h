#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BackgroundServer.h"

// The real service on a free loopback port with a temporary database and the cheapest password hashing.
class BackendTestServer {
public:
    // Settings of a test server in a folder: free port, database there, generous rate limits, admin token.
    static ServerSettings TestSettings(const std::filesystem::path& folder);
    // A new temporary folder.
    static std::filesystem::path MakeFolder();
    // Runs the service in a child process (after `prepare`, when given, has run there) and gives the child's id
    // and its port; the caller ends the child.
    static pid_t StartInChild(const ServerSettings& settings, int& port, const std::function<void()>& prepare = {});

    // A server in a new temporary folder, or with given settings; the folder of the database goes with it.
    BackendTestServer();
    explicit BackendTestServer(ServerSettings settings);
    ~BackendTestServer();

    std::string Url() const { return running->Url(); }
    int port() const { return running->port(); }
    Service& service() { return running->service(); }
    const ServerSettings& settings() const { return running->settings(); }
    size_t HeldBytes() const { return running->HeldBytes(); }

private:
    std::filesystem::path folder;
    std::unique_ptr<BackgroundServer> running;
};
