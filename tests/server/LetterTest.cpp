/*
 * Runs the mail command inside the test process on the test server's own database, then lists,
 * reads, acknowledges and deletes the letters through signed-up clients. Refusals are checked at
 * three entrances: LetterProblem with fixed limits, the command's exit code, and the JSON answer
 * of the admin endpoint. Two of the tests also list the mailbox after the refusals, since an exit
 * code or an error answer alone does not show that nothing was stored.
 */
#include <httplib.h>

#include <iostream>
#include <sstream>

#include "BackendClientTest.h"
#include "Cli.h"
#include "Letters.h"

class LetterTest : public BackendClientTest {
protected:
    // Gives the exit code of BackendMain: 0 when the letter was sent, 1 when it was refused. The
    // command opens the same database file as the running server, so a letter sent here shows up
    // in the next query without a restart.
    int SendMail(std::vector<std::string> args) {
        std::vector<std::string> command{"mail", "send", "--db", server.settings().dbPath, "--template",
                                         server.settings().templatePath, "--password-cost", "min"};
        command.insert(command.end(), args.begin(), args.end());
        return BackendMain(command);
    }
    // The client that asks and the player asked about are separate, so a test can let one player
    // ask for another's mailbox. The task must be awaited before its result is read.
    AsyncTask<std::vector<BackendObject>> Mail(BackendClient& client, int userid) {
        return client.Query("userMail").WhereEqualTo("userid", userid).FindAsync();
    }
};

TEST_F(LetterTest, ALetterSentOnTheHostIsListedOnceForItsPlayerAndNeverForAnother) {
    auto nina = NewClient();
    int ninaId = SignUp(*nina, "Nina").UserId();
    auto otto = NewClient();
    int ottoId = SignUp(*otto, "Otto").UserId();
    ASSERT_EQ(SendMail({"--user", "Nina", "--title", "Gift", "--message", "For you", "--type", "3", "--number", "0",
                        "--amount", "100"}), 0);

    auto mine = Mail(*nina, ninaId);
    auto theirs = Mail(*otto, ottoId);
    // Otto asks for Nina's letters by her id. This must fail outright with OperationForbidden,
    // while the query for his own mailbox succeeds and is merely empty.
    auto spying = Mail(*otto, ninaId);
    ASSERT_TRUE(Await(mine) && Await(theirs) && Await(spying));
    ASSERT_EQ(mine.Result().size(), 1u);
    const BackendObject& letter = mine.Result()[0];
    EXPECT_EQ(letter.GetText("title"), "Gift");
    EXPECT_EQ(letter.GetText("Message"), "For you");
    EXPECT_EQ(letter.GetInt("mailType"), 3);
    EXPECT_EQ(letter.GetInt("typeNumber"), 0);
    EXPECT_EQ(letter.GetInt("typeAmount"), 100);
    EXPECT_EQ(letter.GetInt("userid"), ninaId);
    EXPECT_TRUE(theirs.Result().empty());
    EXPECT_EQ(spying.ErrorCode(), BackendErrorCode::OperationForbidden);

    // Another player cannot read it by its id (nor remove it: see the endpoint tests).
    auto peek = otto->Query("userMail").GetAsync(letter.ObjectId());
    ASSERT_TRUE(Await(peek));
    EXPECT_EQ(peek.ErrorCode(), BackendErrorCode::ObjectNotFound);

    // The letter is held by const reference, so the delete goes through a copy; listing the
    // mailbox again shows that the letter is gone from the server too.
    BackendObject own = letter;
    auto gone = own.DeleteAsync();
    ASSERT_TRUE(Await(gone));
    EXPECT_FALSE(gone.IsFaulted()) << gone.ErrorMessage();
    auto after = Mail(*nina, ninaId);
    ASSERT_TRUE(Await(after));
    EXPECT_TRUE(after.Result().empty());
}

