/*
 * Tests that acknowledged writes outlive a killed server, that earlier versions of a record are
 * kept and can be put back, and how the operator's commands treat a missing database and SIGPIPE.
 * The kill test runs the service in a child process, since SIGKILL would otherwise end the test as
 * well, and then opens the store directly to compare it with what the writers saw acknowledged. It
 * runs once for each store that TestStores names. The restore test calls BackendMain while its
 * server is still running on the same database.
 */
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "BackendClientTest.h"
#include "Cli.h"
#include "OpenStore.h"
#include "TestStores.h"

class Durability : public ::testing::TestWithParam<std::string> {};

TEST_P(Durability, KillingTheServerDuringWritesLosesNoAcknowledgedWrite) {
    auto folder = BackendTestServer::MakeFolder();
    std::string reason;
    ServerSettings settings = TestStores::ServiceSettings(GetParam(), folder, reason);
    // An empty path is the sign that this store cannot be tested here; reason then says why.
    if (settings.dbPath.empty()) GTEST_SKIP() << reason;
    int port = 0;
    pid_t child = BackendTestServer::StartInChild(settings, port);
    ASSERT_GT(child, 0);
    ASSERT_GT(port, 0);
    std::string url = "http://127.0.0.1:" + std::to_string(port);
    httplib::Client signUp(url);
    auto r = signUp.Post("/users/signup", nlohmann::json{{"username", "Vera"}, {"password", "secret1"}}.dump(),
                         "application/json");
    ASSERT_TRUE(r && r->status == 200);
    std::string token = nlohmann::json::parse(r->body).at("sessionToken");

    std::mutex mutex;
    std::vector<std::string> acknowledged;
    std::atomic<bool> stop = false;
    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w) {
        writers.emplace_back([&, w] {
            httplib::Client client(url);
            client.set_read_timeout(2, 0);
            for (int n = 0; !stop; ++n) {
                // Each write has a field of its own, such as w3_17 for the writer 3 and its write
                // 17, and the text repeats the name. A lost write and a mixed-up value can
                // therefore both be recognised.
                std::string field = std::string("w").append(std::to_string(w)).append("_").append(std::to_string(n));
                nlohmann::json body{{"set", {{field, {{"text", field}}}}}};
                auto reply = client.Post("/records/user_townQuest", {{"X-Session-Token", token}}, body.dump(), "application/json");
                // Without a reply the write may or may not have been stored, so it is not recorded
                // and the writer ends. Only a 200 counts as a promise to check.
                if (!reply) return;
                if (reply->status != 200) continue;
                std::lock_guard lock(mutex);
                acknowledged.push_back(field);
            }
        });
    }
    // Waits for 150 acknowledged writes, but no longer than about 400 times 10 ms, or four
    // seconds.
    for (int waited = 0; waited < 400; ++waited) {
        {
            std::lock_guard lock(mutex);
            if (acknowledged.size() >= 150) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The kill comes before stop is set, so that it hits the server while the writers are still
    // sending.
    kill(child, SIGKILL);
    stop = true;
    for (auto& t : writers) t.join();
    // The child has to be gone before the store is opened here, so that two processes do not hold
    // it at once.
    waitpid(child, nullptr, 0);

    ASSERT_GE(acknowledged.size(), 20u);
    auto store = OpenStore(settings, false);
    auto account = store->FindAccount("Vera");
    ASSERT_TRUE(account);
    auto record = store->ReadRecord(account->userid, "user_townQuest");
    ASSERT_TRUE(record);
    for (const std::string& field : acknowledged) {
        auto it = record->fields.find(field);
        ASSERT_NE(it, record->fields.end()) << field << " was acknowledged and lost";
        EXPECT_EQ(it->second.s, field);
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Stores, Durability, ::testing::ValuesIn(TestStores::Names()),
                         [](const auto& info) { return info.param; });

TEST_F(BackendClientTest, RestorePutsAnEarlierVersionOfARecordBack) {
    auto client = NewClient();
    SignUp(*client, "Wim");
    BackendObject buildings = client->CurrentUser()->Get("user_buildings");
    for (const char* levels : {"1,0,0,0,0,0,0,0", "2,1,0,0,0,0,0,0", "0,0,0,0,0,0,0,0"}) {
        buildings.SetText("buildings", levels);
        ASSERT_TRUE(Await(buildings.SaveAsync()));
    }
    auto versions = server.service().Versions("Wim", "user_buildings");
    // The newest version comes first: index 0 is the save of all zeros, index 1 the one before it.
    ASSERT_EQ(versions.size(), 4u);  // as made, then three saves
    EXPECT_EQ(versions[1].fields.at("buildings").s, "2,1,0,0,0,0,0,0");

    std::vector<std::string> command{"restore", "--db", server.settings().dbPath, "--template",
                                     server.settings().templatePath, "--user", "Wim", "--record", "user_buildings",
                                     "--version", std::to_string(versions[1].version)};
    ASSERT_EQ(BackendMain(command), 0);
    ASSERT_TRUE(Await(buildings.FetchAsync()));
    EXPECT_EQ(buildings.GetText("buildings"), "2,1,0,0,0,0,0,0");

    // The last argument is the version number, and with four versions made there is no 999 to
    // restore.
    command.back() = "999";
    EXPECT_EQ(BackendMain(command), 1);
}

TEST_F(BackendClientTest, OnlyTheLastTwentySavesOfARecordAreKept) {
    auto client = NewClient();
    SignUp(*client, "Xia");
    BackendObject voyage = client->CurrentUser()->Get("user_userVoyage");
    for (int k = 0; k < 25; ++k) {
        voyage.SetInt("currentvoyage", k);
        ASSERT_TRUE(Await(voyage.SaveAsync()));
    }
    auto versions = server.service().Versions("Xia", "user_userVoyage");
    ASSERT_EQ(versions.size(), 20u);
    // The record as made and 25 saves give 26 versions. The newest 20 hold the values 24 down to
    // 5; the first state and the values 0 to 4 are dropped.
    EXPECT_EQ(versions.front().fields.at("currentvoyage").i, 24);
    EXPECT_EQ(versions.back().fields.at("currentvoyage").i, 5);
}

TEST(OperatorCommands, CommandsOnADatabaseThatIsNotThereMakeNone) {
    auto folder = BackendTestServer::MakeFolder();
    std::string missing = (folder / "typo.db").string();
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"restore", "--db", missing, "--user", "Wim", "--record", "user_buildings"},
          std::vector<std::string>{"mail", "send", "--db", missing, "--userid", "1", "--title", "Hi"}}) {
        EXPECT_EQ(BackendMain(command), 1) << command[0];
        EXPECT_FALSE(std::filesystem::exists(missing)) << command[0];
    }
    std::filesystem::remove_all(folder);
}

TEST(OperatorCommands, EveryCommandIgnoresSigpipeSoAWriteToAClosedClientOnlyFails) {
    // Set to the default first, so that the ignored signal found below can only be the work of
    // BackendMain.
    signal(SIGPIPE, SIG_DFL);
    std::ostringstream shown;
    auto* previous = std::cout.rdbuf(shown.rdbuf());
    BackendMain({"help"});
    std::cout.rdbuf(previous);
    struct sigaction now {};
    // With no new action given, sigaction only reads the current one.
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}
