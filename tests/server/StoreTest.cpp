#include <httplib.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "BackendTestServer.h"
#include "Cli.h"
#include "OpenStore.h"
#include "PgDb.h"
#include "ServiceError.h"
#include "SqliteStore.h"
#include "TestStores.h"

// The same behaviour from every store: run against SQLite always, and against PostgreSQL where a cluster is given.

namespace {
const RecordLimits limits{2048, 64 * 1024};

// One account with one record of the given fields; gives its player id.
int MakePlayer(Store& store, const std::string& name, const Fields& fields) {
    return store.CreateAccount(name, "hash", [&](int) { return std::vector<std::pair<std::string, Fields>>{{"user_town", fields}}; }).userid;
}

int ServiceCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const ServiceError& e) {
        return e.code;
    }
    return 0;
}

// A store file of an earlier layout at folder/backend.db: the player Kim (id 1), then the tables of `layout`.
std::string EarlierFile(const std::filesystem::path& folder, const std::string& layout) {
    std::string path = (folder / "backend.db").string();
    sqlite3* old = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &old), SQLITE_OK);
    std::string sql = R"(
CREATE TABLE master(id INTEGER PRIMARY KEY CHECK(id = 1), last_id INTEGER NOT NULL);
INSERT INTO master VALUES(1, 1);
CREATE TABLE users(userid INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE, pw_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL);
INSERT INTO users VALUES(1, 'Kim', 'hash', 0);
)" + layout;
    EXPECT_EQ(sqlite3_exec(old, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(old);
    sqlite3_close(old);
    return path;
}

// Whether the store file holds a table or an index of that name.
bool FileHolds(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    bool held = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return held;
}

// The first column of a table's primary key in the store file.
std::string FirstKeyColumn(const std::string& path, const std::string& table) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1) WHERE pk = 1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::string column = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return column;
}
}  // namespace

class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string reason;
        store = TestStores::Make(GetParam(), folder, {20, 4, 16 * 1024}, reason);
        if (!store) GTEST_SKIP() << reason;
    }
    void TearDown() override {
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder = BackendTestServer::MakeFolder();
    std::unique_ptr<Store> store;
};

TEST_P(StoreTest, SavesArrivingTogetherAllLandAndARefusedOneSparesTheOthers) {
    int userid = MakePlayer(*store, "Ada", {{"title", FieldValue::Text("none")}});
    std::vector<std::thread> writers;
    std::vector<int> codes(32, -1);
    for (int w = 0; w < 32; ++w) {
        writers.emplace_back([&, w] {
            std::string field = "f" + std::to_string(w);
            // Every other writer sends a number into the text field: that save alone is refused.
            Fields sets{{field, FieldValue::Int(w)}};
            if (w % 2) sets["title"] = FieldValue::Int(1);
            codes[w] = ServiceCode([&] { store->SaveRecord(userid, "user_town", sets, {{"count", 1}}, limits); });
        });
    }
    for (auto& t : writers) t.join();
    auto record = store->ReadRecord(userid, "user_town");
    ASSERT_TRUE(record);
    for (int w = 0; w < 32; ++w) {
        EXPECT_EQ(codes[w], w % 2 ? ErrorCode::IncorrectType : 0) << w;
        EXPECT_EQ(record->fields.count("f" + std::to_string(w)), w % 2 ? 0u : 1u) << w;
    }
    EXPECT_EQ(record->fields.at("count").i, 16);
    EXPECT_EQ(record->fields.at("title").s, "none");
    EXPECT_EQ(record->version, 17);
}

TEST_P(StoreTest, EveryKeptVersionIsTheRecordAsItWasAndRestoresExactly) {
    int userid = MakePlayer(*store, "Bo", {{"level", FieldValue::Int(1)}});
    store->SaveRecord(userid, "user_town", {{"name", FieldValue::Text("Elm")}}, {}, limits);
    store->SaveRecord(userid, "user_town", {{"level", FieldValue::Int(2)}}, {}, limits);
    store->SaveRecord(userid, "user_town", {{"name", FieldValue::Text("Oak")}, {"walls", FieldValue::Float(0.5)}}, {}, limits);
    auto versions = store->RecordVersions(userid, "user_town");
    ASSERT_EQ(versions.size(), 4u);
    const std::vector<Fields> expected{
        {{"level", FieldValue::Int(2)}, {"name", FieldValue::Text("Oak")}, {"walls", FieldValue::Float(0.5)}},
        {{"level", FieldValue::Int(2)}, {"name", FieldValue::Text("Elm")}},
        {{"level", FieldValue::Int(1)}, {"name", FieldValue::Text("Elm")}},
        {{"level", FieldValue::Int(1)}}};
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(versions[k].version, int64_t(4 - k));
        EXPECT_EQ(versions[k].fields, expected[k]) << "version " << versions[k].version;
    }
    // Back to the first: the fields added since go.
    Record restored = store->RestoreRecord(userid, "user_town", 1);
    EXPECT_EQ(restored.version, 5);
    EXPECT_EQ(store->ReadRecord(userid, "user_town")->fields, expected[3]);
    EXPECT_EQ(store->RecordVersions(userid, "user_town").size(), 5u);
    EXPECT_EQ(ServiceCode([&] { store->RestoreRecord(userid, "user_town", 99); }), ErrorCode::ObjectNotFound);
}

