#pragma once
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include "HttpServer.h"

// One client's connection, plain or TLS: reads requests one after another within their deadlines, hands each to
// the server's pool and writes the answer. It goes (and gives its place back) when the client leaves, breaks
// the protocol or misses a deadline.
template <class Stream>
class HttpConnection : public std::enable_shared_from_this<HttpConnection<Stream>> {
public:
    HttpConnection(Stream stream, HttpServer& server, std::string address);
    ~HttpConnection();
    void Start();

private:
    void AwaitRequest();
    void ReadHeader();
    void ReadBodyWhenRoom(int waitedMs);
    void ReadBody();
    void Answer();
    void Deliver(HttpReply reply);
    void Write(HttpReply reply);
    bool Take(size_t bytes);
    void GiveBack();
    void Refuse(HttpReply reply);
    void Close();
    void Drain();
    void SetDeadline(int milliseconds);

    Stream stream;
    HttpServer& server;
    std::string address;
    boost::asio::steady_timer roomTimer;
    boost::beast::flat_buffer buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser;
    boost::beast::http::response<boost::beast::http::string_body> response;
    std::string logged;  // method and path of the request being answered
    bool keepAlive = false;
    bool served = false;  // has answered a request, so waits between requests with the idle deadline
    size_t holding = 0;   // bytes taken from the server's budget for this request's body and answer
};

using PlainConnection = HttpConnection<boost::beast::tcp_stream>;
using TlsConnection = HttpConnection<boost::beast::ssl_stream<boost::beast::tcp_stream>>;
