#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "HttpRoutes.h"
#include "Settings.h"

// The service over HTTP with JSON (HTTPS when the settings name a certificate and key).
// A few I/O threads hold every connection; each connection has deadlines for its headers, its body and its idle
// time, and the connections are capped in all and per address. The answers are worked out on a pool of their
// own, so a slow transaction never stalls the reading of requests.
// Logs one line per request: method, path and status, never bodies, tokens or passwords.
class HttpServer {
public:
    // Works out a request and hands on the making of its answer, before returning or later from another thread.
    using Responder = std::function<void(HttpRequest, std::function<void(MakeReply)>)>;

    HttpServer(Service& service, const ServerSettings& settings);
    // Any responder: the bench's bare handler answers without a store.
    HttpServer(Responder responder, const ServerSettings& settings);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the listening address; port 0 picks a free port. Gives the port, or -1 when binding failed.
    int Bind();
    // Serves until Stop (blocks).
    void Serve();
    // Stops serving; safe from any thread, also before Serve has begun.
    void Stop();

    // For the connections: the settings, and the answer of a request worked out on the pool.
    const ServerSettings& settings() const { return config; }
    void Respond(HttpRequest request, std::function<void(MakeReply)> done);
    // For the connections: frees the connection's place in the caps.
    void Release(const std::string& address);
    // For the connections: takes bytes of a body or an answer from the budget that all connections share; false,
    // taking nothing, when they do not fit. Free gives them back.
    bool Hold(size_t bytes);
    void Free(size_t bytes);
    // The bytes of bodies and answers held now.
    size_t HeldBytes() const { return held; }

private:
    // Raises the descriptor limit and gives the connection cap that fits under it.
    static int FitConnectionCap(const ServerSettings& settings);
    void Accept();
    // Starts the connection of an accepted socket, or closes it when it is past the caps.
    void Welcome(boost::asio::ip::tcp::socket socket);
    bool Admit(const std::string& address);

    const ServerSettings& config;
    std::unique_ptr<HttpRoutes> routes;
    Responder responder;
    // Declared before the I/O context: connections still queued there give their places back when it goes.
    int connectionCap;
    std::mutex countMutex;
    int open = 0;
    std::map<std::string, int> openPerAddress;
    std::atomic<size_t> held = 0;
    // Answers still to be handed to their connections: the server waits for them before its I/O context goes.
    std::mutex answeringMutex;
    std::condition_variable answered;
    int answering = 0;

    std::unique_ptr<boost::asio::ssl::context> tls;
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor;
    boost::asio::steady_timer retry;
    boost::asio::thread_pool database;
};