TEST_P(StoreTest, ARecordPastItsByteCapIsRefusedAndKeepsItsFields) {
    int userid = MakePlayer(*store, "Cy", {});
    const std::string half(30 * 1024, 'x');
    store->SaveRecord(userid, "user_town", {{"a", FieldValue::Text(half)}, {"b", FieldValue::Text(half)}}, {}, limits);
    EXPECT_EQ(ServiceCode([&] { store->SaveRecord(userid, "user_town", {{"c", FieldValue::Text(half)}}, {}, limits); }),
              ErrorCode::ObjectTooLarge);
    // Growing a field past the cap is refused too; a save that shrinks the record is not.
    EXPECT_EQ(ServiceCode([&] {
                  store->SaveRecord(userid, "user_town", {{"a", FieldValue::Text(half + half)}}, {}, limits);
              }),
              ErrorCode::ObjectTooLarge);
    store->SaveRecord(userid, "user_town", {{"a", FieldValue::Text("small")}}, {}, limits);
    auto record = store->ReadRecord(userid, "user_town");
    EXPECT_EQ(record->fields.size(), 2u);
    EXPECT_EQ(record->fields.at("a").s, "small");
    EXPECT_EQ(ServiceCode([&] {
                  store->SaveRecord(userid, "user_town", {{"x", FieldValue::Int(1)}, {"y", FieldValue::Int(2)}}, {},
                                    RecordLimits{3, 64 * 1024});
              }),
              ErrorCode::ObjectTooLarge);
}

TEST_P(StoreTest, KeptVersionsOfALargeRecordStayWithinAMultipleOfItsSize) {
    const std::string big(30 * 1024, 'a');
    int userid = MakePlayer(*store, "Di", {{"map", FieldValue::Text(big)}, {"layout", FieldValue::Text(big)}});
    // Twenty saves that each replace 30 KB of a 60 KB record: four times its size holds eight of them.
    for (int k = 0; k < 20; ++k)
        store->SaveRecord(userid, "user_town", {{"map", FieldValue::Text(std::string(30 * 1024, char('b' + k)))}}, {}, limits);
    auto versions = store->RecordVersions(userid, "user_town");
    EXPECT_GE(versions.size(), 2u);
    EXPECT_LE(versions.size(), 9u);
    for (size_t k = 0; k < versions.size(); ++k) EXPECT_EQ(versions[k].fields.at("map").s[0], char('b' + 19 - k));
    // Small saves of the same large record are kept twenty deep.
    for (int k = 0; k < 25; ++k) store->SaveRecord(userid, "user_town", {{"turn", FieldValue::Int(k)}}, {}, limits);
    versions = store->RecordVersions(userid, "user_town");
    EXPECT_EQ(versions.size(), 20u);
    EXPECT_EQ(versions.back().fields.at("turn").i, 5);
}

TEST_P(StoreTest, QueriesFilterOrderAndCountEveryPlayersRecord) {
    for (auto [name, power, title] : {std::tuple{"Fay", 30, "knight"}, {"Gil", 10, "squire"}, {"Hal", 20, "knight"},
                                      {"Ivo", 40, "squire"}})
        MakePlayer(*store, name, {{"power", FieldValue::Int(power)}, {"title", FieldValue::Text(title)},
                                  {"speed", FieldValue::Float(power / 8.0)}});
    using Op = Condition::Op;
    RecordQuery strong{{{"power", Op::Greater, FieldValue::Int(15)}}, std::string("power"), 2, {"power", "speed"}};
    auto top = store->QueryRecords("user_town", strong);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].second.at("power").i, 40);
    EXPECT_EQ(top[1].second.at("power").i, 30);
    EXPECT_EQ(top[1].second.at("speed").f, 30 / 8.0);
    // Only the fields asked for are read: a leaderboard never loads whole records.
    EXPECT_EQ(top[0].second.size(), 2u);
    EXPECT_EQ(store->CountRecords("user_town", {{"title", Op::Equal, FieldValue::Text("knight")}}), 2);
    EXPECT_EQ(store->CountRecords("user_town", {{"title", Op::NotEqual, FieldValue::Text("knight")},
                                                {"speed", Op::Greater, FieldValue::Float(2.0)}}),
              1);
    EXPECT_EQ(store->CountRecords("user_town", {{"power", Op::Equal, FieldValue::Text("30")}}), 0);
    // A player without the field of the order comes last.
    int newcomer = MakePlayer(*store, "Jan", {{"title", FieldValue::Text("page")}});
    auto all = store->QueryRecords("user_town", {{}, std::string("power"), 10, {}});
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.back().first, newcomer);
}