TEST_F(LetterTest, OnlyAcknowledgedLettersLeaveTheMailboxAndOnlyTheirOwner) {
    auto nina = NewClient();
    int ninaId = SignUp(*nina, "Nina").UserId();
    auto otto = NewClient();
    SignUp(*otto, "Otto");
    for (const char* title : {"One", "Two"}) ASSERT_EQ(SendMail({"--user", "Nina", "--title", title}), 0);
    auto mine = Mail(*nina, ninaId);
    ASSERT_TRUE(Await(mine));
    ASSERT_EQ(mine.Result().size(), 2u);
    const std::string one = mine.Result()[0].ObjectId(), two = mine.Result()[1].ObjectId();

    // Otto goes first, while both letters are still there, so the count of 0 comes from the
    // ownership rule and not from an empty mailbox. The call takes foreign ids without removing
    // them and reports how many letters went.
    auto stolen = otto->AcknowledgeLettersAsync({one, two});
    ASSERT_TRUE(Await(stolen));
    EXPECT_EQ(stolen.Result(), 0) << "another player's acknowledgement removes nothing";
    auto kept = nina->AcknowledgeLettersAsync({one});
    ASSERT_TRUE(Await(kept));
    EXPECT_EQ(kept.Result(), 1);
    auto after = Mail(*nina, ninaId);
    ASSERT_TRUE(Await(after));
    ASSERT_EQ(after.Result().size(), 1u);
    EXPECT_EQ(after.Result()[0].ObjectId(), two);

    // The first list holds an id that is no number. The second repeats a letter that is Nina's and
    // still in her mailbox, so neither its form nor its owner is a ground for refusal, only the
    // 1,001 entries.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"x1"}, std::vector<std::string>(1001, two)}) {
        auto refused = nina->AcknowledgeLettersAsync(bad);
        ASSERT_TRUE(Await(refused));
        EXPECT_TRUE(refused.IsFaulted());
    }
}

TEST(Letters, ForgedTypesItemsAndTextsAreRefused) {
    // The limits are exclusive bounds where the cases probe them: with 120 for type 1, number 119
    // passes and 120 fails; with 30 for type 2, 29 passes and 30 fails; with 60 for type 5 number
    // 0, amount 59 passes and 60 fails.
    LetterLimits limits{120, 30, 60, 40, 40, 8, 1000000};
    struct Case { Letter letter; bool ok; };
    // Puts the numbers first and the texts last, unlike Letter itself, so that most cases can
    // leave the texts out. The default title matters: an empty title is refused, so without it
    // every case would fail for the wrong reason.
    auto L = [](int type, int number, int amount, std::string message = "", std::string title = "Hi") {
        return Letter{0, 1, std::move(title), std::move(message), type, number, amount};
    };
    // Type 5 reads its message according to the number: 3 takes "25" but not "x", 4 takes "2,1"
    // but not the empty entry in "2,,1", and 6 takes "3,1,2" but not the shorter "3,1". The last
    // row concerns texts alone: an empty message is fine, an empty title or a line break is not.
    for (auto& [letter, ok] : {Case{L(0, 0, 0), true},           Case{L(1, 119, 5), true},
                               Case{L(1, 120, 5), false},        Case{L(1, -1, 5), false},
                               Case{L(1, 3, 0), false},          Case{L(2, 29, 1), true},
                               Case{L(2, 30, 1), false},         Case{L(3, 1, 50), true},
                               Case{L(3, 2, 50), false},         Case{L(3, 0, 2000000), false},
                               Case{L(4, 0, 3), true},           Case{L(4, 1, 3), false},
                               Case{L(5, 0, 59), true},          Case{L(5, 0, 60), false},
                               Case{L(5, 3, 2, "25"), true},     Case{L(5, 3, 2, "x"), false},
                               Case{L(5, 4, 0, "2,1"), true},    Case{L(5, 4, 0, "2,,1"), false},
                               Case{L(5, 6, 0, "3,1,2"), true},  Case{L(5, 6, 0, "3,1"), false},
                               Case{L(5, 8, 0), false},          Case{L(6, 0, 0), false},
                               Case{L(0, 0, 0, "a*b"), false},   Case{L(0, 0, 0, "", "x&y"), false},
                               Case{L(0, 0, 0, "", ""), false},  Case{L(0, 0, 0, "line\nbreak"), false}}) {
        // LetterProblem gives a value only when something is wrong, hence the negation.
        EXPECT_EQ(!LetterProblem(letter, limits).has_value(), ok)
            << letter.mailType << "/" << letter.typeNumber << "/" << letter.typeAmount << " " << letter.message;
    }
}

