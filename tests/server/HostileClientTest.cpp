#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <gtest/gtest.h>
#include <thread>

#include "BackendTestServer.h"
#include "DescriptorLimit.h"

// Clients that hold connections without finishing their requests, and crowds of kept-alive players.
// Attackers connect from other loopback addresses (127.0.0.x) so that the cap per address spares the test's own.

namespace {
// A raw connection to the server from a chosen loopback address; -1 when it cannot connect.
int Connect(int port, const char* from) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Whether the server has closed the connection (end of stream or reset) within the time, reading what it sends.
bool ClosedWithin(int fd, std::chrono::milliseconds time) {
    auto until = std::chrono::steady_clock::now() + time;
    char scrap[4096];
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        ssize_t n = recv(fd, scrap, sizeof scrap, 0);
        if (n <= 0) return true;
    }
    return false;
}

// Asks /health on a fresh connection and gives the status, 0 when there was no answer in two seconds.
int Health(const BackendTestServer& server) {
    httplib::Client client(server.Url());
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(2, 0);
    auto r = client.Get("/health");
    return r ? r->status : 0;
}

ServerSettings QuickDeadlines() {
    ServerSettings s = BackendTestServer::TestSettings(BackendTestServer::MakeFolder());
    s.threads = 64;
    s.headerTimeoutMs = 300;
    s.bodyTimeoutMs = 300;
    s.idleTimeoutMs = 300;
    s.maxConnectionsPerAddress = 400;
    return s;
}
}  // namespace