TEST_P(StoreTest, AcknowledgedLettersOfThePlayerGoAndEveryOtherStays) {
    int kai = MakePlayer(*store, "Kai", {}), lea = MakePlayer(*store, "Lea", {});
    int64_t first = store->AddLetter({0, kai, "One", "", 0, 0, 0}, "test");
    int64_t second = store->AddLetter({0, kai, "Two", "", 0, 0, 0}, "test");
    int64_t hers = store->AddLetter({0, lea, "Hers", "", 0, 0, 0}, "test");
    // Her letter's id and an id that never was are passed over.
    EXPECT_EQ(store->AcknowledgeLetters(kai, {first, hers, 999999}), 1);
    EXPECT_EQ(store->AcknowledgeLetters(kai, {first}), 0) << "an acknowledgement sent twice removes nothing more";
    EXPECT_EQ(store->AcknowledgeLetters(kai, {}), 0);
    auto left = store->Letters(kai, 10);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, second);
    EXPECT_EQ(store->Letters(lea, 10).size(), 1u);
    // The newest letter gone, the next one still gets a new id.
    EXPECT_EQ(store->AcknowledgeLetters(lea, {hers}), 1);
    EXPECT_GT(store->AddLetter({0, lea, "Next", "", 0, 0, 0}, "test"), hers);
}

TEST_P(StoreTest, TwoServersOnOneStoreShareSessionsRateLimitsAndLetters) {
    store.reset();
    std::string reason;
    ServerSettings settings = TestStores::ServiceSettings(GetParam(), folder, reason);
    settings.loginsPerMinutePerAccount = 3;
    BackgroundServer first(settings), second(settings);
    httplib::Client a(first.Url()), b(second.Url());
    auto signUp = a.Post("/users/signup", R"({"username":"Jory","password":"secret1"})", "application/json");
    ASSERT_TRUE(signUp && signUp->status == 200);
    std::string token = nlohmann::json::parse(signUp->body).at("sessionToken");
    httplib::Headers session{{"X-Session-Token", token}};
    auto me = b.Get("/users/me", session);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->status, 200) << "a session made by one server is known to the other";
    // Log-ins as Jo, in turns on both servers: the fourth in the minute is refused wherever it arrives.
    std::vector<int> codes;
    for (int k = 0; k < 4; ++k) {
        auto r = (k % 2 ? b : a).Post("/users/login", R"({"username":"Jory","password":"wrong99"})", "application/json");
        codes.push_back(r ? nlohmann::json::parse(r->body).value("code", 0) : -1);
    }
    EXPECT_EQ(codes, (std::vector<int>{101, 101, 101, 155}));
    auto sent = b.Post("/admin/mail", {{"X-Admin-Token", settings.adminToken}},
                       nlohmann::json{{"userid", 1}, {"title", "Hello"}}.dump(), "application/json");
    ASSERT_TRUE(sent && sent->status == 200);
    auto mail = a.Post("/classes/userMail/query", session, "{}", "application/json");
    ASSERT_TRUE(mail);
    EXPECT_EQ(nlohmann::json::parse(mail->body)["results"].size(), 1u);
    // Logged out on one, ended on both.
    a.Post("/users/logout", session, "", "application/json");
    EXPECT_EQ(b.Get("/users/me", session)->status, 401);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::ValuesIn(TestStores::Names()),
                         [](const auto& info) { return info.param; });

TEST(PgPipeline, AFailedStatementThrowsItsErrorStopsTheRestAndTheConnectionServesOn) {
    auto folder = BackendTestServer::MakeFolder();
    std::string reason, uri = TestStores::Location("postgresql", folder, reason);
    if (uri.empty()) GTEST_SKIP() << reason;
    PgDb db(uri);
    auto conn = db.Acquire();
    conn->Exec("CREATE TABLE kept(k INTEGER PRIMARY KEY)");
    auto insert = [](int k) { return PgStatement{"INSERT INTO kept VALUES($1)", {PgInt(k)}}; };
    EXPECT_EQ(ServiceCode([&] { conn->Pipeline({insert(1), insert(1), insert(2)}); }), ErrorCode::DuplicateValue);
    // The statements sent together fail together, and the connection is out of the pipeline for the next one.
    auto answers = conn->Pipeline({insert(3), {"SELECT k FROM kept ORDER BY k", {}}});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].Rows(), 1);
    EXPECT_EQ(answers[1].Int(0, 0), 3);
    EXPECT_EQ(conn->Exec("SELECT COUNT(*) FROM kept").Int(0, 0), 1);
    std::filesystem::remove_all(folder);
}

namespace {
// How many statements of this text the connection has prepared.
int64_t PreparedCopies(PgDb::Connection& conn, const std::string& sql) {
    return conn.Exec("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = $1", {sql}).Int(0, 0);
}
}  // namespace

