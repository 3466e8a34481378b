// The backend under load and under attack, on loopback only, bounded in time and in clients. Not a test: run it
// by hand on the release build (a few minutes):
//   build/release/bench/backend-load [--seconds 10] [--postgresql URI] [--only TEXT]
// With --postgresql (an empty cluster's URI, e.g. from scripts/pg-test-cluster start) the service is measured on
// PostgreSQL too, in a new database of that cluster. --only measures only the servers whose name holds TEXT
// ("no storage": the bare handler and the HTTP layer), and skips the attack and the kill -9 unless it names them.
//
// One load program for every server: kept-alive clients on Asio and Beast, each saving one field of its own
// player as soon as its last save is answered, at 1, 100 and 500 clients; saves per second, p50, p99 and the
// server's CPU time per save. In the same run, beside the service:
//   - a bare Beast handler storing nothing, and the service's own HTTP layer storing nothing;
//   - a bare Beast handler with group commit into SQLite (WAL, synchronous FULL): the reference the service's
//     durable saves are held against;
//   - /health latency on fresh connections while 1,000 slow-header and 1,000 idle attackers hold connections
//     beside 100 saving players;
//   - kill -9 of the service under load, then a count of the acknowledged saves missing after the restart.
// Every server runs in a child process, so that it can be killed and its CPU time read.

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "BackgroundServer.h"
#include "HttpServer.h"
#include "OpenStore.h"
#include "PgStore.h"
#include "ReferenceServer.h"

namespace {
namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using net::ip::tcp;
using Clock = std::chrono::steady_clock;

// The load's own threads: few, so that the server has the rest of the machine.
constexpr int loadThreads = 4;

struct Figures {
    double seconds = 0, perSecond = 0, p50Ms = 0, p99Ms = 0, maxMs = 0;
    size_t failed = 0;
};

Figures Summarise(std::vector<double> latencies, double seconds, size_t failed) {
    Figures f;
    f.seconds = seconds;
    f.failed = failed;
    if (latencies.empty()) return f;
    std::sort(latencies.begin(), latencies.end());
    f.perSecond = latencies.size() / seconds;
    f.p50Ms = latencies[latencies.size() / 2];
    f.p99Ms = latencies[latencies.size() * 99 / 100];
    f.maxMs = latencies.back();
    return f;
}

ServerSettings LoadSettings(const std::string& db) {
    ServerSettings s = ServerSettings::FromEnvironmentAndOptions({});
    s.dbPath = db;
    s.port = 0;
    s.passwordCost = PasswordCost::Minimum();
    s.loginsPerMinutePerAddress = s.loginsPerMinutePerAccount = s.signUpsPerHourPerAddress = 1 << 30;
    // The load comes from one address; the attackers keep to the default cap on theirs.
    s.maxConnectionsPerAddress = 4000;
    return s;
}

// A server in a child process, so that it can be killed and its CPU time read; `start` runs in the child, starts
// serving and gives the port.
struct ChildServer {
    pid_t pid = -1;
    int port = -1;

    explicit ChildServer(const std::function<int()>& start) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        std::fflush(nullptr);  // else the child would print what the parent has not yet
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int bound = start();
            if (write(fds[1], &bound, sizeof bound) != sizeof bound) _exit(1);
            for (;;) pause();
        }
        close(fds[1]);
        if (read(fds[0], &port, sizeof port) != sizeof port) port = -1;
        close(fds[0]);
        if (port <= 0) throw std::runtime_error("the server did not start");
    }
    void Kill() {
        if (pid > 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~ChildServer() { Kill(); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    // The CPU time the server has used, in seconds.
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string skip;
        for (int k = 3; k < 14; ++k) fields >> skip;
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) / double(sysconf(_SC_CLK_TCK));
    }
};

// The service on a store.
ChildServer ServiceServer(const ServerSettings& settings) {
    return ChildServer([&] {
        static std::unique_ptr<BackgroundServer> service;
        service = std::make_unique<BackgroundServer>(settings);
        return service->port();
    });
}

// The service's own HTTP layer answering every request with `reply`, storing nothing.
ChildServer HttpLayer(const ServerSettings& settings, const std::string& reply) {
    return ChildServer([&] {
        static std::unique_ptr<HttpServer> plain;
        plain = std::make_unique<HttpServer>([reply](HttpRequest, std::function<void(MakeReply)> answer) { answer([reply] { return HttpReply{200, reply}; }); }, settings);
        int bound = plain->Bind();
        std::thread([] { plain->Serve(); }).detach();
        return bound;
    });
}