TEST(HostileClients, ClientsTricklingTheirHeadersAreCutOffAndHealthStaysAnswered) {
    BackendTestServer server(QuickDeadlines());
    std::vector<int> slow;
    for (int k = 0; k < 200; ++k) slow.push_back(Connect(server.port(), "127.0.0.2"));
    ASSERT_EQ(std::count(slow.begin(), slow.end(), -1), 0);
    // One header byte to each every 50 ms: every connection stays busy, none ever finishes its headers.
    std::atomic<bool> stop = false;
    std::thread trickle([&] {
        const std::string request = "GET /health HTTP/1.1\r\nHost: x\r\nX-Padding: ";
        for (size_t at = 0; !stop; ++at) {
            for (int fd : slow) send(fd, at < request.size() ? &request[at] : "a", 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    EXPECT_EQ(Health(server), 200);
    for (int fd : slow) EXPECT_TRUE(ClosedWithin(fd, std::chrono::seconds(3))) << "a trickling client was kept";
    stop = true;
    trickle.join();
    for (int fd : slow) close(fd);
}

TEST(HostileClients, SilentAndIdleConnectionsAreClosedAndTheCapPerAddressHolds) {
    ServerSettings settings = QuickDeadlines();
    settings.maxConnectionsPerAddress = 50;
    BackendTestServer server(settings);
    // Three hundred silent connections from one address: the fifty admitted are closed at their header deadline,
    // the rest at once.
    std::vector<int> silent;
    for (int k = 0; k < 300; ++k) silent.push_back(Connect(server.port(), "127.0.0.3"));
    EXPECT_EQ(Health(server), 200);
    for (int fd : silent) {
        EXPECT_TRUE(fd >= 0 && ClosedWithin(fd, std::chrono::seconds(3)));
        close(fd);
    }
    // A kept-alive connection that has been answered is closed once it idles past its time.
    int idle = Connect(server.port(), "127.0.0.4");
    std::string request = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_EQ(send(idle, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    char answer[512];
    EXPECT_GT(recv(idle, answer, sizeof answer, 0), 0);
    EXPECT_TRUE(ClosedWithin(idle, std::chrono::seconds(3)));
    close(idle);
}

TEST(HostileClients, EveryOneOfManyKeptAlivePlayersIsAnswered) {
    BackendTestServer server(QuickDeadlines());
    constexpr int players = 150;
    std::atomic<int> answered = 0;
    std::vector<std::thread> threads;
    for (int p = 0; p < players; ++p) {
        threads.emplace_back([&] {
            httplib::Client client(server.Url());
            client.set_keep_alive(true);
            client.set_read_timeout(3, 0);
            bool any = false;
            // A request every 20 ms for two seconds: busy, never idle, like a player in a battle.
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (std::chrono::steady_clock::now() < until) {
                auto r = client.Get("/health");
                any = any || (r && r->status == 200);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (any) ++answered;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(answered, players);
}

TEST(HostileClients, HeadersPastTheirCapAreAnswered431WithACodeAndLogged) {
    std::ostringstream captured;
    auto* previous = std::cerr.rdbuf(captured.rdbuf());
    std::string answer;
    {
        BackendTestServer server(QuickDeadlines());
        int fd = Connect(server.port(), "127.0.0.6");
        std::string request = "GET /health HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(20 * 1024, 'p') + "\r\n\r\n";
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char scrap[4096];
        for (ssize_t n; (n = recv(fd, scrap, sizeof scrap, 0)) > 0;) answer.append(scrap, n);
        close(fd);
    }
    std::cerr.rdbuf(previous);
    ASSERT_EQ(answer.rfind("HTTP/1.1 431", 0), 0u) << answer;
    auto body = nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n") + 4), nullptr, false);
    EXPECT_EQ(body.value("code", 0), 116) << answer;
    EXPECT_NE(captured.str().find("431"), std::string::npos) << captured.str();
}

TEST(HostileClients, ALowDescriptorLimitIsRaisedSoSilentCrowdsLockNoPlayerOut) {
    ServerSettings settings = BackendTestServer::TestSettings(BackendTestServer::MakeFolder());
    int port = 0;
    // The service starts under a soft limit of 1,024 descriptors, its hard limit left as the system has it.
    pid_t child = BackendTestServer::StartInChild(settings, port, [] {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::min<rlim_t>(1024, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    });
    ASSERT_GT(port, 0);
    std::vector<int> silent;
    for (int k = 0; k < 1100; ++k) silent.push_back(Connect(port, ("127.0.0." + std::to_string(2 + k % 5)).c_str()));
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(2, 0);
    auto r = client.Get("/health");
    EXPECT_TRUE(r && r->status == 200);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (int fd : silent) close(fd);
    std::filesystem::remove_all(std::filesystem::path(settings.dbPath).parent_path());
}

TEST(HostileClients, TheConnectionCapLeavesRoomUnderTheDescriptorLimit) {
    struct Case { int wanted; long descriptors; int threads; int cap; };
    for (auto [wanted, descriptors, threads, cap] :
         {Case{10000, 1024, 64, 1024 - 64 - 3 * 66}, Case{10000, 1048576, 64, 10000}, Case{500, 1024, 4, 500},
          Case{10000, 100, 64, 1}})
        EXPECT_EQ(ConnectionCapUnder(wanted, descriptors, threads), cap) << descriptors;
}

TEST(HostileClients, BodiesAndAnswersHeldForAllConnectionsStayWithinTheirBudget) {
    ServerSettings settings = QuickDeadlines();
    settings.maxHeldBytes = 2 * 1024 * 1024;
    settings.bodyTimeoutMs = 2000;
    BackendTestServer server(settings);
    Session player = server.service().SignUp("Olga", "secret1", {}, "127.0.0.1");
    // A record of about 600 KB, so that each answer holding it is large.
    for (int part = 0; part < 3; ++part) {
        nlohmann::json set;
        for (int k = 0; k < 7; ++k) set["part" + std::to_string(part * 7 + k)] = {{"text", std::string(30000, 'r')}};
        server.service().SaveRecord(player.account, "user_town", {{"set", set}});
    }
    size_t largest = 0;
    std::atomic<bool> attacking = true;
    std::thread watcher([&] {
        while (attacking) {
            largest = std::max(largest, server.HeldBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Forty clients announce bodies they never send, forty more ask for the large record and never read it.
    std::vector<int> attackers;
    const std::string unsent = "POST /records/user_town HTTP/1.1\r\nHost: x\r\nContent-Length: 200000\r\n\r\n";
    const std::string unread = "GET /records/user_town HTTP/1.1\r\nHost: x\r\nX-Session-Token: " + player.token + "\r\n\r\n";
    for (int k = 0; k < 80; ++k) {
        int fd = Connect(server.port(), "127.0.0.7");
        int small = 4096;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        const std::string& request = k % 2 ? unread : unsent;
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        attackers.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    size_t heldDuringAttack = server.HeldBytes();
    EXPECT_EQ(Health(server), 200);
    attacking = false;
    watcher.join();
    for (int fd : attackers) close(fd);
    EXPECT_GT(heldDuringAttack, 1024u * 1024) << "the attack held nothing: it did not happen";
    EXPECT_LE(largest, settings.maxHeldBytes);
}

namespace {
// A self-signed certificate and key for localhost, written as PEM files into the folder.
void WriteSelfSignedCertificate(const std::filesystem::path& cert, const std::filesystem::path& key) {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, pkey);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(x, name);
    X509_sign(x, pkey, EVP_sha256());
    FILE* out = std::fopen(cert.c_str(), "w");
    PEM_write_X509(out, x);
    std::fclose(out);
    out = std::fopen(key.c_str(), "w");
    PEM_write_PrivateKey(out, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(x);
    EVP_PKEY_free(pkey);
}
}  // namespace

TEST(HostileClients, TlsServesHttpsAndCutsOffASilentHandshake) {
    ServerSettings settings = QuickDeadlines();
    auto folder = std::filesystem::path(settings.dbPath).parent_path();
    settings.certFile = (folder / "cert.pem").string();
    settings.keyFile = (folder / "key.pem").string();
    WriteSelfSignedCertificate(settings.certFile, settings.keyFile);
    BackendTestServer server(settings);
    httplib::SSLClient secure("127.0.0.1", server.port());
    secure.enable_server_certificate_verification(false);
    secure.set_keep_alive(true);
    for (int k = 0; k < 3; ++k) {
        auto r = secure.Get("/health");
        ASSERT_TRUE(r) << httplib::to_string(r.error());
        EXPECT_EQ(r->status, 200);
    }
    // Plain HTTP gets no answer, and a client that never starts its handshake is let go at the header deadline.
    httplib::Client plain(server.Url());
    plain.set_read_timeout(2, 0);
    auto refused = plain.Get("/health");
    EXPECT_TRUE(!refused || refused->status != 200);
    int silent = Connect(server.port(), "127.0.0.5");
    EXPECT_TRUE(silent >= 0 && ClosedWithin(silent, std::chrono::seconds(3)));
    close(silent);
}