TEST(PgPrepared, AConnectionPreparesEachTextOnceHowEverItIsSent) {
    auto folder = BackendTestServer::MakeFolder();
    std::string reason, uri = TestStores::Location("postgresql", folder, reason);
    if (uri.empty()) GTEST_SKIP() << reason;
    PgDb db(uri);
    auto conn = db.Acquire();
    const std::string twice = "SELECT $1::int * 2";
    const struct {
        const char* how;
        std::function<int64_t()> send;
    } ways[] = {
        {"alone", [&] { return conn->Exec(twice, {PgInt(4)}).Int(0, 0); }},
        {"twice in one pipeline", [&] { return conn->Pipeline({{twice, {PgInt(1)}}, {twice, {PgInt(4)}}})[1].Int(0, 0); }},
        {"alone again", [&] { return conn->Exec(twice, {PgInt(4)}).Int(0, 0); }},
        {"in a pipeline again", [&] { return conn->Pipeline({{"SELECT 1", {}}, {twice, {PgInt(4)}}})[1].Int(0, 0); }},
    };
    for (const auto& way : ways) {
        EXPECT_EQ(way.send(), 8) << way.how;
        EXPECT_EQ(PreparedCopies(*conn, twice), 1) << way.how;
    }
    std::filesystem::remove_all(folder);
}

TEST(PgPrepared, ATextThatFailedToPrepareIsPreparedAgainOnceItCan) {
    auto folder = BackendTestServer::MakeFolder();
    std::string reason, uri = TestStores::Location("postgresql", folder, reason);
    if (uri.empty()) GTEST_SKIP() << reason;
    PgDb db(uri);
    const std::string insert = "INSERT INTO later VALUES($1)";
    const struct {
        const char* how;
        std::function<void(PgDb::Connection&, int)> send;
    } ways[] = {
        {"alone", [&](PgDb::Connection& c, int k) { c.Exec(insert, {PgInt(k)}); }},
        {"in a pipeline", [&](PgDb::Connection& c, int k) { c.Pipeline({{insert, {PgInt(k)}}}); }},
        {"after one that failed", [&](PgDb::Connection& c, int k) { c.Pipeline({{"SELECT 1/0", {}}, {insert, {PgInt(k)}}}); }},
    };
    for (const auto& way : ways) {
        auto conn = db.Acquire();
        conn->Exec("DROP TABLE IF EXISTS later");
        EXPECT_EQ(ServiceCode([&] { way.send(*conn, 1); }), ErrorCode::InternalServerError) << way.how;
        conn->Exec("CREATE TABLE later(k INTEGER PRIMARY KEY)");
        EXPECT_EQ(ServiceCode([&] { conn->Exec(insert, {PgInt(1)}); }), 0) << way.how;
        // Prepared, it still tells a duplicate from other failures.
        EXPECT_EQ(ServiceCode([&] { way.send(*conn, 1); }), way.how == std::string("after one that failed")
                                                               ? ErrorCode::InternalServerError
                                                               : ErrorCode::DuplicateValue) << way.how;
        EXPECT_EQ(PreparedCopies(*conn, insert), 1) << way.how;
    }
    std::filesystem::remove_all(folder);
}

TEST(PgPrepared, AConnectionKeepsABoundedNumberAndSendsTheRestUnprepared) {
    auto folder = BackendTestServer::MakeFolder();
    std::string reason, uri = TestStores::Location("postgresql", folder, reason);
    if (uri.empty()) GTEST_SKIP() << reason;
    PgDb db(uri);
    auto conn = db.Acquire();
    for (int k = 0; k < 1000; ++k) {
        std::string sql = "SELECT $1::int + " + std::to_string(k);
        int64_t sum = k % 2 ? conn->Exec(sql, {PgInt(1)}).Int(0, 0) : conn->Pipeline({{sql, {PgInt(1)}}})[0].Int(0, 0);
        ASSERT_EQ(sum, k + 1);
    }
    EXPECT_LE(conn->Exec("SELECT COUNT(*) FROM pg_prepared_statements").Int(0, 0), 256);
    std::filesystem::remove_all(folder);
}

