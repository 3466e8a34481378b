/*
 * Checks what one player can learn about others through queries: rank counts, the top list and
 * single lookups by id. Each test first calls MakePlayers, which signs players up in the order of
 * the given powers, so players[k] holds the k-th power. The values are saved through each player's
 * own user_userData record and read back through the public UserData query, which must leave out
 * private fields such as gold.
 */
#include "BackendClientTest.h"

namespace {
// Owns its client, so a Player can be moved but not copied.
struct Player {
    std::unique_ptr<BackendClient> client;
    int id = 0;
};
}  // namespace

class LeaderboardTest : public BackendClientTest {
protected:
    // Players with these powers, each with gold and an inventory that others must never see.
    void MakePlayers(std::initializer_list<int> powers) {
        int n = 0;
        for (int power : powers) {
            Player p{NewClient(), 0};
            p.id = SignUp(*p.client, "Player" + std::to_string(n++)).UserId();
            BackendObject data = p.client->CurrentUser()->Get("user_userData");
            data.SetInt("power", power);
            data.SetInt("gold", 999);
            // n has already been raised, so portraits start at 1 and the top list can tell a
            // delivered portrait from a missing one that reads as 0.
            data.SetInt("portrait", n);
            auto save = data.SaveAsync();
            ASSERT_TRUE(Await(save));
            ASSERT_FALSE(save.IsFaulted()) << save.ErrorMessage();
            players.push_back(std::move(p));
        }
    }
    // In sign-up order; the tests keep references to the clients in it.
    std::vector<Player> players;
};

TEST_F(LeaderboardTest, RankCountsStrongerPlayersButNotTheExcludedOne) {
    MakePlayers({50, 300, 0, 120, 300, 80});
    BackendClient& me = *players[5].client;
    struct Case { int power; int excluded; int stronger; };
    // With powers 50, 300, 0, 120, 300 and 80, three players beat 80, and two once player 1 with
    // 300 is excluded. Nobody beats 300, since a tie does not count. The id -1 belongs to no
    // player and so excludes none.
    for (auto [power, excluded, stronger] : {Case{80, -1, 3}, Case{80, players[1].id, 2}, Case{300, -1, 0}, Case{10, -1, 5}}) {
        auto count = me.Query("UserData").WhereNotEqualTo("userid", excluded).WhereGreaterThan("power", power).CountAsync();
        ASSERT_TRUE(Await(count));
        ASSERT_FALSE(count.IsFaulted()) << count.ErrorMessage();
        EXPECT_EQ(count.Result(), stronger) << power << " " << excluded;
    }
}

TEST_F(LeaderboardTest, TopListComesInPowerOrderWithOnlyPublicFields) {
    MakePlayers({50, 300, 0, 120, 301, 80});
    // The limit is above the six players, so all must come back, even the one with power 0. The
    // powers all differ, which leaves one correct order.
    auto top = players[0].client->Query("UserData").OrderByDescending("power").Limit(20).FindAsync();
    ASSERT_TRUE(Await(top));
    ASSERT_FALSE(top.IsFaulted()) << top.ErrorMessage();
    std::vector<int> powers, ids;
    for (const BackendObject& o : top.Result()) {
        powers.push_back(o.GetInt("power"));
        ids.push_back(o.GetInt("userid"));
        EXPECT_FALSE(o.GetText("username").empty());
        EXPECT_GT(o.GetInt("portrait"), 0);
        // Gold was saved as 999 for every player, so its absence here means it was held back, not
        // that it was never set.
        for (const char* secret : {"gold", "inventory", "lastLoginTime", "gems", "miscQuests"})
            EXPECT_FALSE(o.Has(secret)) << secret;
    }
    EXPECT_EQ(powers, (std::vector<int>{301, 300, 120, 80, 50, 0}));
    EXPECT_EQ(ids.front(), players[4].id);

    auto first = players[0].client->Query("UserData").OrderByDescending("power").FirstAsync();
    ASSERT_TRUE(Await(first));
    EXPECT_EQ(first.Result().GetInt("power"), 301);
}

TEST_F(LeaderboardTest, PrivateFieldsCannotBeFilteredOrSorted) {
    MakePlayers({10});
    BackendClient& me = *players[0].client;
    // A bare count would already tell whether somebody's gold passes 100, so the filter itself
    // must be refused, not just the field left out of the answer.
    auto byGold = me.Query("UserData").WhereGreaterThan("gold", 100).CountAsync();
    auto sortGold = me.Query("UserData").OrderByDescending("gold").FindAsync();
    // No filter and no order here: listing a private record is forbidden by itself.
    auto records = me.Query("user_userHeroes").FindAsync();
    ASSERT_TRUE(Await(byGold) && Await(sortGold) && Await(records));
    for (int code : {byGold.ErrorCode(), sortGold.ErrorCode(), records.ErrorCode()})
        EXPECT_EQ(code, BackendErrorCode::OperationForbidden);
}

TEST_F(LeaderboardTest, GetByIdGivesAnotherPlayersPublicFieldsAndMasterItsCounter) {
    MakePlayers({10, 20});
    // The object id in UserData is the user id written as text.
    auto other = players[0].client->Query("UserData").GetAsync(std::to_string(players[1].id));
    auto master = players[0].client->Query("Master").GetAsync("master");
    ASSERT_TRUE(Await(other) && Await(master));
    ASSERT_FALSE(other.IsFaulted()) << other.ErrorMessage();
    EXPECT_EQ(other.Result().GetInt("power"), 20);
    EXPECT_FALSE(other.Result().Has("gold"));
    // Player 1 signed up last, so the counter stands at that id.
    EXPECT_EQ(master.Result().GetInt("autoIncrement"), players[1].id);
    // The counter belongs to the service: a client's increment is refused.
    BackendObject counter = master.Result();
    // Changes only the local object; the refusal comes when the save reaches the service.
    counter.Increment("autoIncrement");
    auto save = counter.SaveAsync();
    ASSERT_TRUE(Await(save));
    EXPECT_EQ(save.ErrorCode(), BackendErrorCode::OperationForbidden);
}
