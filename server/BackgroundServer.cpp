/*
 * Builds the store, service and HTTP server in the order they depend on each other, then serves on
 * a thread; binding comes before that thread, so boundPort is set when the constructor returns.
 */
#include "BackgroundServer.h"

#include <stdexcept>

#include "OpenStore.h"
#include "Passwords.h"

BackgroundServer::BackgroundServer(ServerSettings settings) : config(std::move(settings)) {
    InitCrypto();
    FitStoreThreadsToTheDatabase(config);
    store = OpenStore(config, true);
    svc = std::make_unique<Service>(*store, config, AccountTemplate::Load(config.templatePath));
    http = std::make_unique<HttpServer>(*svc, config);
    boundPort = http->Bind();
    if (boundPort <= 0) throw std::runtime_error("cannot listen on " + config.host + ":" + std::to_string(config.port));
    serving = std::thread([this] { http->Serve(); });
}

BackgroundServer::~BackgroundServer() {
    // Stop must precede join, which waits for Serve to return.
    http->Stop();
    serving.join();
}