TEST(PgPrepared, AConnectionThatBrokeIsReplacedAndItsStatementsArePreparedAnew) {
    auto folder = BackendTestServer::MakeFolder();
    std::string reason, uri = TestStores::Location("postgresql", folder, reason);
    if (uri.empty()) GTEST_SKIP() << reason;
    PgDb db(uri), observer(uri);
    const std::string read = "SELECT $1::int + 1";
    const struct {
        const char* how;
        std::function<int64_t(PgDb::Connection&)> send;
    } ways[] = {
        {"alone", [&](PgDb::Connection& c) { return c.Exec(read, {PgInt(1)}).Int(0, 0); }},
        {"in a pipeline", [&](PgDb::Connection& c) { return c.Pipeline({{read, {PgInt(1)}}})[0].Int(0, 0); }},
    };
    for (const auto& way : ways) {
        {
            auto conn = db.Acquire();
            EXPECT_EQ(way.send(*conn), 2) << way.how;
            int64_t pid = conn->Exec("SELECT pg_backend_pid()").Int(0, 0);
            observer.Acquire()->Exec("SELECT pg_terminate_backend($1::int, 5000)", {PgInt(pid)});
            EXPECT_EQ(ServiceCode([&] { way.send(*conn); }), ErrorCode::InternalServerError) << way.how;
        }
        auto conn = db.Acquire();
        EXPECT_EQ(way.send(*conn), 2) << way.how;
        EXPECT_EQ(PreparedCopies(*conn, read), 1) << way.how;
    }
    std::filesystem::remove_all(folder);
}

namespace {
// The PostgreSQL server processes of the clients connected to the observer's database, but the observer's own.
std::set<int64_t> ServerProcesses(PgDb& observer) {
    auto r = observer.Acquire()->Exec("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND "
                                      "backend_type = 'client backend' AND pid <> pg_backend_pid()");
    std::set<int64_t> pids;
    for (int row = 0; row < r.Rows(); ++row) pids.insert(r.Int(row, 0));
    return pids;
}
}  // namespace

TEST(PgStoreStart, AServiceOpensAConnectionForEachStoreThreadAtStartAndItsFirstSavesOpenNoMore) {
    auto folder = BackendTestServer::MakeFolder();
    std::string reason;
    ServerSettings settings = TestStores::ServiceSettings("postgresql", folder, reason);
    if (settings.dbPath.empty()) GTEST_SKIP() << reason;
    settings.threads = 8;
    BackgroundServer server(settings);
    PgDb observer(settings.dbPath);
    auto atStart = ServerProcesses(observer);
    EXPECT_EQ(atStart.size(), 8u);
    constexpr int players = 8;
    std::vector<std::string> tokens;
    httplib::Client signUp(server.Url());
    for (int p = 0; p < players; ++p) {
        auto r = signUp.Post("/users/signup", nlohmann::json{{"username", "Saver" + std::to_string(p)}, {"password", "secret1"}}.dump(),
                             "application/json");
        ASSERT_TRUE(r && r->status == 200);
        tokens.push_back(nlohmann::json::parse(r->body).at("sessionToken"));
    }
    // Every player's first saves at once, as when a crowd arrives.
    std::atomic<int> saved = 0;
    std::vector<std::thread> clients;
    for (int p = 0; p < players; ++p)
        clients.emplace_back([&, p] {
            httplib::Client client(server.Url());
            for (int n = 0; n < 5; ++n) {
                auto r = client.Post("/records/user_userData", {{"X-Session-Token", tokens[p]}},
                                     nlohmann::json{{"set", {{"gold", {{"int", n}}}}}}.dump(), "application/json");
                saved += r && r->status == 200;
            }
        });
    for (auto& c : clients) c.join();
    EXPECT_EQ(saved, players * 5);
    EXPECT_EQ(ServerProcesses(observer), atStart) << "the saves opened connections of their own";
    std::filesystem::remove_all(folder);
}

TEST(PgStoreStart, AnUnreachableDatabaseStopsTheStartWithAMessageThatNamesItsAddressNeverItsPassword) {
    std::ostringstream shown;
    auto* previous = std::cerr.rdbuf(shown.rdbuf());
    int status = BackendMain({"serve", "--listen", "127.0.0.1:0", "--db", "postgresql://lumino:hunter22@127.0.0.1:1/postgres"});
    std::cerr.rdbuf(previous);
    EXPECT_EQ(status, 1);
    for (const char* named : {"cannot connect to PostgreSQL", "127.0.0.1", "port 1", "one for each store thread"})
        EXPECT_NE(shown.str().find(named), std::string::npos) << named << " not in: " << shown.str();
    EXPECT_EQ(shown.str().find("hunter22"), std::string::npos) << shown.str();
}

// Each store thread holds a connection from the start: a database without room for the default takes what fits.
TEST(PgStoreStart, TheStoreThreadsFitTheRoomTheDatabaseHasLeft) {
    struct Case {
        int wanted, room, threads;
    };
    for (const Case& c : {Case{256, 300, 256}, Case{256, 264, 256}, Case{256, 100, 92}, Case{256, 5, 1}, Case{32, 0, 1}})
        EXPECT_EQ(StoreThreadsWithin(c.wanted, c.room), c.threads) << c.wanted << " wanted, room for " << c.room;
    std::string reason;
    auto folder = BackendTestServer::MakeFolder();
    ServerSettings settings = TestStores::ServiceSettings("postgresql", folder, reason);
    if (settings.dbPath.empty()) GTEST_SKIP() << reason;
    // Other tests share the cluster, so the room is only known to lie between none and all of it.
    const std::optional<int> room = RoomOnTheDatabase(settings.dbPath);
    ASSERT_TRUE(room);
    PgDb observer(settings.dbPath);
    EXPECT_GT(*room, 0);
    EXPECT_LT(*room, observer.Acquire()->Exec("SHOW max_connections").Int(0, 0));
    EXPECT_FALSE(RoomOnTheDatabase("postgresql://lumino@127.0.0.1:1/postgres"));
    std::filesystem::remove_all(folder);
}