// The bare Beast reference, with group commit into `db` or (empty) storing nothing.
ChildServer Reference(const std::string& db, const std::string& reply, int ioThreads) {
    return ChildServer([&] {
        static std::unique_ptr<ReferenceServer> bare;
        bare = std::make_unique<ReferenceServer>(db, reply, ioThreads);
        std::thread([] { bare->Serve(); }).detach();
        return bare->port();
    });
}

// One account per client, made before the clock runs; gives their session tokens.
std::vector<std::string> SignUpPlayers(const std::string& url, int count, const std::string& prefix) {
    std::vector<std::string> tokens(count);
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client(url);
            for (int c = t; c < count; c += 16) {
                auto r = client.Post("/users/signup",
                                     nlohmann::json{{"username", prefix + std::to_string(c)}, {"password", "secret1"}}.dump(),
                                     "application/json");
                if (r && r->status == 200) tokens[c] = nlohmann::json::parse(r->body).value("sessionToken", "");
            }
        });
    }
    for (auto& t : threads) t.join();
    return tokens;
}

// What a client sends next, and whether its answer counts as a save.
struct Step {
    std::string target, body, token;
    bool save = true;
};
using Script = std::function<Step(int client, int n)>;
// Told of each save answered 200, from the load's threads.
using Saved = std::function<void(int client, int n)>;

// One kept-alive client on Asio and Beast: sends its next request as soon as the last is answered, until the time
// is up; a broken connection is counted and made again.
class LoadClient : public std::enable_shared_from_this<LoadClient> {
public:
    LoadClient(net::io_context& io, tcp::endpoint server, int id, const Script& script, const Saved& saved)
        : stream(io), timer(io), server(server), id(id), script(script), saved(saved) {}
    void Start(Clock::time_point end) {
        until = end;
        Connect();
    }
    std::vector<double> latencies;
    size_t failed = 0;

private:
    void Connect() {
        if (Clock::now() >= until) return;
        stream.expires_after(std::chrono::seconds(30));
        stream.async_connect(server, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->Retry();
            self->stream.socket().set_option(tcp::no_delay(true));
            self->Send();
        });
    }
    void Retry() {
        ++failed;
        beast::error_code ignored;
        stream.socket().close(ignored);
        timer.expires_after(std::chrono::milliseconds(10));
        timer.async_wait([self = shared_from_this()](beast::error_code) { self->Connect(); });
    }
    void Send() {
        if (Clock::now() >= until) return;
        step = script(id, n);
        request = {http::verb::post, step.target, 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json");
        request.set("X-Session-Token", step.token);
        request.keep_alive(true);
        request.body() = step.body;
        request.prepare_payload();
        started = Clock::now();
        stream.expires_after(std::chrono::seconds(30));
        http::async_write(stream, request, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->Retry();
            self->response = {};
            http::async_read(self->stream, self->buffer, self->response, [self](beast::error_code ec, size_t) {
                if (ec) return self->Retry();
                self->Answered();
            });
        });
    }
    void Answered() {
        bool ok = response.result_int() == 200;
        if (!ok) ++failed;
        if (ok && step.save) {
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            if (saved) saved(id, n);
        }
        ++n;
        if (!response.keep_alive()) return Retry();
        Send();
    }
    beast::tcp_stream stream;
    net::steady_timer timer;
    tcp::endpoint server;
    int id, n = 0;
    const Script& script;
    const Saved& saved;
    Step step;
    Clock::time_point until, started;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
};

// Runs `clients` load clients against the server on loopback for the time given; gives the figures of the saves.
Figures RunClients(int port, int clients, double seconds, const Script& script, const Saved& saved = {}) {
    net::io_context io;
    tcp::endpoint server(net::ip::make_address("127.0.0.1"), uint16_t(port));
    std::vector<std::shared_ptr<LoadClient>> all;
    for (int c = 0; c < clients; ++c) all.push_back(std::make_shared<LoadClient>(io, server, c, script, saved));
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (auto& client : all) client->Start(until);
    std::vector<std::thread> threads;
    for (int t = 0; t < loadThreads; ++t) threads.emplace_back([&] { io.run(); });
    for (auto& t : threads) t.join();
    std::vector<double> latencies;
    size_t failed = 0;
    for (auto& client : all) {
        latencies.insert(latencies.end(), client->latencies.begin(), client->latencies.end());
        failed += client->failed;
    }
    return Summarise(std::move(latencies), seconds, failed);
}

// A player's one-field save of its "user_userData".
Step PlayerSave(const std::string& token, int n) {
    return {"/records/user_userData", nlohmann::json{{"set", {{"gold", {{"int", n}}}}}}.dump(), token};
}

