#include <gtest/gtest.h>

#include "castle/CastleWindow.h"
#include "core/Actor.h"
#include "core/AvatarButton.h"
#include "core/Helpers.h"
#include "core/LoadingScreen.h"
#include "core/SaveLoad.h"
#include "online/LoginMenu.h"
#include "online/PowerMenu.h"
#include "online/PowerUser.h"
#include "online/Web.h"
#include "platform/BackendClient.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"
#include "LoopbackGameTest.h"

// The leaderboard against the real service on loopback, with many players.
class LeaderboardTest : public LoopbackGameTest {
protected:
    LeaderboardTest() {
        sl().SetUpNewGame(false);
        sl().gameActive = true;
        sl().heroActors[0]->level = 30;
        board().client = &Player("Mira", 0, 0);
        sl().cw->object().SetShown(true);
    }

    PowerMenu& board() { return *sl().cw->powerBoard; }
    // A player with an account whose user data holds that power and picture; gives the player's client.
    BackendClient& Player(const std::string& name, int power, int portrait) {
        clients.push_back(NewClient());
        BackendClient& c = *clients.back();
        lastId = Await(c.SignUpAsync(name, "secret1")).UserId();
        if (power == 0 && portrait == 0) return c;  // a new account's values
        BackendObject record = c.CurrentUser()->Get("user_userData");
        Await(record.FetchAsync());
        record.SetInt("power", power);
        record.SetInt("portrait", portrait);
        Await(record.SaveAsync());
        return c;
    }
    std::vector<std::string> ShownRows() {
        std::vector<std::string> rows;
        for (SceneObject* row : board().contentParent->Children())
            if (row->shownSelf()) {
                const PowerUser& user = *row->GetComponent<PowerUser>();
                rows.push_back(user.spotText->text + " " + user.userNameText->text + " " + user.powerText->text);
            }
        return rows;
    }
    void Open() {
        board().currUserRank->text = "?";
        board().OpenLeaderBoardMenu();
        ASSERT_TRUE(RunUntil([&] { return board().contentParent->shownSelf(); }));
    }

    std::vector<std::unique_ptr<BackendClient>> clients;
    int lastId = 0;
};

TEST_F(LeaderboardTest, TheRankAndTopListCountPlayersWithPowerButNeverPlayer65) {
    const int power = sl().GetTotalPlayerPower();
    ASSERT_GT(power, 20);
    // The player's record on the service is stale: far stronger than the game is now.
    BackendObject mine = board().client->CurrentUser()->Get("user_userData");
    Await(mine.FetchAsync());
    mine.SetInt("power", power + 100000);
    Await(mine.SaveAsync());
    for (int k = 1; k <= 5; ++k) Player("Strong" + std::to_string(k), power + 10 * k, k == 5 ? 999 : k);
    while (lastId < 64) Player("Idle" + std::to_string(lastId), 0, 0);
    Player("Staff", power + 5000, 1);
    ASSERT_EQ(lastId, PowerMenu::excludedUserId);
    for (int k = 1; k <= 14; ++k) Player("Weak" + std::to_string(k), k, 0);

    // Logged out: nothing is uploaded, so the stale record still counts as stronger.
    sl().isLoggedIn = false;
    Open();
    EXPECT_EQ(board().currUserRank->text, "#7");
    // Logged in: the game's power is stored before the count.
    sl().isLoggedIn = true;
    Open();
    EXPECT_EQ(board().currUserRank->text, "#6");
    EXPECT_EQ(board().currUserPower->text, std::to_string(power));

    // Of the 20 strongest, player 65 is left out and the spots stay consecutive; power 0 is never listed.
    const std::vector<std::string> rows = ShownRows();
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0], "1 Strong5 " + std::to_string(power + 50));
    EXPECT_EQ(rows[5], "6 Mira " + std::to_string(power));
    EXPECT_EQ(rows[18], "19 Weak2 2");
    // A picture number beyond the profile pictures shows picture 0.
    const Sprite first = board().contentParent->Children()[0]->GetComponent<PowerUser>()->heroPortrait->sprite;
    ASSERT_TRUE(board().Portrait(0));
    EXPECT_EQ(first, board().Portrait(0));
    EXPECT_FALSE(board().Portrait(1) == board().Portrait(0));

    // The hub's panel shows the day's strongest player, with no one left out.
    sl().cw->powerUserTexts[0]->text.clear();
    sl().cw->SetDailyPowerUser();
    ASSERT_TRUE(RunUntil([&] { return !sl().cw->powerUserTexts[0]->text.empty(); }));
    EXPECT_EQ(sl().cw->powerUserTexts[0]->text, "Staff");
    EXPECT_EQ(sl().cw->powerUserTexts[1]->text, std::to_string(power + 5000));
}

