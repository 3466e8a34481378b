#include "BackendClientTest.h"

TEST_F(BackendClientTest, TwentySingleFieldSavesInFlightKeepEveryField) {
    auto client = NewClient();
    SignUp(*client, "Gina");
    BackendObject record = client->CurrentUser()->Get("user_userData");
    auto value = [](int h) { return std::to_string(h) + ",1,2,3"; };
    std::vector<AsyncTask<>> saves;
    for (int h = 0; h < 20; ++h) {
        record.SetText("list" + std::to_string(h), value(h));
        saves.push_back(record.SaveAsync());
    }
    for (auto& s : saves) {
        ASSERT_TRUE(Await(s));
        EXPECT_FALSE(s.IsFaulted()) << s.ErrorMessage();
    }
    auto other = NewClient();
    ASSERT_TRUE(Await(other->LogInAsync("Gina", "secret1")));
    BackendObject fresh = other->CurrentUser()->Get("user_userData");
    ASSERT_TRUE(Await(fresh.FetchAsync()));
    for (int h = 0; h < 20; ++h) EXPECT_EQ(fresh.GetText("list" + std::to_string(h)), value(h)) << h;
    EXPECT_EQ(fresh.GetInt("defEnergy"), 5);  // untouched fields stay
}

TEST_F(BackendClientTest, TwentyClientsSavingOneFieldEachToOneRecordLoseNone) {
    std::vector<std::unique_ptr<BackendClient>> clients;
    std::vector<AsyncTask<>> saves;
    auto first = NewClient();
    SignUp(*first, "Hugo");
    for (int k = 0; k < 20; ++k) {
        clients.push_back(NewClient());
        ASSERT_TRUE(Await(clients.back()->LogInAsync("Hugo", "secret1")));
    }
    for (int k = 0; k < 20; ++k) {
        BackendObject farm = clients[k]->CurrentUser()->Get("user_defMap");
        farm.SetText("defmap" + std::to_string(k), "1," + std::to_string(k));
        farm.Increment("raids");
        saves.push_back(farm.SaveAsync());
    }
    for (auto& s : saves) {
        ASSERT_TRUE(Await(s));
        EXPECT_FALSE(s.IsFaulted()) << s.ErrorMessage();
    }
    BackendObject fresh = first->CurrentUser()->Get("user_defMap");
    ASSERT_TRUE(Await(fresh.FetchAsync()));
    for (int k = 0; k < 20; ++k) EXPECT_EQ(fresh.GetText("defmap" + std::to_string(k)), "1," + std::to_string(k));
    EXPECT_EQ(fresh.GetInt("raids"), 20);
}

TEST_F(BackendClientTest, FieldsKeepTheirTypeAndAReadOfTheOtherTypeFails) {
    auto client = NewClient();
    SignUp(*client, "Ida");
    BackendObject data = client->CurrentUser()->Get("user_userData");
    ASSERT_TRUE(Await(data.FetchAsync()));
    data.SetFloat("speed", 1.5f);
    data.SetInt("hero3", 4);
    ASSERT_TRUE(Await(data.SaveAsync()));

    auto other = NewClient();
    ASSERT_TRUE(Await(other->LogInAsync("Ida", "secret1")));
    BackendObject fresh = other->CurrentUser()->Get("user_userData");
    ASSERT_TRUE(Await(fresh.FetchAsync()));
    EXPECT_FLOAT_EQ(fresh.GetFloat("speed"), 1.5f);
    EXPECT_EQ(fresh.GetInt("hero3"), 4);
    struct Case { const char* field; int code; };
    for (auto [field, code] : {Case{"inventory", BackendErrorCode::IncorrectType}, Case{"speed", BackendErrorCode::IncorrectType},
                               Case{"missing", BackendErrorCode::ObjectNotFound}}) {
        try {
            fresh.GetInt(field);
            ADD_FAILURE() << field << " read as an integer";
        } catch (const BackendReadError& e) {
            EXPECT_EQ(e.code, code) << field;
        }
        EXPECT_EQ(fresh.TryGetInt(field, -7), -7) << field;
    }

    // The service refuses to change a field's type or to add to a text.
    fresh.SetText("gold", "a lot");
    auto retype = fresh.SaveAsync();
    fresh.Increment("inventory");
    auto add = fresh.SaveAsync();
    ASSERT_TRUE(Await(retype) && Await(add));
    EXPECT_EQ(retype.ErrorCode(), BackendErrorCode::IncorrectType);
    EXPECT_EQ(add.ErrorCode(), BackendErrorCode::IncorrectType);
}

TEST_F(BackendClientTest, IncrementIsAppliedByTheServiceAndGivesTheNewValue) {
    auto a = NewClient();
    SignUp(*a, "Jan");
    auto b = NewClient();
    ASSERT_TRUE(Await(b->LogInAsync("Jan", "secret1")));
    BackendObject one = a->CurrentUser()->Get("user_userData");
    BackendObject two = b->CurrentUser()->Get("user_userData");
    ASSERT_TRUE(Await(one.FetchAsync()) && Await(two.FetchAsync()));
    one.Increment("gems", 3);
    two.Increment("gems", 4);
    auto s1 = one.SaveAsync();
    auto s2 = two.SaveAsync();
    ASSERT_TRUE(Await(s1) && Await(s2));
    ASSERT_TRUE(Await(one.FetchAsync()));
    EXPECT_EQ(one.GetInt("gems"), 7);
}

