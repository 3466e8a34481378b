/*
 * Runs the game's client against a real service on loopback and checks how accounts and sessions
 * behave: signing up, logging in, resuming, logging out, and what happens when nothing answers.
 * Calls return tasks, and a result is read only once Await has run engine frames until the task
 * completed. Failures arrive as codes on the task. A second run of the game is played by a second
 * client over the same kept session, held either in a shared slot in memory or in an encrypted
 * store in a temporary folder.
 */
#include <fstream>

#include "BackendClientTest.h"
#include "platform/EncryptedSessionKeeper.h"
#include "platform/PreferenceStore.h"

namespace {
// A kept session the test can look at after the client is gone.
class SharedKeeper : public BackendSessionKeeper {
public:
    // The client takes ownership of its keeper, so the session itself sits in a slot that the test
    // and several keepers can hold together. The pointer must not be null, since every method
    // dereferences it; an empty optional inside it means that nothing is kept.
    explicit SharedKeeper(std::shared_ptr<std::optional<KeptSession>> slot) : slot(std::move(slot)) {}
    std::optional<KeptSession> Load() override { return *slot; }
    void Keep(const KeptSession& session) override { *slot = session; }
    void Forget() override { slot->reset(); }

private:
    std::shared_ptr<std::optional<KeptSession>> slot;
};
}  // namespace

TEST_F(BackendClientTest, SignUpGivesAServerChosenIdAndLogsIn) {
    auto client = NewClient();
    // The userid of -1 must not survive: the record has to hold the id that the service chose,
    // while lastDevice is stored as sent.
    auto task = client->SignUpAsync("Anna", "secret1", {{"userid", -1}, {"lastDevice", 1}});
    ASSERT_TRUE(Await(task));
    ASSERT_FALSE(task.IsFaulted()) << task.ErrorMessage();
    EXPECT_GT(task.Result().UserId(), 0);
    ASSERT_NE(client->CurrentUser(), nullptr);
    EXPECT_EQ(client->CurrentUser()->Username(), "Anna");

    BackendObject data = client->CurrentUser()->Get("user_userData");
    ASSERT_TRUE(Await(data.FetchAsync()));
    EXPECT_EQ(data.GetInt("userid"), task.Result().UserId());
    EXPECT_EQ(data.GetText("username"), "Anna");
    EXPECT_EQ(data.GetInt("lastDevice"), 1);
    // This field was not sent, so the 5 has to come from what the service gives a new account.
    EXPECT_EQ(data.GetInt("defEnergy"), 5);

    // The password differs from the first one, so the name alone is enough for the refusal.
    auto again = client->SignUpAsync("Anna", "other12");
    ASSERT_TRUE(Await(again));
    EXPECT_EQ(again.ErrorCode(), BackendErrorCode::UsernameTaken);
}

TEST_F(BackendClientTest, WrongNameAndWrongPasswordBothAnswer101) {
    auto client = NewClient();
    SignUp(*client, "Bert");
    struct Case { const char* name; const char* password; int code; };
    // Code 0 means no error. A wrong password and an unknown name share 101, so the answer does
    // not tell whether a name exists. The last case has the right password but a small b, which
    // makes it another name.
    for (auto [name, password, code] : {Case{"Bert", "secret1", 0}, Case{"Bert", "secret2", 101},
                                        Case{"Nobody", "secret1", 101}, Case{"bert", "secret1", 101}}) {
        // A new client for each case, so that a user left from the successful log-in cannot be
        // mistaken for the result of a later one.
        auto other = NewClient();
        auto task = other->LogInAsync(name, password);
        ASSERT_TRUE(Await(task));
        EXPECT_EQ(task.ErrorCode(), code) << name << " " << password;
        EXPECT_EQ(other->CurrentUser() != nullptr, code == 0);
    }
}