TEST_F(LetterTest, TheCommandAndTheAdminEndpointRefuseForgedLetters) {
    auto nina = NewClient();
    int ninaId = SignUp(*nina, "Nina").UserId();
    EXPECT_EQ(SendMail({"--user", "Nina", "--title", "Gift", "--type", "9"}), 1);
    EXPECT_EQ(SendMail({"--user", "Nina", "--title", "Item", "--type", "1", "--number", "500", "--amount", "1"}), 1);
    EXPECT_EQ(SendMail({"--user", "Nobody", "--title", "Gift"}), 1);
    // Had any of the three commands stored its letter before failing, it would be listed here.
    auto none = Mail(*nina, ninaId);
    ASSERT_TRUE(Await(none));
    EXPECT_TRUE(none.Result().empty());
}

TEST_F(LetterTest, NumbersPastThirtyTwoBitsAreRefusedNeverWrapped) {
    auto nina = NewClient();
    int ninaId = SignUp(*nina, "Nina").UserId();
    // Cut to 32 bits this is exactly Nina's id: for id 7 it is 4294967303, whose low half is 7. A
    // narrowing read would deliver the letter to her instead of refusing it.
    const int64_t wrapsToNina = (int64_t(1) << 32) + ninaId;
    httplib::Client admin(server.Url());
    httplib::Headers token{{"X-Admin-Token", server.settings().adminToken}};
    // Each body carries one bad number: a user id that wraps to Nina, one past even the signed
    // 64-bit range, an amount that wraps to 5, a type that wraps to 1, and an amount given as
    // text.
    for (const nlohmann::json& body :
         {nlohmann::json{{"userid", wrapsToNina}, {"title", "Hi"}},
          nlohmann::json{{"userid", uint64_t(-1)}, {"title", "Hi"}},
          nlohmann::json{{"userid", ninaId}, {"title", "Gold"}, {"mailType", 3}, {"typeNumber", 0},
                         {"typeAmount", (int64_t(1) << 32) + 5}},
          nlohmann::json{{"userid", ninaId}, {"title", "Item"}, {"mailType", (int64_t(1) << 32) + 1},
                         {"typeNumber", 0}, {"typeAmount", 1}},
          nlohmann::json{{"userid", ninaId}, {"title", "Gold"}, {"mailType", 3}, {"typeNumber", 0},
                         {"typeAmount", "5"}}}) {
        auto r = admin.Post("/admin/mail", token, body.dump(), "application/json");
        ASSERT_TRUE(r);
        int code = nlohmann::json::parse(r->body).value("code", 0);
        // Either code counts as a refusal; the test does not fix which check catches which body.
        EXPECT_TRUE(code == BackendErrorCode::ValidationError || code == BackendErrorCode::InvalidJson)
            << body.dump() << " answered " << r->body;
    }
    // On the command line the same numbers arrive as text and take another path, so the wrap is
    // tried there again for the user id and the amount.
    EXPECT_EQ(SendMail({"--userid", std::to_string(wrapsToNina), "--title", "Hi"}), 1);
    EXPECT_EQ(SendMail({"--userid", std::to_string(ninaId), "--title", "Gold", "--type", "3", "--number", "0",
                        "--amount", std::to_string((int64_t(1) << 32) + 5)}),
              1);
    auto none = Mail(*nina, ninaId);
    ASSERT_TRUE(Await(none));
    EXPECT_TRUE(none.Result().empty());
}

TEST_F(LetterTest, TheCommandLineNamesTheOptionThatIsNotANumber) {
    std::ostringstream captured;
    // The command writes its complaint to std::cerr of this very process, so swapping the stream's
    // buffer is enough to catch it.
    auto* previous = std::cerr.rdbuf(captured.rdbuf());
    int result = SendMail({"--userid", "seven", "--title", "Hi"});
    // Put back before the checks: a failing one may leave the test early, and std::cerr must not
    // keep pointing at the buffer of a destroyed local stream.
    std::cerr.rdbuf(previous);
    EXPECT_EQ(result, 1);
    EXPECT_NE(captured.str().find("--userid needs a whole number, not seven"), std::string::npos) << captured.str();
}
