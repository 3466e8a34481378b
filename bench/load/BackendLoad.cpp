// The backend under load and under attack, on loopback only, bounded in time and in clients. Not a test: run it
// by hand on the release build (it takes a few minutes):
//   build/release/bench/backend-load [--seconds 60] [--short-seconds 10] [--postgresql URI]
// With --postgresql (an empty cluster's URI, e.g. from scripts/pg-test-cluster start) every store figure is taken on
// PostgreSQL too, in a new database of that cluster.
//
// For each store, and for a bare Beast handler that answers the same JSON without storing it:
//   - kept-alive clients saving (and every tenth request querying the leaderboard): saves per second, p50 and p99
//     of a save at 1, 16, 100 and 1,000 clients (1,000 for --seconds, the others for --short-seconds);
//   - /health latency on fresh connections while 1,000 slow-header and 1,000 idle attackers hold connections
//     beside 100 saving clients;
//   - kill -9 of the server under load, then a count of the acknowledged saves missing after the restart.
// The server runs in a child process, so that it can be killed.

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

#include "BackgroundServer.h"
#include "HttpServer.h"
#include "OpenStore.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Figures {
    double perSecond = 0, p50Ms = 0, p99Ms = 0, maxMs = 0;
    size_t failed = 0;
};

Figures Summarise(std::vector<double> latencies, double seconds, size_t failed) {
    Figures f;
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

// A server in a child process; gives its port through a pipe. `bare` answers every request with `reply`.
struct ChildServer {
    pid_t pid = -1;
    int port = -1;

    ChildServer(const ServerSettings& settings, const std::string* bare) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        std::fflush(nullptr);  // else the child would print what the parent has not yet
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int bound = -1;
            std::unique_ptr<BackgroundServer> service;
            std::unique_ptr<HttpServer> plain;
            std::thread serving;
            if (bare) {
                plain = std::make_unique<HttpServer>([reply = *bare](HttpRequest) { return HttpReply{200, reply}; }, settings);
                bound = plain->Bind();
                serving = std::thread([&] { plain->Serve(); });
            } else {
                service = std::make_unique<BackgroundServer>(settings);
                bound = service->port();
            }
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
};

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

// Runs `clients` kept-alive clients until the time is up; each op returns whether it was a save that succeeded.
// Gives the figures of the saves.
Figures RunClients(const std::string& url, int clients, double seconds,
                   const std::function<int(httplib::Client&, int client, int n)>& op) {
    std::mutex mutex;
    std::vector<double> latencies;
    size_t failed = 0;
    std::atomic<int> ready = 0;
    std::atomic<bool> go = false;
    Clock::time_point until;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client(url);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30, 0);
            std::vector<double> mine;
            size_t myFailures = 0;
            ++ready;
            while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (int n = 0; Clock::now() < until; ++n) {
                auto start = Clock::now();
                int result = op(client, c, n);  // 1 a save, 0 another request, -1 a failure
                if (result == 1) mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (result < 0) ++myFailures;
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            failed += myFailures;
        });
    }
    while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    go = true;
    for (auto& t : threads) t.join();
    return Summarise(std::move(latencies), seconds, failed);
}