TEST_F(BackendClientTest, LogOutRevokesTheSessionOnTheService) {
    auto slot = std::make_shared<std::optional<KeptSession>>();
    auto client = NewClient(std::make_unique<SharedKeeper>(slot));
    SignUp(*client, "Cleo");
    ASSERT_TRUE(slot->has_value());
    // Copied now because logging out empties the slot; the copy is put back later to play a run
    // that still holds the old token.
    KeptSession kept = **slot;
    EXPECT_EQ(kept.username, "Cleo");

    // A new run resumes the kept session without the password.
    auto nextRun = NewClient(std::make_unique<SharedKeeper>(slot));
    // The user is already there before any request, made from the kept session alone. Only the
    // resume that follows asks the service whether the token still holds.
    ASSERT_NE(nextRun->CurrentUser(), nullptr);
    auto resumed = nextRun->ResumeSessionAsync();
    ASSERT_TRUE(Await(resumed));
    EXPECT_FALSE(resumed.IsFaulted()) << resumed.ErrorMessage();

    auto out = client->LogOutAsync();
    ASSERT_TRUE(Await(out));
    EXPECT_FALSE(out.IsFaulted());
    EXPECT_EQ(client->CurrentUser(), nullptr);
    EXPECT_FALSE(slot->has_value());

    // The copy of the token another run still holds is dead: resuming answers 101, records refuse it.
    *slot = kept;
    auto stale = NewClient(std::make_unique<SharedKeeper>(slot));
    auto again = stale->ResumeSessionAsync();
    ASSERT_TRUE(Await(again));
    EXPECT_EQ(again.ErrorCode(), BackendErrorCode::ObjectNotFound);
    // The refused resume has to leave the user in place, since the fetch goes through it. Records
    // answer a dead token with a different code than resuming does.
    auto fetch = stale->CurrentUser()->Get("user_userData").FetchAsync();
    ASSERT_TRUE(Await(fetch));
    EXPECT_EQ(fetch.ErrorCode(), BackendErrorCode::InvalidSessionToken);
}

TEST_F(BackendClientTest, ResumingWithNothingKeptAnswers101) {
    auto client = NewClient();
    auto task = client->ResumeSessionAsync();
    ASSERT_TRUE(Await(task));
    EXPECT_EQ(task.ErrorCode(), BackendErrorCode::ObjectNotFound);
}

TEST_F(BackendClientTest, TwoSignUpsAtOnceGetDifferentIds) {
    auto first = NewClient();
    auto second = NewClient();
    // Both sign-ups start before either is awaited, so they can overlap at the service. Both ask
    // for id 7, and neither may get it.
    auto a = first->SignUpAsync("Dora", "secret1", {{"userid", 7}});
    auto b = second->SignUpAsync("Emil", "secret1", {{"userid", 7}});
    ASSERT_TRUE(Await(a));
    ASSERT_TRUE(Await(b));
    ASSERT_FALSE(a.IsFaulted());
    ASSERT_FALSE(b.IsFaulted());
    EXPECT_NE(a.Result().UserId(), b.Result().UserId());
    EXPECT_NE(a.Result().UserId(), 7);
    EXPECT_NE(b.Result().UserId(), 7);
}

TEST_F(BackendClientTest, CreateNewUserConfirmsTheRecordsAndCanBeCalledAgain) {
    auto client = NewClient();
    int id = SignUp(*client, "Finn").UserId();
    // The second round finds the account already set up and must still succeed with the same id.
    for (int call = 0; call < 2; ++call) {
        auto task = client->CallFunctionAsync("createNewUser", {{"userid", id}});
        ASSERT_TRUE(Await(task));
        ASSERT_FALSE(task.IsFaulted()) << task.ErrorMessage();
        EXPECT_EQ(task.Result().at("userid"), id);
    }
    for (const char* record : {"user_userHeroes", "user_townQuest", "user_defMap"}) {
        auto fetch = client->CurrentUser()->Get(record).FetchAsync();
        ASSERT_TRUE(Await(fetch));
        EXPECT_FALSE(fetch.IsFaulted()) << record;
    }
}