// Connections that hold the server without finishing a request: half trickle header bytes, half say nothing.
// They come from 127.0.0.2 to 127.0.0.9 and connect again whenever the server lets them go.
class Attackers {
public:
    Attackers(int port, int slow, int idle) : port(port) {
        for (int k = 0; k < slow + idle; ++k) sockets.push_back({Connect(k), k < slow});
        thread = std::thread([this] { Run(); });
    }
    ~Attackers() {
        stop = true;
        thread.join();
        for (auto& s : sockets) close(s.fd);
    }
    int connected() const { return live; }

private:
    struct Attacker {
        int fd;
        bool slow;
    };
    int Connect(int k) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in from{}, to{};
        from.sin_family = to.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7F000002 + k % 8);
        to.sin_addr.s_addr = htonl(0x7F000001);
        to.sin_port = htons(uint16_t(port));
        if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            close(fd);
            return -1;
        }
        fcntl(fd, F_SETFL, O_NONBLOCK);
        return fd;
    }
    void Run() {
        const std::string header = "POST /records/user_userData HTTP/1.1\r\nHost: x\r\nX-Slow: ";
        for (size_t tick = 0; !stop; ++tick) {
            int alive = 0;
            for (size_t k = 0; k < sockets.size(); ++k) {
                auto& a = sockets[k];
                char scrap[256];
                bool closed = a.fd < 0 || recv(a.fd, scrap, sizeof scrap, 0) == 0;
                if (a.slow && !closed) closed = send(a.fd, tick < header.size() ? &header[tick] : "a", 1, MSG_NOSIGNAL) < 0;
                if (closed) {
                    if (a.fd >= 0) close(a.fd);
                    a.fd = Connect(int(k));
                }
                alive += a.fd >= 0;
            }
            live = alive;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    int port;
    std::vector<Attacker> sockets;
    std::atomic<bool> stop = false;
    std::atomic<int> live = 0;
    std::thread thread;
};

// /health on a fresh connection every 20 ms for the time given.
Figures HealthLatency(const std::string& url, double seconds) {
    std::vector<double> latencies;
    size_t failed = 0;
    auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < until) {
        httplib::Client client(url);
        client.set_read_timeout(5, 0);
        auto start = Clock::now();
        auto r = client.Get("/health");
        if (r && r->status == 200) latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        else ++failed;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Summarise(std::move(latencies), seconds, failed);
}

void Row(const std::string& target, const std::string& what, int clients, const Figures& f, double cpuSeconds = 0) {
    double cpuPerSave = f.perSecond > 0 && cpuSeconds > 0 ? cpuSeconds / (f.perSecond * f.seconds) * 1e6 : 0;
    std::printf("| %-24s | %-28s | %5d | %9.0f | %8.2f | %8.2f | %8.2f | %8.0f | %6zu |\n", target.c_str(), what.c_str(),
                clients, f.perSecond, f.p50Ms, f.p99Ms, f.maxMs, cpuPerSave, f.failed);
    std::fflush(stdout);
}

// Saves of unique fields by 100 clients; the server is killed with SIGKILL after `seconds`. Gives the number of
// acknowledged saves missing after the restart, and how many were acknowledged.
std::pair<size_t, size_t> KillUnderLoad(const ServerSettings& settings, double seconds) {
    std::vector<std::pair<int, std::string>> acknowledged;  // client, field
    {
        ChildServer server = ServiceServer(settings);
        auto tokens = SignUpPlayers(server.Url(), 100, "Victim");
        std::mutex mutex;
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            server.Kill();
        });
        auto field = [](int n) { return "k" + std::to_string(n); };
        RunClients(server.port, 100, seconds + 2,
                   [&](int c, int n) {
                       return Step{"/records/user_townQuest", nlohmann::json{{"set", {{field(n), {{"int", n}}}}}}.dump(), tokens[c]};
                   },
                   [&](int c, int n) {
                       std::lock_guard lock(mutex);
                       acknowledged.emplace_back(c, field(n));
                   });
        killer.join();
    }
    auto store = OpenStore(settings, false);
    size_t lost = 0;
    std::map<int, Fields> records;
    for (auto& [c, field] : acknowledged) {
        if (!records.count(c)) {
            auto account = store->FindAccount("Victim" + std::to_string(c));
            records[c] = account ? store->ReadRecord(account->userid, "user_townQuest")->fields : Fields{};
        }
        lost += !records[c].count(field);
    }
    return {lost, acknowledged.size()};
}

std::string NewPostgresDatabase(const std::string& cluster) {
    static int made = 0;
    std::string name = "load_" + std::to_string(getpid()) + "_" + std::to_string(std::time(nullptr)) + "_" +
                       std::to_string(made++);
    PGconn* conn = PQconnectdb(cluster.c_str());
    PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    bool created = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(conn);
    if (!created) throw std::runtime_error("cannot make a database in " + cluster);
    return cluster.substr(0, cluster.rfind('/') + 1) + name;
}

