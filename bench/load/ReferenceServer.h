#pragma once
#include <memory>
#include <string>

// A bare Boost.Beast server that the load program sets beside the service: kept-alive connections on a few I/O
// threads, each request answered with a fixed reply. With a database, every POST is first stored as one row
// (keyed by its session token) in SQLite with WAL and synchronous FULL, by one writer that commits what arrived
// together in one transaction and answers once that commit is durable: what group commit costs, and no more.
class ReferenceServer {
public:
    // `dbPath` empty: nothing is stored.
    ReferenceServer(const std::string& dbPath, std::string reply, int ioThreads);
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    // The loopback port it listens on.
    int port() const;
    // Serves until the process ends (blocks).
    void Serve();

private:
    struct State;
    std::unique_ptr<State> state;
};