TEST(SqliteStoreFile, ADatabaseOfTheEarlierLayoutIsUpgradedInPlace) {
    auto folder = BackendTestServer::MakeFolder();
    std::string path = EarlierFile(folder, R"(
CREATE TABLE records(userid INTEGER NOT NULL REFERENCES users(userid), name TEXT NOT NULL, version INTEGER NOT NULL,
  PRIMARY KEY(userid, name)) WITHOUT ROWID;
INSERT INTO records VALUES(1, 'user_town', 7);
CREATE TABLE fields(userid INTEGER NOT NULL, record TEXT NOT NULL, field TEXT NOT NULL, type INTEGER NOT NULL,
  ival INTEGER, fval REAL, tval TEXT, PRIMARY KEY(userid, record, field)) WITHOUT ROWID;
INSERT INTO fields VALUES(1, 'user_town', 'name', 2, NULL, NULL, 'Ash'), (1, 'user_town', 'level', 0, 3, NULL, NULL);
CREATE INDEX fields_by_value ON fields(record, field, ival);
CREATE TABLE record_versions(userid INTEGER NOT NULL, record TEXT NOT NULL, version INTEGER NOT NULL,
  saved_at INTEGER NOT NULL, fields TEXT NOT NULL, PRIMARY KEY(userid, record, version)) WITHOUT ROWID;
)");
    {
        SqliteStore store(path, 1000);
        const Fields before{{"level", FieldValue::Int(3)}, {"name", FieldValue::Text("Ash")}};
        EXPECT_EQ(store.ReadRecord(1, "user_town")->fields, before);
        Record saved = store.SaveRecord(1, "user_town", {{"level", FieldValue::Int(4)}}, {}, RecordLimits{});
        EXPECT_EQ(saved.version, 8);
        auto versions = store.RecordVersions(1, "user_town");
        ASSERT_EQ(versions.size(), 2u);
        EXPECT_EQ(versions[1].fields, before);
        // The record's bytes were counted: "name" + "Ash" + "level" + 8.
        EXPECT_EQ(ServiceCode([&] { store.SaveRecord(1, "user_town", {{"x", FieldValue::Int(1)}}, {}, RecordLimits{2048, 28}); }),
                  ErrorCode::ObjectTooLarge);
        store.SaveRecord(1, "user_town", {{"x", FieldValue::Int(1)}}, {}, RecordLimits{2048, 29});
    }
    // No query reads fields by value, so the index that every save had to write is gone.
    EXPECT_FALSE(FileHolds(path, "fields_by_value"));
    std::filesystem::remove_all(folder);
}

TEST(SqliteStoreFile, VersionsKeptByRecordMoveToTheLogOfVersionsWhole) {
    auto folder = BackendTestServer::MakeFolder();
    // Kim's town at version 3 with its two saves before kept, in the table of versions by record.
    std::string path = EarlierFile(folder, R"(
CREATE TABLE records(userid INTEGER NOT NULL REFERENCES users(userid), name TEXT NOT NULL, version INTEGER NOT NULL,
  field_count INTEGER NOT NULL, bytes INTEGER NOT NULL, PRIMARY KEY(userid, name)) WITHOUT ROWID;
INSERT INTO records VALUES(1, 'user_town', 3, 2, 21);
CREATE TABLE fields(userid INTEGER NOT NULL, record TEXT NOT NULL, field TEXT NOT NULL, type INTEGER NOT NULL,
  ival INTEGER, fval REAL, tval TEXT, PRIMARY KEY(userid, record, field)) WITHOUT ROWID;
INSERT INTO fields VALUES(1, 'user_town', 'level', 0, 3, NULL, NULL), (1, 'user_town', 'name', 2, NULL, NULL, 'Oak');
CREATE TABLE record_undo(userid INTEGER NOT NULL, record TEXT NOT NULL, version INTEGER NOT NULL,
  saved_at INTEGER NOT NULL, bytes INTEGER NOT NULL, undo TEXT NOT NULL, PRIMARY KEY(userid, record, version))
  WITHOUT ROWID;
INSERT INTO record_undo VALUES
  (1, 'user_town', 1, 100, 5, '{"absent":["level"],"set":{}}'),
  (1, 'user_town', 2, 200, 17, '{"absent":["name"],"set":{"level":{"int":1}}}'),
  (1, 'user_town', 3, 300, 20, '{"absent":[],"set":{"level":{"int":2},"name":{"text":"Elm"}}}');
)");
    const std::vector<std::pair<int64_t, Fields>> kept{
        {3, {{"level", FieldValue::Int(3)}, {"name", FieldValue::Text("Oak")}}},
        {2, {{"level", FieldValue::Int(2)}, {"name", FieldValue::Text("Elm")}}},
        {1, {{"level", FieldValue::Int(1)}}}};
    for (int opening = 0; opening < 2; ++opening) {
        SqliteStore store(path, 1000);
        auto versions = store.RecordVersions(1, "user_town");
        ASSERT_EQ(versions.size(), kept.size() + opening);
        for (size_t k = 0; k < kept.size(); ++k) {
            EXPECT_EQ(versions[k + opening].version, kept[k].first);
            EXPECT_EQ(versions[k + opening].savedAt, 100 * kept[k].first);
            EXPECT_EQ(versions[k + opening].fields, kept[k].second) << "version " << kept[k].first;
        }
        // The next save is kept beside the moved ones, once.
        if (opening == 0) {
            EXPECT_EQ(store.SaveRecord(1, "user_town", {{"level", FieldValue::Int(4)}}, {}, RecordLimits{}).version, 4);
        }
    }
    EXPECT_FALSE(FileHolds(path, "record_undo"));
    std::filesystem::remove_all(folder);
}

