#pragma once
#include <memory>
#include <string>
#include <thread>

#include "HttpServer.h"
#include "Service.h"
#include "Store.h"

// The whole service (store, service, HTTP) serving from a thread of its own until it is destroyed.
class BackgroundServer {
public:
    // Opens the store, loads the new-account template and starts serving; port 0 picks a free port.
    explicit BackgroundServer(ServerSettings settings);
    ~BackgroundServer();
    BackgroundServer(const BackgroundServer&) = delete;
    BackgroundServer& operator=(const BackgroundServer&) = delete;

    int port() const { return boundPort; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(boundPort); }
    Service& service() { return *svc; }
    const ServerSettings& settings() const { return config; }
    // The bytes of request bodies and answers the connections hold now.
    size_t HeldBytes() const { return http->HeldBytes(); }

private:
    ServerSettings config;
    std::unique_ptr<Store> store;
    std::unique_ptr<Service> svc;
    std::unique_ptr<HttpServer> http;
    std::thread serving;
    int boundPort = 0;
};