TEST_F(BackendClientTest, WithNoServiceEveryTaskFailsQuicklyWith100) {
    BackendSettings s;
    // Two ways to have no service: a loopback port where nothing is expected to listen, and an
    // address whose scheme is not HTTP. Both must end in the same code.
    s.url = "http://127.0.0.1:1";
    BackendClient client(s);
    s.url = "ftp://127.0.0.1";
    BackendClient badAddress(s);
    auto refused = badAddress.PingAsync();
    ASSERT_TRUE(Await(refused));
    EXPECT_EQ(refused.ErrorCode(), BackendErrorCode::ConnectionFailed);
    // The three tasks run at once and share one limit of three seconds. Await alone would let each
    // take up to ten, so it could not show that they fail quickly.
    auto start = std::chrono::steady_clock::now();
    auto login = client.LogInAsync("Anna", "secret1");
    auto ping = client.PingAsync();
    auto query = client.Query("UserData").CountAsync();
    ASSERT_TRUE(Await(login) && Await(ping) && Await(query));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    for (int code : {login.ErrorCode(), ping.ErrorCode(), query.ErrorCode()}) EXPECT_EQ(code, BackendErrorCode::ConnectionFailed);
}

TEST_F(BackendClientTest, PingAnswersWhenTheServiceRuns) {
    auto client = NewClient();
    auto ping = client->PingAsync(10.0);  // generous: the machine may be busy
    ASSERT_TRUE(Await(ping));
    EXPECT_FALSE(ping.IsFaulted()) << ping.ErrorMessage();
}

TEST_F(BackendClientTest, TheEncryptedStoreKeepsTheSessionButNeverThePassword) {
    auto folder = BackendTestServer::MakeFolder();
    {
        // This block is the first run. Leaving it destroys the client, then the encrypted store,
        // then the plain one, so the second run starts from what was saved in the folder.
        auto plain = PreferenceStore::OpenIn(folder);
        EncryptedPreferenceStore secure(*plain, "test phrase", EncryptedPreferenceStore::KdfLimits::Light());
        auto client = NewClient(std::make_unique<EncryptedSessionKeeper>(secure));
        SignUp(*client, "Yuki", "hunter22");
        EXPECT_EQ(secure.GetString("Username"), "Yuki");
        EXPECT_FALSE(secure.HasKey("Password"));
        // Reads the plain store beneath the encryption, under every key, so a password written as
        // readable text under some other name would be found too.
        for (const std::string& key : plain->Keys()) EXPECT_EQ(plain->GetString(key).find("hunter22"), std::string::npos);
        plain->Save();
    }
    auto plain = PreferenceStore::OpenIn(folder);
    // The phrase must be the one used in the first run, or the kept session could not be
    // decrypted.
    EncryptedPreferenceStore secure(*plain, "test phrase", EncryptedPreferenceStore::KdfLimits::Light());
    auto nextRun = NewClient(std::make_unique<EncryptedSessionKeeper>(secure));
    ASSERT_NE(nextRun->CurrentUser(), nullptr);
    EXPECT_EQ(nextRun->CurrentUser()->Username(), "Yuki");
    auto resumed = nextRun->ResumeSessionAsync();
    ASSERT_TRUE(Await(resumed));
    EXPECT_FALSE(resumed.IsFaulted()) << resumed.ErrorMessage();
    ASSERT_TRUE(Await(nextRun->LogOutAsync()));
    EXPECT_FALSE(secure.HasKey("SessionToken"));
    EXPECT_FALSE(secure.HasKey("Username"));
    std::filesystem::remove_all(folder);
}

TEST_F(BackendClientTest, TheAddressIsASettingAndTheProbeTellsAnsweringFromNot) {
    auto folder = BackendTestServer::MakeFolder();
    std::ofstream(folder / "settings.json") << R"({"backendUrl": ")" << server.Url() << R"("})";
    // A value set on the machine that runs the tests must not decide the address in place of the
    // settings file.
    unsetenv(BackendSettings::urlVariable);
    EXPECT_EQ(BackendSettings::FromDataFolder(folder).url, server.Url());
    // This folder does not exist, so there is no settings file to read and the default address
    // applies.
    EXPECT_EQ(BackendSettings::FromDataFolder(folder / "none").url, BackendSettings::defaultUrl);
    EXPECT_TRUE(BackendClient::IsServiceReachable(server.Url(), 10.0));  // generous: the machine may be busy
    EXPECT_FALSE(BackendClient::IsServiceReachable("http://127.0.0.1:1"));
    EXPECT_FALSE(BackendClient::IsServiceReachable("ftp://127.0.0.1"));
    std::filesystem::remove_all(folder);
}
