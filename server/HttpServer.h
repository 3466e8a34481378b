#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "Service.h"

namespace httplib {
class Server;
}

// The service over HTTP with JSON (HTTPS when the settings name a certificate and key).
// Logs one line per request: method, path and status, never bodies, tokens or passwords.
class HttpServer {
public:
    HttpServer(Service& service, const ServerSettings& settings);
    ~HttpServer();

    // Binds the listening address; port 0 picks a free port. Gives the port, or -1 when binding failed.
    int Bind();
    // Serves until Stop (blocks).
    void Serve();
    void Stop();

private:
    void Routes();
    Service& service;
    const ServerSettings& settings;
    std::unique_ptr<httplib::Server> server;
    int listeningSocket = -1;
    std::atomic<bool> served = false;
};
