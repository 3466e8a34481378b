#include "HttpConnection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "ServiceError.h"

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {
template <class Stream>
constexpr bool isTls = !std::is_same_v<Stream, beast::tcp_stream>;

constexpr size_t maxHeaderBytes = 16 * 1024;

std::string Str(beast::string_view v) { return std::string(v.data(), v.size()); }

// The path of a request target, without its query.
std::string PathOf(beast::string_view target) { return Str(target.substr(0, target.find('?'))); }
}  // namespace

template <class Stream>
HttpConnection<Stream>::HttpConnection(Stream stream, HttpServer& server, std::string address)
    : stream(std::move(stream)), server(server), address(std::move(address)), roomTimer(this->stream.get_executor()) {}

template <class Stream>
HttpConnection<Stream>::~HttpConnection() {
    GiveBack();
    server.Release(address);
}

template <class Stream>
bool HttpConnection<Stream>::Take(size_t bytes) {
    if (!server.Hold(bytes)) return false;
    holding += bytes;
    return true;
}

template <class Stream>
void HttpConnection<Stream>::GiveBack() {
    server.Free(holding);
    holding = 0;
}

template <class Stream>
void HttpConnection<Stream>::SetDeadline(int milliseconds) {
    beast::get_lowest_layer(stream).expires_after(std::chrono::milliseconds(milliseconds));
}

template <class Stream>
void HttpConnection<Stream>::Start() {
    if constexpr (isTls<Stream>) {
        SetDeadline(server.settings().headerTimeoutMs);
        stream.async_handshake(net::ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
            if (!ec) self->AwaitRequest();
        });
    } else {
        AwaitRequest();
    }
}

// Waits for the first byte of the next request: a new connection has the header deadline for it, a kept-alive
// one its idle time.
template <class Stream>
void HttpConnection<Stream>::AwaitRequest() {
    parser.emplace();
    // A large body read before leaves its room in the buffer: given back, so an idle connection stays small.
    if (buffer.size() == 0 && buffer.capacity() > 64 * 1024) buffer.shrink_to_fit();
    parser->header_limit(maxHeaderBytes);
    parser->body_limit(server.settings().maxBodyBytes);
    if (buffer.size() > 0) return ReadHeader();
    SetDeadline(served ? server.settings().idleTimeoutMs : server.settings().headerTimeoutMs);
    stream.async_read_some(buffer.prepare(4096), [self = this->shared_from_this()](beast::error_code ec, size_t n) {
        if (ec) return;
        self->buffer.commit(n);
        self->ReadHeader();
    });
}

// The headers must all be there within the header deadline from the first byte, however slowly they trickle.
template <class Stream>
void HttpConnection<Stream>::ReadHeader() {
    SetDeadline(server.settings().headerTimeoutMs);
    http::async_read_header(stream, buffer, *parser, [self = this->shared_from_this()](beast::error_code ec, size_t) {
        if (ec == http::error::header_limit)
            return self->Refuse({431, ErrorReply(ErrorCode::ObjectTooLarge, "request headers too large").body});
        if (ec == http::error::body_limit) return self->Refuse(ErrorReply(ErrorCode::ObjectTooLarge, "request body too large"));
        if (ec) return;
        self->ReadBodyWhenRoom(0);
    });
}

// A body is read only once its bytes fit the budget of all connections: until then it waits, and past its body
// deadline it is refused.
template <class Stream>
void HttpConnection<Stream>::ReadBodyWhenRoom(int waitedMs) {
    constexpr int step = 10;
    size_t bytes = parser->chunked() ? server.settings().maxBodyBytes : parser->content_length().value_or(0);
    if (bytes == 0 || Take(bytes)) return ReadBody();
    if (waitedMs >= server.settings().bodyTimeoutMs)
        return Refuse({503, ErrorReply(ErrorCode::RequestLimitExceeded, "the server is busy, try again").body});
    roomTimer.expires_after(std::chrono::milliseconds(step));
    roomTimer.async_wait([self = this->shared_from_this(), waitedMs](beast::error_code ec) {
        if (!ec) self->ReadBodyWhenRoom(waitedMs + step);
    });
}

template <class Stream>
void HttpConnection<Stream>::ReadBody() {
    SetDeadline(server.settings().bodyTimeoutMs);
    http::async_read(stream, buffer, *parser, [self = this->shared_from_this()](beast::error_code ec, size_t) {
        if (ec == http::error::body_limit) return self->Refuse(ErrorReply(ErrorCode::ObjectTooLarge, "request body too large"));
        if (ec) return;
        self->Answer();
    });
}

template <class Stream>
void HttpConnection<Stream>::Answer() {
    auto& req = parser->get();
    HttpRequest request;
    request.method = Str(req.method_string());
    request.path = PathOf(req.target());
    request.body = std::move(req.body());
    request.remoteAddress = address;
    request.sessionToken = Str(req["X-Session-Token"]);
    request.adminToken = Str(req["X-Admin-Token"]);
    logged = request.method + " " + request.path;
    keepAlive = req.keep_alive();
    // No deadline runs while the pool works: the client is waiting for us, not we for it.
    beast::get_lowest_layer(stream).expires_never();
    server.Respond(std::move(request), [self = this->shared_from_this()](MakeReply reply) {
        net::post(self->stream.get_executor(), [self, reply = std::move(reply)] { self->Deliver(reply()); });
    });
}

// An answer is written only when it fits the budget of all connections; one that does not is dropped with its
// connection (what the request did stands), so that clients that never read their answers cannot fill the memory.
template <class Stream>
void HttpConnection<Stream>::Deliver(HttpReply reply) {
    if (Take(reply.body.size())) return Write(std::move(reply));
    LogLine(logged + " " + std::to_string(reply.status) + " dropped: the answers held for all connections are at their cap");
    Close();
}

template <class Stream>
void HttpConnection<Stream>::Refuse(HttpReply reply) {
    const auto& req = parser->get();
    logged = Str(req.method_string()) + " " + PathOf(req.target());
    keepAlive = false;
    Write(std::move(reply));
}

template <class Stream>
void HttpConnection<Stream>::Write(HttpReply reply) {
    LogLine(logged + " " + std::to_string(reply.status));
    response = {};
    response.version(parser->get().version());
    response.result(reply.status);
    response.set(http::field::content_type, "application/json");
    response.keep_alive(keepAlive);
    response.body() = std::move(reply.body);
    response.prepare_payload();
    SetDeadline(server.settings().bodyTimeoutMs);
    http::async_write(stream, response, [self = this->shared_from_this()](beast::error_code ec, size_t) {
        self->GiveBack();
        if (ec) return LogLine(self->logged + " answer not delivered: " + ec.message());
        if (!self->keepAlive) return self->Close();
        self->served = true;
        self->AwaitRequest();
    });
}

template <class Stream>
void HttpConnection<Stream>::Close() {
    beast::error_code ignored;
    if constexpr (isTls<Stream>) {
        SetDeadline(server.settings().bodyTimeoutMs);
        stream.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
    } else {
        SetDeadline(server.settings().headerTimeoutMs);
        stream.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
        Drain();
    }
}

// Reads and drops what the client still sends until it closes or the deadline passes: closing with unread bytes
// would reset the connection, and the client could lose the last answer before reading it.
template <class Stream>
void HttpConnection<Stream>::Drain() {
    stream.async_read_some(buffer.prepare(4096), [self = this->shared_from_this()](beast::error_code ec, size_t) {
        if (!ec) self->Drain();
    });
}

template class HttpConnection<beast::tcp_stream>;
template class HttpConnection<beast::ssl_stream<beast::tcp_stream>>;
