/*
 * Measures how many operations per second concurrent HTTP clients get through, and how long each
 * one takes. Every benchmark hands its request sequence to Run, which drives it from client
 * threads and returns rate and percentiles that Report turns into counters. Both upload benchmarks
 * share one lazily built service with its accounts, while the sign-up benchmark starts a server of
 * its own. The bare handler's rates are kept per client count, so its runs have to come before the
 * service's uploads for the share between them to be shown.
 */
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "BackgroundServer.h"

// The service on loopback: single-field uploads (fetch, set, save) by 1, 16 and 100 clients, sign-ups
// (bound by Argon2id at the interactive limits), and the same uploads against a bare cpp-httplib handler.

namespace {
using Clock = std::chrono::steady_clock;

struct Figures {
    double perSecond = 0, p50Ms = 0, p99Ms = 0;
};

std::filesystem::path NewFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable local string;
    // the returned path copies the result before the string goes away.
    std::string pattern = (std::filesystem::temp_directory_path() / "lumino-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

ServerSettings BenchSettings(const std::filesystem::path& folder, PasswordCost cost) {
    ServerSettings s = ServerSettings::FromEnvironmentAndOptions({});
    s.dbPath = (folder / "backend.db").string();
    s.port = 0;
    s.passwordCost = cost;
    s.threads = 256;
    // All clients connect from the loopback address, so a limit per address would count them as
    // one caller and turn requests away in the middle of a run.
    s.loginsPerMinutePerAddress = s.loginsPerMinutePerAccount = s.signUpsPerHourPerAddress = 1 << 30;
    return s;
}

// Runs `clients` threads with a kept-alive connection each, `perClient` operations per thread.
Figures Run(const std::string& url, int clients, int perClient, const std::function<bool(httplib::Client&, int, int)>& op) {
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<int> ready = 0;
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // The counter c is captured by value because the loop goes on changing it; the locals
        // captured by reference stay alive until the joins below.
        threads.emplace_back([&, c] {
            httplib::Client client(url);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::vector<double> mine;
            ++ready;
            while (!go) std::this_thread::yield();
            for (int n = 0; n < perClient; ++n) {
                auto start = Clock::now();
                // A failed operation leaves no latency, but its time still counts in the elapsed
                // seconds, so failures lower the rate.
                if (!op(client, c, n)) continue;
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            // Each thread merges its own list once at the end, so the lock is never taken between
            // timed operations.
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    while (ready < clients) std::this_thread::yield();
    // The clock starts once every thread is waiting and before any is released, so thread creation
    // stays out of the rate.
    auto start = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) return {};
    // Both indices stay below the size: 2000 samples give 1000 and 1980, while 20 samples give 10
    // and 19, making p99 the slowest one.
    return {latencies.size() / seconds, latencies[latencies.size() / 2], latencies[latencies.size() * 99 / 100]};
}

void Report(benchmark::State& state, const Figures& f, const char* rateName) {
    state.counters[rateName] = f.perSecond;
    state.counters["p50_ms"] = f.p50Ms;
    state.counters["p99_ms"] = f.p99Ms;
}

// Fewer operations per client as clients grow keep the totals at 2000, 4800 and 6000.
int PerClient(int clients) { return clients == 1 ? 2000 : clients == 16 ? 300 : 60; }

std::map<int, double> bareRates;

// The service with one account per client, made once.
struct UploadBench {
    UploadBench() : folder(NewFolder()), server(BenchSettings(folder, PasswordCost::Minimum())) {
        // One account for each client of the largest run; client numbers index tokens, so a run
        // above 100 clients needs more accounts here.
        for (int c = 0; c < 100; ++c)
            tokens.push_back(server.service().SignUp("Bench" + std::to_string(c), "secret1", {}, "bench").token);
    }
    ~UploadBench() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    BackgroundServer server;
    std::vector<std::string> tokens;
};

UploadBench& Uploads() {
    static UploadBench bench;
    return bench;
}
}  // namespace

// The same two requests answered by a bare cpp-httplib handler with a record-sized body.
static void BM_BareHandlerUpload(benchmark::State& state) {
    int clients = static_cast<int>(state.range(0));
    httplib::Server bare;
    // A kept-alive connection occupies a pool thread while it lasts, so the pool must exceed the
    // 100 clients.
    bare.new_task_queue = [] { return new httplib::ThreadPool(256); };
    bare.set_tcp_nodelay(true);
    bare.set_keep_alive_max_count(1000);
    bare.set_keep_alive_timeout(2);
    std::string record;
    {
        httplib::Client probe(Uploads().server.Url());
        record = probe.Get("/records/user_userData", {{"X-Session-Token", Uploads().tokens[0]}})->body;
    }
    bare.Get("/records/user_userData", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(record, "application/json");
    });
    bare.Post("/records/user_userData", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(record, "application/json");
    });
    int socket = -1;
    // Captures the descriptor so that listen can be called on it again with a longer backlog
    // before accepting starts.
    bare.set_socket_options([&](int s) { socket = s; });
    int port = bare.bind_to_any_port("127.0.0.1");
    listen(socket, SOMAXCONN);  // as the service does
    std::thread serving([&] { bare.listen_after_bind(); });
    std::string url = "http://127.0.0.1:" + std::to_string(port);
    Figures f;
    for (auto _ : state) {
        f = Run(url, clients, PerClient(clients), [](httplib::Client& client, int, int n) {
            auto got = client.Get("/records/user_userData");
            std::string body = nlohmann::json{{"set", {{"gold", {{"int", n}}}}}}.dump();
            auto saved = client.Post("/records/user_userData", body, "application/json");
            return got && saved;
        });
    }
    // Stopping makes listen_after_bind return; without it the join would wait for ever.
    bare.stop();
    serving.join();
    bareRates[clients] = f.perSecond;
    Report(state, f, "uploads_per_s");
}
// Real time is used because the work happens on other threads, while the benchmark's own thread
// mostly waits.
BENCHMARK(BM_BareHandlerUpload)->Arg(1)->Arg(16)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// One upload: fetch the player's "user_userData", set one field, save it.
static void BM_SingleFieldUpload(benchmark::State& state) {
    int clients = static_cast<int>(state.range(0));
    UploadBench& bench = Uploads();
    Figures f;
    for (auto _ : state) {
        f = Run(bench.server.Url(), clients, PerClient(clients), [&](httplib::Client& client, int c, int n) {
            httplib::Headers session{{"X-Session-Token", bench.tokens[c]}};
            auto got = client.Get("/records/user_userData", session);
            std::string body = nlohmann::json{{"set", {{"gold", {{"int", n}}}}}}.dump();
            auto saved = client.Post("/records/user_userData", session, body, "application/json");
            return got && got->status == 200 && saved && saved->status == 200;
        });
    }
    Report(state, f, "uploads_per_s");
    // The lookup comes first because indexing a missing count would insert a zero and divide by
    // it.
    if (bareRates.count(clients)) state.counters["share_of_bare"] = f.perSecond / bareRates[clients];
}
BENCHMARK(BM_SingleFieldUpload)->Arg(1)->Arg(16)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Sign-ups with the production password hashing (Argon2id, libsodium's interactive limits).
static void BM_SignUp(benchmark::State& state) {
    int clients = static_cast<int>(state.range(0));
    auto folder = NewFolder();
    Figures f;
    {
        BackgroundServer server(BenchSettings(folder, PasswordCost::Interactive()));
        for (auto _ : state) {
            f = Run(server.Url(), clients, clients == 1 ? 20 : 4, [](httplib::Client& client, int c, int n) {
                // The n between the numbers keeps names unique: client 1, sign-up 11 gives S1n11,
                // and client 11, sign-up 1 gives S11n1.
                std::string name = std::string("S").append(std::to_string(c)).append("n").append(std::to_string(n));
                auto r = client.Post("/users/signup", nlohmann::json{{"username", name}, {"password", "secret1"}}.dump(),
                                     "application/json");
                return r && r->status == 200;
            });
        }
    }
    // The inner block has already destroyed the server, so its database folder is no longer in
    // use.
    std::filesystem::remove_all(folder);
    Report(state, f, "signups_per_s");
}
BENCHMARK(BM_SignUp)->Arg(1)->Arg(16)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