TEST_F(BackendClientTest, ServerOwnedFieldsCannotBeChanged) {
    auto client = NewClient();
    int id = SignUp(*client, "Kai").UserId();
    BackendObject data = client->CurrentUser()->Get("user_userData");
    // The game uploads its own name after a sign-up: the same value is accepted and changes nothing.
    data.SetText("username", "Kai");
    auto same = data.SaveAsync();
    ASSERT_TRUE(Await(same));
    EXPECT_FALSE(same.IsFaulted()) << same.ErrorMessage();
    for (auto change : {std::function<void()>([&] { data.SetText("username", "Admin"); }),
                        std::function<void()>([&] { data.SetInt("userid", id + 1); }),
                        std::function<void()>([&] { data.Increment("userid"); })}) {
        change();
        auto save = data.SaveAsync();
        ASSERT_TRUE(Await(save));
        EXPECT_EQ(save.ErrorCode(), BackendErrorCode::OperationForbidden);
    }
    ASSERT_TRUE(Await(data.FetchAsync()));
    EXPECT_EQ(data.GetText("username"), "Kai");
    EXPECT_EQ(data.GetInt("userid"), id);
}

TEST_F(BackendClientTest, OnlyTheFourteenRecordsExistAndNoneCanBeRemoved) {
    auto client = NewClient();
    SignUp(*client, "Lea");
    auto unknown = client->CurrentUser()->Get("user_secrets").FetchAsync();
    auto remove = client->CurrentUser()->Get("user_town").DeleteAsync();
    ASSERT_TRUE(Await(unknown) && Await(remove));
    EXPECT_EQ(unknown.ErrorCode(), BackendErrorCode::ObjectNotFound);
    EXPECT_EQ(remove.ErrorCode(), BackendErrorCode::OperationForbidden);
}

TEST_F(BackendClientTest, OversizedValuesAndBodiesAreRefused) {
    auto client = NewClient();
    SignUp(*client, "Mia");
    BackendObject data = client->CurrentUser()->Get("user_userFarm");
    data.SetText("decoLayout", std::string(server.settings().maxTextBytes + 1, '1'));
    auto tooLong = data.SaveAsync();
    for (int k = 0; k < 300; ++k) data.SetInt(std::string("f").append(std::to_string(k)), k);
    auto tooMany = data.SaveAsync();
    data.SetText("decoLayout", std::string(server.settings().maxBodyBytes + 1, '1'));
    auto tooBig = data.SaveAsync();
    ASSERT_TRUE(Await(tooLong) && Await(tooMany) && Await(tooBig));
    for (auto* t : {&tooLong, &tooMany, &tooBig}) EXPECT_EQ(t->ErrorCode(), BackendErrorCode::ObjectTooLarge);
}

// JSON carries only UTF-8: a text of other bytes fails its own save with an error, and the client goes on.
TEST_F(BackendClientTest, ATextThatIsNotUtf8FailsItsSaveWithAnError) {
    auto client = NewClient();
    SignUp(*client, "Noa");
    BackendObject data = client->CurrentUser()->Get("user_userFarm");
    data.SetText("decoLayout", "caf\xC3(");
    auto broken = data.SaveAsync();
    ASSERT_TRUE(Await(broken));
    EXPECT_TRUE(broken.IsFaulted());
    EXPECT_EQ(broken.ErrorCode(), BackendErrorCode::ValidationError);
    EXPECT_NE(broken.ErrorMessage().find("UTF-8"), std::string::npos) << broken.ErrorMessage();
    data.SetText("decoLayout", "1,2");
    auto fine = data.SaveAsync();
    ASSERT_TRUE(Await(fine));
    EXPECT_FALSE(fine.IsFaulted()) << fine.ErrorMessage();
}

namespace {
// Loads the player's gold the way the game's loaders do: fetch if needed, then a strict read.
class GoldLoader : public Component {
public:
    BackendObject record;
    int gold = -1;
    bool ended = false;
    Routine LoadCo() {
        co_await record.FetchIfNeededAsync();
        gold = record.GetInt("gold");
        ended = true;
    }
};
}  // namespace

TEST_F(BackendClientTest, ARoutineAwaitsAFetchAndCompletionsRunOnTheMainThread) {
    auto client = NewClient();
    SignUp(*client, "Zeno");
    BackendObject data = client->CurrentUser()->Get("user_userData");
    data.SetInt("gold", 321);
    auto save = data.SaveAsync();
    auto mainThread = std::this_thread::get_id();
    bool onMain = false;
    save.ContinueWith([&](const AsyncTask<>&) { onMain = std::this_thread::get_id() == mainThread; });
    ASSERT_TRUE(Await(save));
    EXPECT_TRUE(onMain);

    auto other = NewClient();
    ASSERT_TRUE(Await(other->LogInAsync("Zeno", "secret1")));
    auto& loader = root().CreateChild("Loader").AddComponent<GoldLoader>();
    loader.record = other->CurrentUser()->Get("user_userData");
    loader.StartRoutine(loader.LoadCo());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!loader.ended && std::chrono::steady_clock::now() < until) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(loader.gold, 321);
}