// A player's turn: a one-field save of its "user_userData", and every tenth turn a leaderboard query first.
int PlayerTurn(httplib::Client& client, const std::string& token, int n) {
    httplib::Headers session{{"X-Session-Token", token}};
    if (n % 10 == 9) {
        auto q = client.Post("/classes/UserData/query", session, R"({"order":"power","limit":10})", "application/json");
        return q && q->status == 200 ? 0 : -1;
    }
    std::string body = nlohmann::json{{"set", {{"gold", {{"int", n}}}}}}.dump();
    auto saved = client.Post("/records/user_userData", session, body, "application/json");
    return saved && saved->status == 200 ? 1 : -1;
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

void Row(const std::string& target, const std::string& what, int clients, const Figures& f) {
    std::printf("| %-10s | %-28s | %5d | %9.0f | %8.2f | %8.2f | %8.2f | %6zu |\n", target.c_str(), what.c_str(), clients,
                f.perSecond, f.p50Ms, f.p99Ms, f.maxMs, f.failed);
    std::fflush(stdout);
}

// Saves of unique fields by 100 clients; the server is killed with SIGKILL after `seconds`. Gives the number of
// acknowledged saves missing after the restart, and how many were acknowledged.
std::pair<size_t, size_t> KillUnderLoad(const ServerSettings& settings, double seconds) {
    std::vector<std::pair<int, std::string>> acknowledged;  // client, field
    std::vector<std::string> names;
    {
        ChildServer server(settings, nullptr);
        auto tokens = SignUpPlayers(server.Url(), 100, "Victim");
        std::mutex mutex;
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            server.Kill();
        });
        RunClients(server.Url(), 100, seconds + 2, [&](httplib::Client& client, int c, int n) {
            std::string field = "k" + std::to_string(n);
            nlohmann::json body{{"set", {{field, {{"int", n}}}}}};
            auto r = client.Post("/records/user_townQuest", {{"X-Session-Token", tokens[c]}}, body.dump(), "application/json");
            if (!r || r->status != 200) return -1;
            std::lock_guard lock(mutex);
            acknowledged.emplace_back(c, field);
            return 1;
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
    std::string name = "load_" + std::to_string(getpid()) + "_" + std::to_string(std::time(nullptr));
    PGconn* conn = PQconnectdb(cluster.c_str());
    PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    bool created = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(conn);
    if (!created) throw std::runtime_error("cannot make a database in " + cluster);
    return cluster.substr(0, cluster.rfind('/') + 1) + name;
}

void Measure(const std::string& target, const ServerSettings& settings, const std::string* bare, double shortSeconds,
             double seconds) {
    ChildServer server(settings, bare);
    auto tokens = SignUpPlayers(server.Url(), bare ? 1 : 1000, "Player");
    for (int clients : {1, 16, 100, 1000}) {
        Figures f = RunClients(server.Url(), clients, clients == 1000 ? seconds : shortSeconds,
                               [&](httplib::Client& client, int c, int n) {
                                   return PlayerTurn(client, tokens[bare ? 0 : c], n);
                               });
        Row(target, "saves (1 in 10 a query)", clients, f);
    }
    Attackers attackers(server.port, 1000, 1000);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Figures health;
    std::thread probe([&] { health = HealthLatency(server.Url(), shortSeconds); });
    Figures underAttack = RunClients(server.Url(), 100, shortSeconds, [&](httplib::Client& client, int c, int n) {
        return PlayerTurn(client, tokens[bare ? 0 : c], n);
    });
    probe.join();
    Row(target, "saves beside 2,000 attackers", 100, underAttack);
    Row(target, "/health beside 2,000 attackers", attackers.connected(), health);
}
}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    double seconds = 60, shortSeconds = 10;
    std::string postgres;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--seconds") seconds = std::min(600.0, std::stod(argv[i + 1]));
        else if (option == "--short-seconds") shortSeconds = std::min(600.0, std::stod(argv[i + 1]));
        else if (option == "--postgresql") postgres = argv[i + 1];
        else return std::cerr << "unknown option " << option << "\n", 2;
    }
    InitCrypto();
    std::string pattern = (std::filesystem::temp_directory_path() / "lumino-load-XXXXXX").string();
    std::filesystem::path folder = mkdtemp(pattern.data());

    std::vector<std::pair<std::string, std::string>> stores{{"SQLite", (folder / "load.db").string()}};
    if (!postgres.empty()) stores.emplace_back("PostgreSQL", NewPostgresDatabase(postgres));

    std::printf("| Server     | Load                         | Conns | Saves/s   | p50 ms   | p99 ms   | max ms   | failed |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    // The bare handler answers a save with the service's own answer to one.
    std::string reply;
    {
        ServerSettings s = LoadSettings((folder / "probe.db").string());
        ChildServer probe(s, nullptr);
        auto token = SignUpPlayers(probe.Url(), 1, "Probe")[0];
        httplib::Client client(probe.Url());
        reply = client.Post("/records/user_userData", {{"X-Session-Token", token}}, R"({"set":{"gold":{"int":1}}})",
                            "application/json")->body;
    }
    Measure("bare Beast", LoadSettings((folder / "bare.db").string()), &reply, shortSeconds, seconds);
    for (auto& [name, db] : stores) Measure(name, LoadSettings(db), nullptr, shortSeconds, seconds);

    std::printf("\n| Store | Acknowledged saves before kill -9 | Lost after restart |\n|---|---|---|\n");
    for (auto& [name, db] : stores) {
        ServerSettings s = LoadSettings(name == "SQLite" ? (folder / "kill.db").string() : NewPostgresDatabase(postgres));
        auto [lost, acknowledged] = KillUnderLoad(s, 3);
        std::printf("| %s | %zu | %zu |\n", name.c_str(), acknowledged, lost);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
