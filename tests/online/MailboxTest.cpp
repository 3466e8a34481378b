/*
 * Drives letters along their whole path: an operator's command puts one in the service's database,
 * a download routine stores it on the device and then removes it from the service, and opening it
 * grants what it carries and marks it read in the stored list. The tests compare three views of
 * this: the text in the encrypted store, the mails in memory and the letters left on the service.
 * Several skip the network and write the stored text themselves, followed by LoadInMail to bring
 * it into memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "Cli.h"
#include "castle/Buildings.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "map/MapEnemy.h"
#include "map/StoryMap.h"
#include "online/MailMenu.h"
#include "platform/BackendClient.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "LoopbackGameTest.h"

// The game's mailbox against the real service on loopback; the player logs in through the backend client.
class MailboxTest : public LoopbackGameTest {
protected:
    MailboxTest() {
        sl().SetUpNewGame(false);
        sl().gameActive = true;
        sl().mailMenu->LoadInMail();
        sl().mailMenu->OpenMailMenu();
        client = NewClient();
        // The account must be called Mira because MailSend addresses its letters to that user; the
        // id is kept for the query in OnService.
        userid = SignUp(*client, "Mira");
    }

    MailMenu& mail() { return *sl().mailMenu; }
    EncryptedPreferenceStore& secure() { return EncryptedPreferenceStore::Shared(); }
    // Letters are joined with "&", and each has seven fields joined with "*": title, message, read
    // flag, type, number, amount and date. "Gift*For you*0*3*0*100*1/5" is thus an unread letter
    // of 100 gold.
    std::string Stored() { return secure().GetString(MailMenu::mailKey); }

    int SignUp(BackendClient& c, const std::string& name) { return Await(c.SignUpAsync(name, "secret1")).UserId(); }

    // The operator's command on the host, for the player; its exit code.
    int MailSend(const std::vector<std::string>& args) {
        // The command works on the running server's own database and template, so a letter it
        // writes is found by the client's next query.
        std::vector<std::string> command{"mail", "send", "--db", server->settings().dbPath, "--template",
                                         server->settings().templatePath, "--password-cost", "min", "--user", "Mira"};
        command.insert(command.end(), args.begin(), args.end());
        return BackendMain(command);
    }
    void Send(const std::string& title, int type = 0, int number = 0, int amount = 0, const std::string& message = "") {
        // A failed ASSERT_EQ leaves this helper and not the calling test, which carries on without
        // the letter.
        ASSERT_EQ(MailSend({"--title", title, "--message", message, "--type", std::to_string(type), "--number",
                            std::to_string(number), "--amount", std::to_string(amount)}),
                  0);
    }
    // A letter stays listed here until a download acknowledges it, so an empty result after
    // Download shows that the service has let it go.
    std::vector<std::string> OnService() {
        std::vector<std::string> titles;
        for (const BackendObject& l : Await(client->Query("userMail").WhereEqualTo("userid", userid).FindAsync()))
            titles.push_back(l.GetText("title"));
        return titles;
    }
    bool Download() {
        // Shared ownership keeps the flag alive for the routine even when the wait times out and
        // this function returns first. It starts false, so a routine that ends without reporting
        // success counts as failed.
        auto ok = std::make_shared<bool>(false);
        RoutineHandle running = sl().StartRoutine(mail().LoadMailDaily(*client, ok));
        EXPECT_TRUE(RunUntil([&] { return !running.IsRunning(); }));
        return *ok;
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto& m : mail().mails) titles.push_back(m.title);
        return titles;
    }

    std::unique_ptr<BackendClient> client;
    int userid = 0;
};

TEST_F(MailboxTest, AnOperatorsLetterArrivesOnceIsStoredFirstAndGrantsOnce) {
    Send("Gift", 3, 0, 100, "For you");
    ASSERT_TRUE(Download());
    // Stored as downloaded (dated month/day on the calendar's 5 January), and only then let go on the service.
    EXPECT_EQ(Stored(), "Gift*For you*0*3*0*100*1/5&");
    EXPECT_TRUE(OnService().empty());
    EXPECT_EQ(secure().GetString(MailMenu::keptIdsKey), "");
    EXPECT_TRUE(mail().IsUnreadMail());

    const int gold = sl().goldStorage;
    mail().OpenMail(0);
    EXPECT_EQ(sl().goldStorage, gold + 100);
    EXPECT_EQ(mail().openMailImageNumText->text, "100");
    // Opening turns the third field from 0 to 1 and rewrites the list without the trailing "&"
    // that the download left.
    EXPECT_EQ(Stored(), "Gift*For you*1*3*0*100*1/5");
    // The granted gold has to be in the local save before LoadAllInfoSecure reads it back below.
    ASSERT_TRUE(sl().WaitForLocalSave());
    mail().OpenMail(0);
    EXPECT_EQ(sl().goldStorage, gold + 100) << "a letter grants once";
    EXPECT_EQ(mail().openMailImageNumText->text, "100");
    EXPECT_FALSE(mail().IsUnreadMail());

    // A run without a download still holds the letter: the local load reads the mailbox.
    sl().LoadAllInfoSecure();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Gift"}));
    EXPECT_EQ(sl().goldStorage, gold + 100);
}

TEST_F(MailboxTest, ADownloadCutShortAtAnyStepDeliversEachLetterOnce) {
    // Cut after the store's commit, before the acknowledgement: the device holds the letter and its id, the
    // service still holds the letter. The next download adds nothing and lets it go.
    Send("Potion", 1, 0, 2);
    // The query only reads, so the letter stays on the service while its id becomes known for the
    // kept list.
    auto held = Await(client->Query("userMail").WhereEqualTo("userid", userid).FindAsync());
    ASSERT_EQ(held.size(), 1u);
    // Together these two values are what the interrupted download would have left. Without the
    // kept id, the next download would have nothing to tell this letter from a new one, and Potion
    // could be listed twice.
    secure().SetString(MailMenu::mailKey, "Potion**0*1*0*2*1/5&");
    secure().SetString(MailMenu::keptIdsKey, held[0].ObjectId());
    ASSERT_TRUE(Download());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Potion"}));
    EXPECT_TRUE(OnService().empty());

    // Cut after the acknowledgement, before the kept ids were cleared: an id the service no longer holds is
    // dropped, and a new letter still arrives.
    secure().SetString(MailMenu::keptIdsKey, held[0].ObjectId() + ",999999");
    Send("Second");
    ASSERT_TRUE(Download());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Potion", "Second"}));
    EXPECT_EQ(secure().GetString(MailMenu::keptIdsKey), "");

    // Cut before the commit: nothing reached the device, so the letter is simply delivered again.
    Send("Third");
    ASSERT_TRUE(Download());
    // The second download finds Third already let go and must not add it again.
    ASSERT_TRUE(Download());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Potion", "Second", "Third"}));

    // The potion is granted on the first opening only.
    const int potions = sl().inventory[0]->itemQuantity;
    // Type 1 adds to the inventory slot given by the number: slot 0 gains 2 on the first opening
    // and nothing on the second, when the letter is already read.
    mail().OpenMail(0);
    mail().OpenMail(0);
    EXPECT_EQ(sl().inventory[0]->itemQuantity, potions + 2);
}

TEST_F(MailboxTest, ADownloadThatCannotReadTheServiceLeavesTheMailboxAsItWas) {
    mail().CreateNewMail("Discord", "Join us", 0, 0, 0);
    // A letter is in place beforehand, so a failed download that cleared or rewrote the mailbox
    // would show.
    const std::string before = Stored();
    EXPECT_EQ(before, "Discord*Join us*0*0*0*0*5/1") << "a letter the game writes is stored, dated day/month";
    server.reset();  // the service is gone
    EXPECT_FALSE(Download());
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Discord"}));
}

TEST_F(MailboxTest, EveryAttachmentAndCorrectionGrantsOnceAndAHostileOneNothing) {
    struct Case {
        std::string letter;  // as the mailbox stores it
        std::function<void(SaveLoad&)> arrange;
        // Left empty for refused letters. The loop calls it just for cases that grant, since
        // calling an empty std::function throws.
        std::function<bool(SaveLoad&)> granted;
        bool grants;
    };
    auto hero = [](SaveLoad& s, int id) -> Actor& { return *s.heroActors[id]; };
    // Each count is the first index past the end, which makes it the tightest out-of-range number
    // for the refused cases.
    const int items = static_cast<int>(sl().inventory.size()), heroes = static_cast<int>(sl().heroActors.size());
    // The type picks the grant: 1 an item, 2 hero tokens, 3 gold or, with number 1, gems, 4 a
    // reset, 5 a correction. The reset takes 301 gold to 150, so half is rounded down, and puts
    // hero 2 back to level 0. For type 5 the number picks what is corrected, and the message can
    // carry values: "2,1" sets the first two buildings and leaves the third at 1, while "7,0,2"
    // gives SummonRecord(7, 0) a goal of 2.
    const std::vector<Case> cases = {
        {"Item*m*0*1*3*4*d", {}, [](SaveLoad& s) { return s.inventory[3]->itemQuantity == 4; }, true},
        {"Tokens*m*0*2*1*5*d", {}, [&](SaveLoad& s) { return hero(s, 1).heroToken->itemQuantity == 5; }, true},
        {"Gems*m*0*3*1*7*d", {}, [](SaveLoad& s) { return s.gemStorage == 7; }, true},
        {"Reset*m*0*4*0*2*d", [&](SaveLoad& s) { s.goldStorage = 301; hero(s, 2).level = 9; },
         [&](SaveLoad& s) { return s.goldStorage == 150 && hero(s, 2).level == 0; }, true},
        {"Quest*m*0*5*0*3*d", [](SaveLoad& s) { s.currentQuest = 9; s.mainQuests[3]->goal.x = 4.f; },
         [](SaveLoad& s) { return s.currentQuest == 3 && s.mainQuests[3]->goal.x == 0.f; }, true},
        {"Farm*m*0*5*2*0*d", [](SaveLoad& s) { s.farmMenu->farmPlots[0] = {3.f, 1.f, 2.f}; },
         [](SaveLoad& s) { return s.farmMenu->farmPlots[0] == Vec3{0.f, 0.f, -1.f}; }, true},
        {"25*25*0*5*3*1*d", {}, [&](SaveLoad& s) { return hero(s, 1).level == 25; }, true},
        {"Build*2,1*0*5*4*0*d", [](SaveLoad& s) { s.buildings[2]->buildingLevel = 1; },
         [](SaveLoad& s) {
             return s.buildings[0]->buildingLevel == 2 && s.buildings[1]->buildingLevel == 1 &&
                    s.buildings[2]->buildingLevel == 1;
         }, true},
        {"Deco*m*0*5*5*1*d", [](SaveLoad& s) { s.DecoMenuOf()->decoTypeUnlocked.assign(3, 0); },
         [](SaveLoad& s) { return s.DecoMenuOf()->decoTypeUnlocked[1] == 1; }, true},
        {"Goal*7,0,2*0*5*6*0*d", [](SaveLoad& s) { s.sm->SummonRecord(7, 0)->questGoal = 0; },
         [](SaveLoad& s) { return s.sm->SummonRecord(7, 0)->questGoal == 2; }, true},
        {"Home*m*0*5*7*1*d", [&](SaveLoad& s) { hero(s, 1).currMode = HeroMode::Voyage; },
         [&](SaveLoad& s) { return hero(s, 1).currMode == HeroMode::Castle; }, true},
        // Hostile values name nothing the game has.
        {"BadItem*m*0*1*" + std::to_string(items) + "*4*d", {}, {}, false},
        {"NegItem*m*0*1*3*-4*d", {}, {}, false},
        {"BadHero*m*0*2*" + std::to_string(heroes) + "*5*d", {}, {}, false},
        {"BadReset*m*0*4*1*2*d", {}, {}, false},
        {"BadQuest*m*0*5*0*-1*d", {}, {}, false},
        {"BadLevel*x9*0*5*3*1*d", {}, {}, false},
        {"BadBuild*99,1*0*5*4*0*d", {}, {}, false},
        {"BadDeco*m*0*5*5*100000*d", {}, {}, false},
        {"BadMap*999,0,5*0*5*6*0*d", {}, {}, false},
        {"BadGoal*7,0,-5*0*5*6*0*d", {}, {}, false},
        {"BadKind*m*0*9*1*1*d", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // A fresh game for each letter keeps one case's grant from satisfying the next. The
        // arrange step has to come after it, or the new game would wipe what was set.
        sl().SetUpNewGame(false);
        sl().gameActive = true;
        if (c.arrange) c.arrange(sl());
        secure().SetString(MailMenu::mailKey, c.letter);
        mail().LoadInMail();
        ASSERT_EQ(mail().mails.size(), 1u);
        // Taken after arrange, so the comparison measures the opening alone.
        const int gold = sl().goldStorage, gems = sl().gemStorage;
        mail().OpenMail(0);
        if (c.grants) EXPECT_TRUE(c.granted(sl()));
        else EXPECT_TRUE(sl().goldStorage == gold && sl().gemStorage == gems);
        EXPECT_FALSE(mail().IsUnreadMail()) << "opened, the letter is read whatever it carried";
        // Parsing the stored text again shows that the read flag reached the store and not just
        // the list in memory.
        EXPECT_TRUE(MailMenu::ReadMail(Stored()).at(0).isRead) << "and stored so";
    }
}

// Tokens sent by letter stop at the int's end, as every other amount does.
TEST_F(MailboxTest, HeroTokensFromALetterStopAtTheIntsEnd) {
    Item& tokens = *sl().heroActors[1]->heroToken;
    // Five tokens on top of the maximum minus 3 would pass the limit by 2, and signed overflow is
    // undefined in C++, so the sum has to stop at the maximum.
    tokens.itemQuantity = std::numeric_limits<int>::max() - 3;
    secure().SetString(MailMenu::mailKey, "Tokens*m*0*2*1*5*d");
    mail().LoadInMail();
    mail().OpenMail(0);
    EXPECT_EQ(tokens.itemQuantity, std::numeric_limits<int>::max());
}

// The stored list separates letters with "&" and fields with "*": a title or text holding them comes back whole,
// and a list stored before such letters could be kept still reads as it did.
TEST_F(MailboxTest, ALetterWhoseTextsHoldTheSeparatorsComesBackWhole) {
    // The texts hold both separators and also backslashes, one of them before an "s", so literal
    // backslashes must stay distinct from any escape. The plain letter after it shows that the
    // split between letters did not move.
    mail().CreateNewMail("Tom & Jerry *live*", "a\\b & c*d \\s", 3, 0, 5);
    mail().CreateNewMail("Next", "plain", 0, 0, 0);
    mail().LoadInMail();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Tom & Jerry *live*", "Next"}));
    EXPECT_EQ(mail().mails[0].message, "a\\b & c*d \\s");
    EXPECT_EQ(mail().mails[0].typeAmt, 5);
    // In a list stored without escapes a backslash is an ordinary character, so "C:\games" must
    // keep its own.
    const std::vector<MailMenu::Mail> old = MailMenu::ReadMail("Gold*Hi there, C:\\games*0*3*0*5*1/2&Next*m*1*0*0*0*d");
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0].message, "Hi there, C:\\games");
    EXPECT_TRUE(old[1].isRead);
}

TEST_F(MailboxTest, TheServiceRefusesHostileLetters) {
    // In turn: a separator in the title, a negative amount, an item number beyond the inventory,
    // and a hero level whose text is not a number.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--title", "a*b"}, {"--title", "Gold", "--type", "3", "--number", "0", "--amount", "-5"},
          {"--title", "Item", "--type", "1", "--number", "100000", "--amount", "1"},
          {"--title", "Lvl", "--type", "5", "--number", "3", "--amount", "1", "--message", "x"}}) {
        EXPECT_NE(MailSend(args), 0) << args[1];
    }
    // A failing exit code alone would not show that nothing was written.
    EXPECT_TRUE(OnService().empty());
}

TEST_F(MailboxTest, DeletingALetterRemovesItFromTheStoredListHalfASecondLater) {
    // Just the first two pieces load as letters. After them come an empty piece, one with an empty
    // title and one cut after two fields, and loading drops all three.
    secure().SetString(MailMenu::mailKey, "One*a*1*0*0*0*d&Two*b*0*0*0*0*d&&*skipped*0*0*0*0*d&Cut*c");
    mail().LoadInMail();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"One", "Two"}));
    // DeleteMail acts on the open letter. Opening also marks Two as read, hence its 1 in the list
    // below.
    mail().OpenMail(1);
    mail().DeleteMail();
    RunFrames(20);
    EXPECT_EQ(Stored(), "One*a*1*0*0*0*d&Two*b*1*0*0*0*d") << "not yet: the row is still going";
    // With these, 50 frames have passed, which is beyond the half second; the first 20 fall short
    // of it.
    RunFrames(30);
    EXPECT_EQ(Stored(), "One*a*1*0*0*0*d");
}
