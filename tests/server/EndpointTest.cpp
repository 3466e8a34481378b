/*
 * Checks over raw HTTP what the service refuses and with which code: requests without a live
 * session, reaching for another player's data, malformed bodies, too many attempts and writes to
 * Master. In the fixture, Send turns a reply into a status and parsed JSON, and SignUp gives the
 * token that As puts into the session header. Tests that need limits of their own or the log build
 * their server themselves. Where a code is read with a default of 0, that 0 means the answer
 * carried none.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "BackendTestServer.h"

// Requests as any program could send them, without the game's client.
class EndpointTest : public ::testing::Test {
protected:
    // A status of 0 means that no reply came at all.
    struct Answer {
        int status = 0;
        nlohmann::json body;
    };
    Answer Send(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr,
                httplib::Headers headers = {}) {
        httplib::Client client(server.Url());
        // A null body is sent as empty text, because dump would turn it into the word null. GET
        // and DELETE send no body.
        std::string text = body.is_null() ? "" : body.dump();
        auto r = method == "GET"      ? client.Get(path.c_str(), headers)
                 : method == "DELETE" ? client.Delete(path.c_str(), headers)
                                      : client.Post(path.c_str(), headers, text, "application/json");
        if (!r) return {};
        // With exceptions turned off, a body that is not JSON becomes a discarded value, and the
        // status can still be read.
        return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
    }
    std::string SignUp(const std::string& name) {
        return Send("POST", "/users/signup", {{"username", name}, {"password", "secret1"}}).body.value("sessionToken", "");
    }
    static httplib::Headers As(const std::string& token) { return {{"X-Session-Token", token}}; }

    BackendTestServer server;
};

TEST_F(EndpointTest, EveryEndpointRefusesARequestWithoutALiveSession) {
    struct Case { const char* method; const char* path; };
    // Tries both no token and a token of 64 characters that was never given out.
    for (const std::string& token : {std::string(), std::string(64, 'a')}) {
        for (auto [method, path] : {Case{"GET", "/users/me"}, Case{"POST", "/users/logout"},
                                    Case{"GET", "/records/user_userData"}, Case{"POST", "/records/user_userData"},
                                    Case{"POST", "/classes/UserData/query"}, Case{"POST", "/classes/userMail/query"},
                                    Case{"GET", "/classes/UserData/objects/1"}, Case{"GET", "/classes/Master/objects/master"},
                                    Case{"DELETE", "/classes/userMail/objects/1"}, Case{"POST", "/functions/createNewUser"}}) {
            // The body is a valid empty object, and paths such as objects/1 may name nothing. The
            // answer must still be 401, so the session is judged before anything else about the
            // request.
            Answer a = Send(method, path, nlohmann::json::object(), As(token));
            EXPECT_EQ(a.status, 401) << method << " " << path;
            EXPECT_EQ(a.body.value("code", 0), 209) << method << " " << path;
        }
        // Resuming has its own answer: a token that leads to no session is reported as 101, not as
        // 209.
        EXPECT_EQ(Send("POST", "/users/resume", nullptr, As(token)).body.value("code", 0), 101);
    }
}

TEST_F(EndpointTest, AnotherPlayersTokenReachesOnlyThatPlayersOwnData) {
    std::string anna = SignUp("Anna"), bert = SignUp("Bert");
    int annaId = Send("GET", "/users/me", nullptr, As(anna)).body.value("userid", 0);
    Send("POST", "/records/user_userData", {{"set", {{"gold", {{"int", 4242}}}}}}, As(anna));
    auto sent = Send("POST", "/admin/mail", {{"userid", annaId}, {"title", "Hi"}}, {{"X-Admin-Token", "test-admin-token"}});
    ASSERT_EQ(sent.status, 200);
    std::string letter = "/classes/userMail/objects/" + sent.body.value("objectId", "");

    // Bert's record is his own; Anna's gold never shows.
    auto record = Send("GET", "/records/user_userData", nullptr, As(bert));
    EXPECT_NE(record.body["fields"]["userid"]["int"], annaId);
    EXPECT_NE(record.body["fields"]["gold"]["int"], 4242);
    // Other players may read this object by id, but gold must be left out of what they see.
    auto publicData = Send("GET", "/classes/UserData/objects/" + std::to_string(annaId), nullptr, As(bert));
    EXPECT_FALSE(publicData.body["fields"].contains("gold"));
    // Anna's letter: not found for Bert, not removable by him, still there for Anna.
    EXPECT_EQ(Send("GET", letter, nullptr, As(bert)).body.value("code", 0), 101);
    EXPECT_EQ(Send("DELETE", letter, nullptr, As(bert)).body.value("code", 0), 101);
    EXPECT_EQ(Send("GET", letter, nullptr, As(anna)).status, 200);
    // No client can make letters.
    for (const std::string& token : {anna, bert, std::string("wrong")})
        EXPECT_EQ(Send("POST", "/admin/mail", {{"userid", annaId}, {"title", "Free gems"}, {"mailType", 3},
                                               {"typeNumber", 1}, {"typeAmount", 999}}, {{"X-Admin-Token", token}})
                      .body.value("code", 0), 119);
}

TEST_F(EndpointTest, MalformedRequestsAreRefusedWithACode) {
    std::string token = SignUp("Cleo");
    struct Case { const char* path; nlohmann::json body; int code; };
    for (auto& [path, body, code] : {
             // In order: a bare 5 without its type is 107; 5,000,000,000 exceeds the 32-bit limit
             // of 2,147,483,647 and is 111; an empty field name is 105; text with a zero byte is
             // 142; an increment that is no number is 111; a filter or an order that the query
             // does not allow is 102. The text needs its explicit length of 3, since a C string
             // would end at the zero byte.
             Case{"/records/user_userData", {{"set", {{"gold", 5}}}}, 107},
             Case{"/records/user_userData", {{"set", {{"gold", {{"int", 5000000000}}}}}}, 111},
             Case{"/records/user_userData", {{"set", {{"", {{"int", 1}}}}}}, 105},
             Case{"/records/user_userData", {{"set", {{"note", {{"text", std::string("a\0b", 3)}}}}}}, 142},
             Case{"/records/user_userData", {{"increment", {{"gold", "x"}}}}, 111},
             Case{"/classes/UserData/query", {{"where", {{{"field", "power"}, {"op", "lt"}, {"value", {{"int", 1}}}}}}}, 102},
             Case{"/classes/userMail/query", {{"order", "title"}}, 102}}) {
        EXPECT_EQ(Send("POST", path, body, As(token)).body.value("code", 0), code) << body.dump();
    }
    // Send can only produce well-formed JSON, so the broken text goes out through a client of its
    // own.
    httplib::Client client(server.Url());
    auto broken = client.Post("/records/user_userData", As(token), "{not json", "application/json");
    ASSERT_TRUE(broken);
    EXPECT_EQ(nlohmann::json::parse(broken->body).value("code", 0), 107);
}

TEST(SignUpLimits, SignUpsAndLogInsPerAddressAreRateLimited) {
    ServerSettings settings = BackendTestServer::TestSettings(BackendTestServer::MakeFolder());
    // Two sign-ups pass and the third gets 155. The limit for log-ins per address stays at 10,000,
    // so below only the limit per account can act: three wrong passwords answer 101, the fourth
    // and fifth 155.
    settings.signUpsPerHourPerAddress = 2;
    settings.loginsPerMinutePerAccount = 3;
    BackendTestServer server(settings);
    httplib::Client client(server.Url());
    auto signUp = [&](const std::string& name) {
        auto r = client.Post("/users/signup", nlohmann::json{{"username", name}, {"password", "secret1"}}.dump(),
                             "application/json");
        // No reply gives -2, so that it cannot pass for the 0 of a success.
        return r ? nlohmann::json::parse(r->body).value("code", 0) : -2;
    };
    EXPECT_EQ(signUp("Dora"), 0);
    EXPECT_EQ(signUp("Emil"), 0);
    EXPECT_EQ(signUp("Finn"), 155);
    std::vector<int> codes;
    for (int k = 0; k < 5; ++k) {
        auto r = client.Post("/users/login", nlohmann::json{{"username", "Dora"}, {"password", "wrong1"}}.dump(),
                             "application/json");
        codes.push_back(nlohmann::json::parse(r->body).value("code", 0));
    }
    EXPECT_EQ(codes, (std::vector<int>{101, 101, 101, 155, 155}));
}

TEST(SignUpLimits, ANameThatCannotBeAUserNameIsRefusedLikeAWrongOneAndNeverCounted) {
    ServerSettings settings = BackendTestServer::TestSettings(BackendTestServer::MakeFolder());
    settings.loginsPerMinutePerAccount = 3;
    BackendTestServer server(settings);
    httplib::Client client(server.Url());
    auto logIn = [&](const std::string& name) {
        auto r = client.Post("/users/login", nlohmann::json{{"username", name}, {"password", "secret1"}}.dump(),
                             "application/json");
        return r ? r->body : std::string();
    };
    // The whole body is kept, not just its code, so that later refusals must match it to the last
    // character.
    std::string unknown = logIn("Nobody");
    EXPECT_EQ(nlohmann::json::parse(unknown).value("code", 0), 101);
    auto stored = [&] {
        std::error_code none;
        // SQLite can hold recent writes in the -wal file before they reach the database, so both
        // sizes count. When that file is absent, file_size reports an error and the size is taken
        // as 0.
        auto wal = std::filesystem::file_size(settings.dbPath + "-wal", none);
        return std::filesystem::file_size(settings.dbPath) + (none ? 0 : wal);
    };
    // Measured after the first log-in, so that its own writes are not counted. Each name below is
    // tried ten times against a limit of three: if these tries were counted, the fourth would
    // answer 155 instead of matching.
    auto before = stored();
    // Past the limit per account, and far past the bytes a name may have: the same answer as a name not taken.
    for (const std::string& name : {std::string(250000, 'x'), std::string("ab"), std::string("thirteen_char")})
        for (int k = 0; k < 10; ++k) EXPECT_EQ(logIn(name), unknown) << name.substr(0, 20);
    // 30 kept names of 250,000 bytes would be 7.5 MB.
    EXPECT_LT(stored() - before, 1u << 20);
}

TEST(RequestLog, OneLinePerRequestWithoutPasswordsOrTokens) {
    std::ostringstream captured;
    auto* previous = std::cerr.rdbuf(captured.rdbuf());
    std::string token;
    {
        // The server lives only within this block, so it starts after the log has been redirected
        // and is gone before the old buffer returns.
        BackendTestServer server;
        httplib::Client client(server.Url());
        auto r = client.Post("/users/signup", R"({"username":"Lena","password":"pa55word"})", "application/json");
        token = nlohmann::json::parse(r->body).value("sessionToken", "");
        client.Get("/records/user_userData", {{"X-Session-Token", token}});
        client.Post("/users/login", R"({"username":"Lena","password":"wrong99"})", "application/json");
    }
    std::cerr.rdbuf(previous);
    std::string log = captured.str();
    EXPECT_NE(log.find("POST /users/signup 200"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /records/user_userData 200"), std::string::npos) << log;
    // A wrong password shows in the log as HTTP status 404; the code 101 is only in the body.
    EXPECT_NE(log.find("POST /users/login 404"), std::string::npos) << log;
    // Searching for an empty string succeeds at position 0, so an empty token would look like a
    // leak in the loop below.
    ASSERT_FALSE(token.empty());
    for (const std::string& secret : {std::string("pa55word"), std::string("wrong99"), token, std::string("Lena")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(EndpointTest, WritingMasterIsForbidden) {
    std::string token = SignUp("Gus");
    nlohmann::json write{{"set", {{"autoIncrement", {{"int", 0}}}}}};
    // The session is live and the body well formed, so the refusal concerns Master itself: 403
    // with 119, not the 401 with 209 of a missing session. Both ways to address the object must be
    // closed.
    for (const char* path : {"/records/Master", "/classes/Master/objects/master"}) {
        Answer a = Send("POST", path, write, As(token));
        EXPECT_EQ(a.status, 403) << path;
        EXPECT_EQ(a.body.value("code", 0), 119) << path;
    }
}