TEST_F(LeaderboardTest, RowsBeyondTheListAndRowsWithoutPowerAreHidden) {
    std::vector<std::string> names;
    std::vector<int> powers, portraits;
    for (int k = 0; k < 12; ++k) {
        names.push_back("P" + std::to_string(k));
        powers.push_back(k == 11 ? 0 : 100 - k);
        portraits.push_back(k);
    }
    board().SetAllUserInfo(names, powers, portraits);
    const std::vector<std::string> rows = ShownRows();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[10], "11 P10 90");
    EXPECT_TRUE(board().contentParent->shownSelf());
}

TEST_F(LeaderboardTest, WithoutInternetTheBoardShowsThePlayerAndSaysWhyTheListIsEmpty) {
    Player("Strong", sl().GetTotalPlayerPower() + 10, 1);
    sl().isLoggedIn = true;
    board().currUserRank->text = "#3";
    Device::SetReachability(Device::Reachability::NotReachable);
    board().OpenLeaderBoardMenu();
    RunSeconds(1.0);
    EXPECT_TRUE(board().object().shownSelf());
    EXPECT_EQ(board().currUserPower->text, std::to_string(sl().GetTotalPlayerPower()));
    EXPECT_EQ(board().currUserRank->text, "#3") << "the rank keeps the last one known";
    EXPECT_FALSE(board().contentParent->shownSelf());
    EXPECT_TRUE(board().offlineText->object().shownSelf());
    EXPECT_EQ(board().offlineText->text, Language::noInternet[0]);
    EXPECT_EQ(Web::web->loginMenu->infoText->text, Language::noInternet[0]);
    EXPECT_FALSE(sl().helper->loadingScreen->object().shownSelf());
    // The castle's panel of the day's strongest player keeps its texts.
    sl().cw->powerUserTexts[0]->text = "Aldric";
    sl().cw->StartRoutine(board().LoadTopUser(sl().cw.get()));
    RunFrames(5);
    EXPECT_EQ(sl().cw->powerUserTexts[0]->text, "Aldric");

    // Back on the network, the next opening lists the players and the words go.
    Device::SetReachability(Device::Reachability::ViaLocalAreaNetwork);
    Open();
    EXPECT_FALSE(board().offlineText->object().shownSelf());
    EXPECT_EQ(ShownRows().front(), "1 Strong " + std::to_string(sl().GetTotalPlayerPower() + 10));
}

TEST_F(LeaderboardTest, TheCastleAsksForTheTopPlayerOnlyWhenSignedInAndNeverStaysDimmedOrEmpty) {
    ASSERT_TRUE(Web::CheckInternetConnection());  // as the splash finds it
    SceneObject& panel = *sl().cw->powerUserImage->object().parent();
    const SceneObject& overlay = sl().helper->loadingScreen->object();
    sl().cw->powerUserTexts[0]->text.clear();
    LogCapture log;
    // A guest: the service would refuse the query, so none is sent.
    const std::unique_ptr<BackendClient> guest = NewClient();
    board().client = guest.get();
    sl().cw->SetDailyPowerUser();
    RunFrames(5);
    EXPECT_FALSE(log.Contains("strongest player is not shown"));
    EXPECT_FALSE(overlay.shownSelf());
    EXPECT_FALSE(panel.shownSelf()) << "no empty panel over the castle";
    // A signed-in player whose query fails: the castle takes taps again at once, and shows no empty panel.
    board().client = clients.front().get();
    server.reset();
    sl().cw->SetDailyPowerUser();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("strongest player is not shown"); }));
    EXPECT_FALSE(overlay.shownSelf());
    EXPECT_FALSE(panel.shownSelf());
}
