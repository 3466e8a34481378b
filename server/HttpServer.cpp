#include "HttpServer.h"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>

#include "DescriptorLimit.h"
#include "HttpConnection.h"
#include "ServiceError.h"

namespace beast = boost::beast;
namespace net = boost::asio;
using net::ip::tcp;

HttpServer::HttpServer(Service& service, const ServerSettings& settings) : HttpServer(Responder(), settings) {
    routes = std::make_unique<HttpRoutes>(service);
    responder = [r = routes.get()](HttpRequest request, std::function<void(MakeReply)> answer) {
        r->Answer(std::move(request), std::move(answer));
    };
}

HttpServer::HttpServer(Responder responder, const ServerSettings& settings)
    : config(settings),
      responder(std::move(responder)),
      connectionCap(FitConnectionCap(settings)),
      acceptor(io),
      retry(io),
      database(settings.StoreThreads()) {
    if (settings.certFile.empty()) return;
    tls = std::make_unique<net::ssl::context>(net::ssl::context::tls_server);
    tls->set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                     net::ssl::context::no_sslv3 | net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1);
    boost::system::error_code ec;
    tls->use_certificate_chain_file(settings.certFile, ec);
    if (!ec) tls->use_private_key_file(settings.keyFile, net::ssl::context::pem, ec);
    if (ec) throw std::runtime_error("cannot set up the server (certificate or key unreadable?): " + ec.message());
}

int HttpServer::FitConnectionCap(const ServerSettings& settings) {
    long descriptors = RaiseDescriptorLimit();
    int cap = ConnectionCapUnder(settings.maxConnections, descriptors, settings.StoreThreads());
    if (cap < settings.maxConnections)
        LogLine("connections capped at " + std::to_string(cap) + " instead of " + std::to_string(settings.maxConnections) +
                ": the process may open " + std::to_string(descriptors) + " descriptors");
    return cap;
}

HttpServer::~HttpServer() {
    Stop();
    // A save under way is finished and stays; its answer has nowhere to go, but is handed on before the I/O
    // context it is posted to goes.
    database.join();
    std::unique_lock lock(answeringMutex);
    answered.wait(lock, [&] { return answering == 0; });
    FlushLog();
}

int HttpServer::Bind() {
    boost::system::error_code ec;
    tcp::resolver resolver(io);
    auto found = resolver.resolve(config.host, std::to_string(config.port), ec);
    if (ec || found.empty()) return -1;
    tcp::endpoint endpoint = found.begin()->endpoint();
    acceptor.open(endpoint.protocol(), ec);
    // Only SO_REUSEADDR (a restart may bind at once), never SO_REUSEPORT: a second server must not share the port.
    if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
    // Accepts beyond the first of a turn must not wait (see Accept).
    if (!ec) acceptor.non_blocking(true, ec);
    if (ec) return -1;
    return acceptor.local_endpoint().port();
}

void HttpServer::Serve() {
    Accept();
    std::vector<std::thread> more;
    for (int k = 1; k < config.ioThreads; ++k) more.emplace_back([this] { io.run(); });
    io.run();
    for (auto& t : more) t.join();
}

void HttpServer::Stop() { io.stop(); }

void HttpServer::Accept() {
    acceptor.async_accept(net::make_strand(io), [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors, most likely: try again shortly rather than spin.
            retry.expires_after(std::chrono::milliseconds(10));
            retry.async_wait([this](boost::system::error_code e) {
                if (!e) Accept();
            });
            return;
        }
        Welcome(std::move(socket));
        // A crowd that arrives at once is let in together: one connection a turn of the I/O queue would keep the
        // last of 500 waiting for a second behind the answers of those already in.
        for (int more = 0; more < 256; ++more) {
            tcp::socket next(net::make_strand(io));
            acceptor.accept(next, ec);
            if (ec) break;
            Welcome(std::move(next));
        }
        Accept();
    });
}

void HttpServer::Welcome(tcp::socket socket) {
    boost::system::error_code ignored;
    auto remote = socket.remote_endpoint(ignored);
    std::string address = remote.address().to_string();
    // A connection past the caps is closed at once: it goes with the socket.
    if (ignored || !Admit(address)) return;
    socket.set_option(tcp::no_delay(true), ignored);
    if (tls)
        std::make_shared<TlsConnection>(beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *tls),
                                        *this, address)->Start();
    else
        std::make_shared<PlainConnection>(beast::tcp_stream(std::move(socket)), *this, address)->Start();
}

bool HttpServer::Admit(const std::string& address) {
    std::lock_guard lock(countMutex);
    int& fromAddress = openPerAddress[address];
    if (open >= connectionCap || fromAddress >= config.maxConnectionsPerAddress) {
        if (fromAddress == 0) openPerAddress.erase(address);
        return false;
    }
    ++open;
    ++fromAddress;
    return true;
}

void HttpServer::Release(const std::string& address) {
    std::lock_guard lock(countMutex);
    --open;
    if (--openPerAddress[address] <= 0) openPerAddress.erase(address);
}

bool HttpServer::Hold(size_t bytes) {
    size_t now = held;
    do {
        if (bytes > config.maxHeldBytes || now > config.maxHeldBytes - bytes) return false;
    } while (!held.compare_exchange_weak(now, now + bytes));
    return true;
}

void HttpServer::Free(size_t bytes) { held -= bytes; }

void HttpServer::Respond(HttpRequest request, std::function<void(MakeReply)> done) {
    {
        std::lock_guard lock(answeringMutex);
        ++answering;
    }
    auto answer = [this, done = std::move(done)](MakeReply reply) {
        done(std::move(reply));
        std::lock_guard lock(answeringMutex);
        if (--answering == 0) answered.notify_all();
    };
    // The health check touches no store: answered at once, a busy pool never makes the service look down.
    if (request.method == "GET" && request.path == "/health") return responder(std::move(request), std::move(answer));
    net::post(database, [this, request = std::move(request), answer = std::move(answer)]() mutable {
        responder(std::move(request), std::move(answer));
    });
}
