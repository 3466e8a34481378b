/*
 * Serves HTTP on loopback with a fixed reply, and can first write POST bodies to SQLite. Each
 * accepted socket becomes a Connection, which reads a request, writes its response and reads again
 * while the connection is kept alive. With a GroupWriter, a POST goes from the I/O threads to the
 * writer's queue, and its answer is posted back to the connection's strand after COMMIT has
 * returned. Connections hold a reference to the reply and a plain pointer to the writer, so both
 * are set before Serve.
 */
#include "ReferenceServer.h"

#include <sqlite3.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using net::ip::tcp;

namespace {
// One row per save, put in the transaction of the next group.
struct Save {
    std::string key, value;
    std::function<void()> answer;
};

// The writer: takes every save that has arrived, commits them in one transaction, then answers them all.
class GroupWriter {
public:
    explicit GroupWriter(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                         "CREATE TABLE IF NOT EXISTS saves(k TEXT PRIMARY KEY, v TEXT NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO saves(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v",
                           -1, &upsert, nullptr);
        thread = std::thread([this] { Run(); });
    }
    void Add(Save save) {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(save));
        arrived.notify_one();
    }

private:
    [[noreturn]] void Run() {
        for (;;) {
            std::deque<Save> group;
            {
                std::unique_lock lock(mutex);
                arrived.wait(lock, [&] { return !queue.empty(); });
                // Swapping takes the whole queue in one short hold of the lock. Saves added during
                // the commit gather for the next group: if 1 save starts a commit and 5 arrive
                // meanwhile, those 5 share the next transaction.
                group.swap(queue);
            }
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (const Save& s : group) {
                // SQLITE_STATIC makes SQLite keep the pointer without copying, which is valid here
                // because the strings in group outlive the step.
                sqlite3_bind_text(upsert, 1, s.key.data(), int(s.key.size()), SQLITE_STATIC);
                sqlite3_bind_text(upsert, 2, s.value.data(), int(s.value.size()), SQLITE_STATIC);
                sqlite3_step(upsert);
                sqlite3_reset(upsert);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            for (Save& s : group) s.answer();
        }
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Save> queue;
    std::thread thread;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, const std::string& reply, GroupWriter* writer)
        : stream(std::move(socket)), reply(reply), writer(writer) {}
    void Read() {
        // A fresh request keeps old headers out of the next one; buffer is left alone, since it
        // may already hold bytes of that next request.
        request = {};
        http::async_read(stream, buffer, request, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return;
            if (!self->writer || self->request.method() != http::verb::post) return self->Write();
            std::string key(self->request["X-Session-Token"]);
            // The body can be moved out because Write reads only the version and keep-alive
            // setting of the request.
            self->writer->Add({std::move(key), std::move(self->request.body()), [self] {
                                   // The answer is called on the writer thread, so the write is
                                   // posted to the stream's executor; the captured self keeps the
                                   // connection alive while its save is queued.
                                   net::post(self->stream.get_executor(), [self] { self->Write(); });
                               }});
        });
    }

private:
    void Write() {
        response = {http::status::ok, request.version()};
        response.set(http::field::content_type, "application/json");
        response.keep_alive(request.keep_alive());
        response.body() = reply;
        response.prepare_payload();
        http::async_write(stream, response, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (!ec && self->response.keep_alive()) self->Read();
        });
    }
    beast::tcp_stream stream;
    const std::string& reply;
    GroupWriter* writer;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
};
}  // namespace

struct ReferenceServer::State {
    std::string reply;
    int ioThreads;
    std::unique_ptr<GroupWriter> writer;
    net::io_context io;
    tcp::acceptor acceptor{io, {net::ip::make_address("127.0.0.1"), 0}};

    void Accept() {
        // Each socket gets its own strand, so handlers of one connection don't run at the same
        // time though several threads may run io.
        acceptor.async_accept(net::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
            if (!ec) {
                socket.set_option(tcp::no_delay(true));
                std::make_shared<Connection>(std::move(socket), reply, writer.get())->Read();
            }
            Accept();
        });
    }
};

ReferenceServer::ReferenceServer(const std::string& dbPath, std::string reply, int ioThreads)
    : state(std::make_unique<State>()) {
    state->reply = std::move(reply);
    state->ioThreads = ioThreads;
    if (!dbPath.empty()) state->writer = std::make_unique<GroupWriter>(dbPath);
}

ReferenceServer::~ReferenceServer() = default;

int ReferenceServer::port() const { return state->acceptor.local_endpoint().port(); }

void ReferenceServer::Serve() {
    // The first accept must be pending before run, which would otherwise return at once for lack
    // of work.
    state->Accept();
    std::vector<std::thread> more;
    // Counting starts at 1 because the calling thread also runs io: ioThreads 4 starts 3 more, and
    // 1 or less starts none.
    for (int k = 1; k < state->ioThreads; ++k) more.emplace_back([this] { state->io.run(); });
    state->io.run();
    for (auto& t : more) t.join();
}