const std::vector<int> clientCounts{1, 100, 500};

// Saves at each count of clients, one player per client (the references take the same requests).
void MeasureSaves(const std::string& target, const ChildServer& server, const std::vector<std::string>& tokens,
                  double seconds) {
    for (int clients : clientCounts) {
        double cpuBefore = server.CpuSeconds();
        Figures f = RunClients(server.port, clients, seconds, [&](int c, int n) { return PlayerSave(tokens[c], n); });
        Row(target, "one-field saves", clients, f, server.CpuSeconds() - cpuBefore);
    }
}

// 100 players saving beside 1,000 slow-header and 1,000 idle attackers, and /health on fresh connections.
void MeasureUnderAttack(const std::string& target, const ChildServer& server, const std::vector<std::string>& tokens,
                        double seconds) {
    Attackers attackers(server.port, 1000, 1000);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Figures health;
    std::thread probe([&] { health = HealthLatency(server.Url(), seconds); });
    double cpuBefore = server.CpuSeconds();
    Figures underAttack = RunClients(server.port, 100, seconds, [&](int c, int n) { return PlayerSave(tokens[c], n); });
    double cpu = server.CpuSeconds() - cpuBefore;
    probe.join();
    Row(target, "saves beside 2,000 attackers", 100, underAttack, cpu);
    Row(target, "/health beside 2,000 attackers", attackers.connected(), health);
}
}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    double seconds = 10;
    std::string postgres, only;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--seconds") seconds = std::clamp(std::stod(argv[i + 1]), 1.0, 600.0);
        else if (option == "--postgresql") postgres = argv[i + 1];
        else if (option == "--only") only = argv[i + 1];
        else return std::cerr << "unknown option " << option << "\n", 2;
    }
    InitCrypto();
    std::string pattern = (std::filesystem::temp_directory_path() / "lumino-load-XXXXXX").string();
    std::filesystem::path folder = mkdtemp(pattern.data());
    int maxClients = clientCounts.back();
    std::vector<std::string> fakeTokens;
    for (int c = 0; c < maxClients; ++c) fakeTokens.push_back("client" + std::to_string(c));
    auto measured = [&](const std::string& server) { return server.find(only) != std::string::npos; };

    std::printf("| Server                   | Load                         | Conns | Saves/s   | p50 ms   | p99 ms   | max ms   "
                "| CPU us/save | failed |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    // The references answer a save with the service's own answer to one.
    std::string reply;
    {
        ChildServer probe = ServiceServer(LoadSettings((folder / "probe.db").string()));
        auto token = SignUpPlayers(probe.Url(), 1, "Probe")[0];
        httplib::Client client(probe.Url());
        reply = client.Post("/records/user_userData", {{"X-Session-Token", token}}, R"({"set":{"gold":{"int":1}}})",
                            "application/json")->body;
    }
    ServerSettings base = LoadSettings((folder / "unused.db").string());
    if (measured("bare Beast, no storage")) {
        ChildServer bare = Reference("", reply, base.ioThreads);
        MeasureSaves("bare Beast, no storage", bare, fakeTokens, seconds);
    }
    if (measured("HTTP layer, no storage")) {
        ChildServer layer = HttpLayer(base, reply);
        MeasureSaves("HTTP layer, no storage", layer, fakeTokens, seconds);
    }
    if (measured("bare Beast, group commit")) {
        ChildServer group = Reference((folder / "reference.db").string(), reply, base.ioThreads);
        MeasureSaves("bare Beast, group commit", group, fakeTokens, seconds);
    }
    std::vector<std::pair<std::string, std::string>> stores;
    if (measured("service, SQLite")) stores.emplace_back("service, SQLite", (folder / "load.db").string());
    if (!postgres.empty() && measured("service, PostgreSQL"))
        stores.emplace_back("service, PostgreSQL", NewPostgresDatabase(postgres));
    for (auto& [name, db] : stores) {
        ChildServer server = ServiceServer(LoadSettings(db));
        auto tokens = SignUpPlayers(server.Url(), maxClients, "Player");
        MeasureSaves(name, server, tokens, seconds);
        MeasureUnderAttack(name, server, tokens, seconds);
    }

    std::printf("\n| Store | Acknowledged saves before kill -9 | Lost after restart |\n|---|---|---|\n");
    for (auto& [name, db] : stores) {
        ServerSettings s = LoadSettings(IsPostgresUri(db) ? NewPostgresDatabase(postgres) : (folder / "kill.db").string());
        auto [lost, acknowledged] = KillUnderLoad(s, 3);
        std::printf("| %s | %zu | %zu |\n", name.c_str(), acknowledged, lost);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