TEST(SqliteStoreFile, SmallSavesOfALargeRecordDoNotCopyIt) {
    auto folder = BackendTestServer::MakeFolder();
    std::string path = (folder / "backend.db").string();
    auto bytesOnDisk = [&] {
        std::error_code none;
        auto wal = std::filesystem::file_size(path + "-wal", none);
        return std::filesystem::file_size(path) + (none ? 0 : wal);
    };
    {
        SqliteStore store(path, 1000);
        Fields large;
        for (int k = 0; k < 30; ++k) large["part" + std::to_string(k)] = FieldValue::Text(std::string(32 * 1024, 'z'));
        int userid = MakePlayer(store, "Eve", large);
        auto before = bytesOnDisk();
        for (int k = 0; k < 50; ++k)
            store.SaveRecord(userid, "user_town", {{"turn", FieldValue::Int(k)}}, {}, RecordLimits{});
        // A copy of the almost 1 MB record per save would add 20 MB of kept versions.
        EXPECT_LT(bytesOnDisk() - before, 4u * 1024 * 1024);
    }
    std::filesystem::remove_all(folder);
}

TEST(SqliteStoreFile, TheLogStaysSmallWhileSavesKeepComing) {
    auto folder = BackendTestServer::MakeFolder();
    std::string path = (folder / "backend.db").string();
    std::atomic<uintmax_t> largestLog = 0;
    std::atomic<bool> saving = true;
    std::thread watcher([&] {
        while (saving) {
            std::error_code none;
            auto size = std::filesystem::file_size(path + "-wal", none);
            if (!none && size > largestLog) largestLog = size;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    {
        SqliteStore store(path, 1000);
        std::vector<int> players;
        for (int t = 0; t < 32; ++t) players.push_back(MakePlayer(store, "Tam" + std::to_string(t), {}));
        std::vector<std::thread> savers;
        for (int t = 0; t < 32; ++t)
            savers.emplace_back([&, t] {
                for (int n = 0; n < 400; ++n)
                    store.SaveRecord(players[t], "user_town", {{"gold", FieldValue::Int(n)}}, {}, limits);
            });
        for (auto& s : savers) s.join();
        saving = false;
        watcher.join();
        for (int userid : players) EXPECT_EQ(store.ReadRecord(userid, "user_town")->version, 1 + 400);
    }
    EXPECT_LT(largestLog, 16u * 1024 * 1024);
    std::filesystem::remove_all(folder);
}

TEST(SqliteStoreFile, SavesOfOneRecordByTwoServersOnOneFileAllCount) {
    auto folder = BackendTestServer::MakeFolder();
    std::string path = (folder / "backend.db").string();
    {
        SqliteStore first(path, 1000), second(path, 1000);
        int userid = MakePlayer(first, "Uma", {{"gold", FieldValue::Int(0)}});
        // Each server saves in turn; a server that saved the record before must see what the other saved since.
        int64_t gold = 0;
        for (int turn = 0; turn < 6; ++turn) {
            SqliteStore& server = turn % 2 ? second : first;
            std::string mark = "by" + std::to_string(turn);
            Record saved = server.SaveRecord(userid, "user_town", {{mark, FieldValue::Int(turn)}}, {{"gold", turn + 1}}, limits);
            gold += turn + 1;
            EXPECT_EQ(saved.fields.at("gold").i, gold) << "turn " << turn;
            EXPECT_EQ(saved.fields.size(), size_t(turn + 2)) << "turn " << turn;
            EXPECT_EQ(saved.fields, first.ReadRecord(userid, "user_town")->fields) << "turn " << turn;
        }
        // A refused save leaves the next one to start from the record as it is.
        EXPECT_EQ(ServiceCode([&] { first.SaveRecord(userid, "user_town", {{"gold", FieldValue::Text("x")}}, {}, limits); }),
                  ErrorCode::IncorrectType);
        EXPECT_EQ(second.SaveRecord(userid, "user_town", {}, {{"gold", 1}}, limits).fields.at("gold").i, gold + 1);
        EXPECT_EQ(first.SaveRecord(userid, "user_town", {}, {{"gold", 1}}, limits).fields.at("gold").i, gold + 2);
        auto versions = first.RecordVersions(userid, "user_town");
        EXPECT_EQ(versions.front().version, 9);
        EXPECT_EQ(versions.back().fields, (Fields{{"gold", FieldValue::Int(0)}}));
    }
    std::filesystem::remove_all(folder);
}

TEST(SqliteStoreFile, FieldsAndVersionsFoundByPlayerFirstAreFoundByRecordFirstWithEveryVersion) {
    auto folder = BackendTestServer::MakeFolder();
    // Kim's town at version 2 (its first version kept) and her map at version 1, fields keyed by player first.
    std::string path = EarlierFile(folder, R"(
INSERT INTO users VALUES(2, 'Lee', 'hash', 0);
CREATE TABLE records(userid INTEGER NOT NULL REFERENCES users(userid), name TEXT NOT NULL, version INTEGER NOT NULL,
  field_count INTEGER NOT NULL, bytes INTEGER NOT NULL, PRIMARY KEY(userid, name)) WITHOUT ROWID;
INSERT INTO records VALUES(1, 'user_town', 2, 2, 21), (1, 'user_mapMode', 1, 1, 12), (2, 'user_town', 1, 1, 13);
CREATE TABLE fields(userid INTEGER NOT NULL, record TEXT NOT NULL, field TEXT NOT NULL, type INTEGER NOT NULL,
  ival INTEGER, fval REAL, tval TEXT, PRIMARY KEY(userid, record, field)) WITHOUT ROWID;
INSERT INTO fields VALUES(1, 'user_town', 'level', 0, 3, NULL, NULL), (1, 'user_town', 'name', 2, NULL, NULL, 'Oak'),
  (1, 'user_mapMode', 'zoom', 1, NULL, 1.5, NULL), (2, 'user_town', 'level', 0, 9, NULL, NULL);
CREATE TABLE record_undo_log(id INTEGER PRIMARY KEY, userid INTEGER NOT NULL, record TEXT NOT NULL,
  version INTEGER NOT NULL, saved_at INTEGER NOT NULL, bytes INTEGER NOT NULL, undo TEXT NOT NULL);
CREATE INDEX record_undo_log_by_record ON record_undo_log(userid, record, version, bytes);
INSERT INTO record_undo_log(userid, record, version, saved_at, bytes, undo) VALUES
  (1, 'user_town', 1, 100, 0, '{"absent":[],"set":{}}'),
  (1, 'user_mapMode', 1, 150, 0, '{"absent":[],"set":{}}'),
  (2, 'user_town', 1, 160, 0, '{"absent":[],"set":{}}'),
  (1, 'user_town', 2, 200, 20, '{"absent":[],"set":{"level":{"int":2},"name":{"text":"Elm"}}}');
)");
    const Fields town{{"level", FieldValue::Int(3)}, {"name", FieldValue::Text("Oak")}};
    for (int opening = 0; opening < 2; ++opening) {
        SqliteStore store(path, 1000);
        EXPECT_EQ(store.ReadRecord(1, "user_mapMode")->fields, (Fields{{"zoom", FieldValue::Float(1.5)}}));
        EXPECT_EQ(store.ReadRecord(2, "user_town")->fields.at("level").i, 9);
        auto versions = store.RecordVersions(1, "user_town");
        ASSERT_EQ(versions.size(), size_t(2 + opening));
        EXPECT_EQ(versions[opening].fields, town);
        EXPECT_EQ(versions[opening + 1].fields, (Fields{{"level", FieldValue::Int(2)}, {"name", FieldValue::Text("Elm")}}));
        EXPECT_EQ(versions[opening + 1].savedAt, 100);
        if (opening == 0) {
            Record saved = store.SaveRecord(1, "user_town", {{"level", FieldValue::Int(4)}}, {}, RecordLimits{});
            EXPECT_EQ(saved.version, 3);
            EXPECT_EQ(saved.fields.at("name").s, "Oak");
            auto leaders = store.QueryRecords("user_town", {{}, std::string("level"), 10, {"level"}});
            ASSERT_EQ(leaders.size(), 2u);
            EXPECT_EQ(leaders[0].first, 2);
        }
    }
    EXPECT_EQ(FirstKeyColumn(path, "fields"), "record");
    EXPECT_FALSE(FileHolds(path, "record_undo_log_by_record"));
    EXPECT_TRUE(FileHolds(path, "record_undo_log_by_name"));
    std::filesystem::remove_all(folder);
}
