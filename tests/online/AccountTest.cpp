/*
 * Runs accounts end to end against a service held by the fixture: signing up, logging in and out,
 * the automatic log-in of Continue, and the upload of the game. A typical test saves a game with a
 * telling amount of gold, signs up, changes the session or the cloud's copy, continues, and reads
 * from the gold which copy won. Requests finish over later frames, so outcomes are awaited with
 * RunUntil. The automatic log-in and upload after a sign-up must be over before a test alters the
 * cloud, or they would overwrite the change. Two tests check the text rules without the fixture.
 */
#include "AccountTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "castle/CastleWindow.h"
#include "castle/MonViewObj.h"
#include "castle/ShipMenu.h"
#include "castle/TowerMenu.h"
#include "core/AvatarButton.h"
#include "core/LoadingScreen.h"
#include "core/SettingsMenu.h"
#include "defence/DefenceMap.h"
#include "platform/EncryptedSessionKeeper.h"
#include "platform/InputField.h"

TEST_F(AccountTest, ASignUpKeepsTheGameAndUploadsItAndTheDeviceKeepsOnlyTheSession) {
    SaveGameHere(321);
    // Read before the sign-up, which pays a reward of 5 gems.
    const int gems = sl().gemStorage;
    SignUp("Aria");
    EXPECT_EQ(plain().GetInt("Online"), 1);
    EXPECT_EQ(sl().miscQuests[7], 1);
    EXPECT_EQ(sl().gemStorage, gems + 5);
    EXPECT_EQ(Dialogue(), Language::LangSignInSuccess()[0]);
    EXPECT_EQ(secure().GetString("Username"), "Aria");
    EXPECT_FALSE(secure().GetString("SessionToken").empty());
    // The password may stay in neither store, nor in the log checked at the end; the session token
    // is what later log-ins use.
    EXPECT_FALSE(secure().HasKey("Password"));
    EXPECT_FALSE(plain().HasKey("Password"));
    // The automatic log-in 5 s later keeps the game just played; 5 s after that the whole game goes up.
    RunRealSeconds(11);
    ASSERT_TRUE(RunUntil([&] { return CloudUserData("Aria").TryGetInt("gold") == 321; }));
    EXPECT_EQ(sl().goldStorage, 321);
    BackendObject cloud = CloudUserData("Aria");
    // The default of -1 is no device type, so an absent field cannot pass for a match.
    EXPECT_EQ(cloud.TryGetInt("lastDevice", -1), Helpers::GetDeviceType());
    EXPECT_EQ(cloud.TryGetText("username"), "Aria");
    EXPECT_EQ(cloud.TryGetText("version"), Device::appVersion());
    EXPECT_FALSE(log.Contains(password));
}

// The three failures are a name already in use, a name the service refuses and a service that
// cannot be reached. Each has its own notice, and none may pay the sign-up gems or leave the
// device signed in.
TEST_F(AccountTest, ASignUpTellsWhyItFailedAndChangesNothing) {
    SaveGameHere(50);
    SignUp("Taken");
    web().LogOutUser();
    // Both sides are awaited, the game's own flag and the client's user, since the next request
    // should start from a signed-out client.
    ASSERT_TRUE(RunUntil([&] { return !sl().isLoggedIn && !web().CurrentUserName(); }));
    // Read after the first sign-up, whose reward is already in the amount, so the failures below
    // must add nothing to it.
    const int gems = sl().gemStorage;
    web().RegisterUser("Taken", password);
    ASSERT_TRUE(RunUntil([&] { return Notice() == Language::accountExists[0]; }));
    web().RegisterUser("no spaces", password);  // past the form's check: the service refuses it
    ASSERT_TRUE(RunUntil([&] { return Notice() == Language::failLoginIn[0]; }));
    // Stopping the service comes last because nothing after it in this test could get an answer.
    server.reset();
    web().RegisterUser("Nobody", password);
    ASSERT_TRUE(RunUntil([&] { return Notice() == Language::noInternet[0]; }));
    EXPECT_EQ(sl().gemStorage, gems);
    EXPECT_EQ(plain().GetInt("Online"), 0);
    EXPECT_FALSE(sl().isLoggedIn);
}

TEST_F(AccountTest, LogOutThenLogInWithLoadBringsTheAccountsGameBack) {
    SaveGameHere(700);
    SignUp("Bryn");
    // Uploads at once instead of waiting for the timed upload that follows the automatic log-in.
    sl().SaveNoMatterWhatOnline(false);
    ASSERT_TRUE(RunUntil([&] { return CloudUserData("Bryn").TryGetInt("gold") == 700; }));
    // Kept to show at the end that the new log-in opened a session of its own.
    const std::string oldToken = secure().GetString("SessionToken");
    web().LogOutUser();
    ASSERT_TRUE(RunUntil([&] { return !sl().isLoggedIn; }));
    EXPECT_EQ(plain().GetInt("Online"), 0);
    EXPECT_FALSE(secure().HasKey("SessionToken"));
    EXPECT_FALSE(secure().HasKey("Username"));
    EXPECT_FALSE(sl().isLoggedIn);
    EXPECT_EQ(sl().goldStorage, 700);  // the game stays as it is

    // Another game on this device, at sea and with a monster met, then the account's game loaded over it.
    SaveGameHere(5);
    sl().shipMenu->isOnVoyage = true;
    sl().shipMenu->currentActors = {0};
    sl().storyMonsterList[1]->isUnlocked = true;
    // The monster book as this device's load made it.
    TowerMenu& tower = *sl().cw->tower;
    tower.SetUpMonstersOneTime();
    const size_t monsters = tower.monParent->Children().size();
    ASSERT_GT(monsters, 0u);
    // The new name marks the entries made on this device. After the account's load an entry still
    // called Device would be one that was not replaced.
    for (SceneObject* entry : tower.monParent->Children()) entry->name = "Device";
    auto& form = *web().loginMenu;
    form.OpenLoginMenu(2);
    form.SetIsCreateNewUser(false);
    form.OpenUserInfoMenu();
    // The last argument asks for the account's game to be loaded over this one. A wrong password
    // must stop before that, so the gold stays at 5.
    web().Login("Bryn", "wrong-one", true);
    ASSERT_TRUE(RunUntil([&] { return form.infoText->text == Language::loginInfoWrong[0]; }));
    EXPECT_EQ(sl().goldStorage, 5);
    web().Login("Bryn", password, true);
    // The account is kept only once its game has loaded.
    ASSERT_TRUE(RunUntil([&] { return plain().GetInt("Online") == 1; }));
    EXPECT_TRUE(Shown(Windows::CastleWindow));
    EXPECT_EQ(sl().goldStorage, 700);
    EXPECT_FALSE(sl().shipMenu->isOnVoyage);
    EXPECT_FALSE(sl().storyMonsterList[1]->isUnlocked);
    // The account's load makes the book again: each monster once, none of the device's entries left.
    const std::vector<SceneObject*> book = tower.monParent->Children();
    EXPECT_EQ(book.size(), monsters);
    EXPECT_TRUE(std::none_of(book.begin(), book.end(), [](const SceneObject* e) { return e->name == "Device"; }));
    tower.OpenViewMonsterMenu();
    // The met mark set on this device for monster 1 was replaced by the account's, and its picture
    // in the book is black again.
    EXPECT_EQ(book[1]->GetComponent<MonViewObj>()->monImage->color, Color::Black());
    EXPECT_EQ(plain().GetInt("Online"), 1);
    EXPECT_TRUE(sl().isLoggedIn);
    EXPECT_NE(secure().GetString("SessionToken"), oldToken);
}

TEST_F(AccountTest, TheAutomaticLogInLoadsTheCloudOnlyForAnotherDeviceClassAndAStoredVersionNotNewer) {
    SaveGameHere(10);
    SignUp("Cato");
    RunRealSeconds(11);  // the sign-up's own automatic log-in and upload
    // The device type is 0 or 1, so subtracting it from 1 gives the other class.
    const int here = Helpers::GetDeviceType(), other = 1 - here;
    struct Case {
        int lastDevice;
        std::string version;
        int gold;  // what the game holds after Continue
        bool loaded;
    };
    // The cloud holds 999 gold and the device 10. The same device class keeps its 10. Another
    // class takes the 999 if the stored version is older or is not a number. Version 99.5 is newer
    // than this game, so the update notice appears and no game starts.
    for (const Case& c : {Case{here, Device::appVersion(), 10, true}, Case{other, "0.9", 999, true},
                          Case{other, "not a number", 999, true}, Case{other, "99.5", 10, false}}) {
        // Puts the device back to 10, since an earlier case may have left the cloud's 999 in the
        // game.
        SaveGameHere(10);
        SetCloud("Cato", {{"gold", 999}, {"lastDevice", c.lastDevice}, {"version", c.version}});
        ContinueWithAccount();
        if (c.loaded) {
            ASSERT_TRUE(RunUntil([&] { return sl().gameActive && Shown(Windows::CastleWindow); })) << c.version;
        } else {
            ASSERT_TRUE(RunUntil([&] { return Dialogue() == Language::update[0]; }));
            // The notice alone does not prove that the game stays closed, so half a second more is
            // given in which it could start.
            RunRealSeconds(0.5);
            EXPECT_FALSE(sl().gameActive);
        }
        EXPECT_EQ(sl().goldStorage, c.gold) << c.lastDevice << " " << c.version;
        // Each log-in records the device and the version it ran.
        RunUntil([&] { return !c.loaded || CloudUserData("Cato").TryGetInt("lastDevice", -1) == here; });
    }
}

TEST_F(AccountTest, AnEndedSessionOrAStoppedServiceLoadsTheDeviceAndTheNextStartTriesAgain) {
    SaveGameHere(40);
    SignUp("Dara");
    RunRealSeconds(11);
    // Another device logs out with the same session: it has ended on the service.
    KeptSession kept{"Dara", secure().GetInt("UserId"), secure().GetString("SessionToken")};
    // The second client keeps its session in memory. Logging it out ends the session on the
    // service but leaves this device's stored token in place, as a log-out elsewhere would.
    auto keeper = std::make_unique<MemorySessionKeeper>();
    keeper->Keep(kept);
    BackendSettings s;
    s.url = server->Url();
    BackendClient other(s, std::move(keeper));
    auto out = other.LogOutAsync();
    ASSERT_TRUE(RunUntil([&] { return out.IsCompleted(); }));
    // The first round meets an ended session, the second a service that is gone. Both fall back to
    // the device's 40 gold, and Online stays 1 so that the next start tries the account again.
    for (bool stopped : {false, true}) {
        if (stopped) server.reset();
        SaveGameHere(40);
        ContinueWithAccount();
        ASSERT_TRUE(RunUntil([&] { return Dialogue() == "Offline Load"; })) << stopped;
        EXPECT_TRUE(sl().gameActive);
        EXPECT_EQ(sl().goldStorage, 40);
        EXPECT_FALSE(sl().isLoggedIn);
        EXPECT_EQ(plain().GetInt("Online"), 1);
    }
}

TEST_F(AccountTest, AFailedOnlineLoadPlaysTheDeviceSaveAndSendsNothingOverTheCloud) {
    SaveGameHere(60);
    SignUp("Esme");
    RunRealSeconds(11);
    // The other device class makes Continue choose the cloud's game, and the tools value makes
    // loading it fail part way.
    SetCloud("Esme", {{"gold", 888}, {"tools", std::string("1,2")}, {"lastDevice", 1 - Helpers::GetDeviceType()}});
    ContinueWithAccount();
    ASSERT_TRUE(RunUntil([&] { return Notice() == Language::failLoginIn[0]; }));
    EXPECT_TRUE(sl().gameActive);
    EXPECT_EQ(sl().goldStorage, 60);
    // After a failed load the device's older game is in play, so uploads are held back; otherwise
    // the next save would replace the cloud's 888 with 60.
    EXPECT_TRUE(web().uploadsBlocked);
    sl().SaveNoMatterWhatOnline(false);
    // Time for an upload to arrive if one was sent after all; an immediate check would pass too
    // early.
    RunRealSeconds(1);
    EXPECT_EQ(CloudUserData("Esme").TryGetInt("gold"), 888);
}

TEST_F(AccountTest, ALogInWithLoadThatCannotLoadKeepsNoAccountAndGivesTheDeviceGameBack) {
    SaveGameHere(70);
    SignUp("Fenn");
    RunRealSeconds(11);
    // Changed after the automatic log-in and its upload are over, as those would write a whole
    // game over the damaged field.
    SetCloud("Fenn", {{"tools", std::string("")}});
    web().LogOutUser();
    ASSERT_TRUE(RunUntil([&] { return !sl().isLoggedIn; }));
    web().Login("Fenn", password, true);
    ASSERT_TRUE(RunUntil([&] { return web().loginMenu->infoText->text == Language::failLoginIn[0]; }));
    // The client signs out after the notice appears, so the check on the next line needs this
    // wait.
    RunUntil([&] { return !web().CurrentUserName(); });
    EXPECT_FALSE(web().CurrentUserName());
    EXPECT_EQ(plain().GetInt("Online"), 0);
    EXPECT_TRUE(sl().gameActive);
    // The load had begun to replace the game when it failed, so the device's own game has to be
    // brought back.
    EXPECT_EQ(sl().goldStorage, 70);
}

// Spaces are reported apart from the other name faults, which is why "a b c" sets whiteSpace and
// leaves nameBad false.
TEST(LoginMenu, ANewAccountsNameAndPasswordFollowTheRules) {
    struct Case {
        const char* name;
        bool nameBad, whiteSpace;
    };
    // Two characters are too few and thirteen too many. "!!!" fails where "a!!" passes, so a
    // letter or digit is needed. Letters and digits outside ASCII count as such, as the accented
    // and the Arabic-Indic names show.
    for (const Case& c : {Case{"ab", true, false}, Case{"abcdefghijklm", true, false}, Case{"!!!", true, false},
                          Case{"a!!", false, false}, Case{"Zoë", false, false}, Case{"٣٤٥", false, false},
                          Case{"a b c", false, true}, Case{"abc", false, false}}) {
        const auto problems = LoginMenu::CheckRegisterTexts(c.name, "pass1");
        EXPECT_EQ(problems.nameBad, c.nameBad) << c.name;
        EXPECT_EQ(problems.whiteSpace, c.whiteSpace) << c.name;
        EXPECT_FALSE(problems.passwordBad);
    }
    // Two characters are too short for a password, and the whiteSpace flag covers the password as
    // well as the name.
    EXPECT_TRUE(LoginMenu::CheckRegisterTexts("abc", "pw").passwordBad);
    EXPECT_TRUE(LoginMenu::CheckRegisterTexts("abc", "pass word").whiteSpace);
}

TEST(Web, WholeNumbersAndVersionsAreReadStrictly) {
    // Text that is no number gives -1, which a caller cannot tell from a stored -1.
    EXPECT_EQ(Web::TryParseInt(""), -1);
    EXPECT_EQ(Web::TryParseInt("word"), -1);
    EXPECT_EQ(Web::TryParseInt("-5"), -5);
    EXPECT_EQ(Web::VersionNumber("1.401"), 1.401f);
    // Reading stops at the second point, so 1.0.0 counts as 1. Text with no number at its start
    // gives an empty result, which is why the comparison below may dereference its two.
    EXPECT_EQ(Web::VersionNumber("1.0.0"), 1.f);
    EXPECT_FALSE(Web::VersionNumber("beta"));
    // 1.10 is read as 1.1, which is smaller than 1.9.
    EXPECT_LT(*Web::VersionNumber("1.10"), *Web::VersionNumber("1.9"));  // kept: versions compare as numbers
}

namespace {
// A service that takes every connection and answers nothing for a while, then hangs up.
class SlowService {
public:
    // The port is left at zero in the address, so the system picks a free one, and getsockname
    // then tells which for the url. The thread starts last, when the listener is ready.
    SlowService() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 16);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        serving = std::thread([this] {
            // The loop ends when accept fails, which the destructor brings about by shutting the
            // listener down.
            for (int taken; (taken = accept(listener, nullptr, nullptr)) >= 0;)
                hanging.emplace_back([taken] {
                    // Each connection waits in a thread of its own, so one that hangs does not
                    // keep the next from being accepted. After four seconds it is closed without a
                    // byte sent.
                    std::this_thread::sleep_for(std::chrono::seconds(4));
                    close(taken);
                });
        });
    }
    // The order matters. The shutdown wakes the accept that the serving thread is blocked in;
    // joining that thread then ensures that nothing is added to hanging while its threads are
    // joined. This can take up to four seconds.
    ~SlowService() {
        shutdown(listener, SHUT_RDWR);
        close(listener);
        serving.join();
        for (auto& t : hanging) t.join();
    }
    std::string url;

private:
    int listener = -1;
    std::thread serving;
    // Filled by the serving thread alone and read after that thread has been joined, so it needs
    // no lock.
    std::vector<std::thread> hanging;
};
}  // namespace

TEST_F(AccountTest, ASlowServiceNeverHoldsUpAFrameAndEndsInTheDeviceGame) {
    SaveGameHere(30);
    SignUp("Ivo");
    RunRealSeconds(11);
    // Declared before the client that talks to it, so it is destroyed after that client.
    SlowService slow;
    BackendSettings s;
    s.url = slow.url;
    // Built on the same store as the game's own client, so it finds the session that the sign-up
    // kept and has something to log in with.
    BackendClient slowClient(s, std::make_unique<EncryptedSessionKeeper>(secure()));
    BackendClient* kept = web().client;
    web().client = &slowClient;
    ContinueWithAccount();
    // The frames go on while the answer is awaited, with the game untouched on the title.
    RunFrames(30);
    EXPECT_FALSE(sl().gameActive);
    EXPECT_TRUE(Shown(Windows::StartWindow));
    ASSERT_TRUE(RunUntil([&] { return Dialogue() == "Offline Load"; }));
    EXPECT_TRUE(sl().gameActive);
    EXPECT_EQ(sl().goldStorage, 30);
    // slowClient ends with this test, so the game must not go on pointing to it.
    web().client = kept;
}

// The form is reached from two places, the new-game choices and the settings, and the back button
// must return to the one it was opened from. isSignInSettings tells them apart.
TEST_F(AccountTest, TheFormsBackButtonReturnsToTheChoicesItCameFrom) {
    LoginMenu& menu = *web().loginMenu;
    menu.OpenLoginMenu(0);
    menu.LoadGameFromDatabase();
    EXPECT_EQ(menu.titleText->text, Language::signIn[0]);
    menu.CloseForm();
    EXPECT_TRUE(menu.newGameChoices->shownSelf());
    EXPECT_FALSE(menu.loginMenu->shownSelf());
    // From the settings the back button of the choices closes the panel, without the new-game choices.
    menu.isSignInSettings = true;
    menu.OpenLoginMenu(2);
    menu.SetIsCreateNewUser(true);
    menu.OpenUserInfoMenu();
    EXPECT_EQ(menu.loginButtonText->text, Language::create[0]);
    // In this round the form leads back to the choice between creating and signing in, and one
    // more step back closes the panel.
    menu.CloseForm();
    EXPECT_TRUE(menu.createOrSignInMenu->shownSelf());
    EXPECT_FALSE(menu.newGameChoices->shownSelf());
    menu.OnBackLoginMenu();
    EXPECT_FALSE(menu.object().shownSelf());
    EXPECT_FALSE(menu.newGameChoices->shownSelf());
}

// Pressing the button must stop at the form's own check. No user on the client after a few frames
// shows that no account was made.
TEST_F(AccountTest, ARefusedNameOrPasswordIsNeverSentAndSaysWhy) {
    LoginMenu& menu = *web().loginMenu;
    menu.OpenLoginMenu(1);
    menu.OpenUserInfoMenu();
    for (auto [name, notice] : {std::pair{"ab", ""}, std::pair{"a b c", "No spaces allowed"}}) {
        menu.userNameText->SetText(name);
        menu.passwordText->SetText(password);
        // Overwrites the notice so that one left over from the name before cannot satisfy the
        // check.
        static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text = "-";
        menu.OnLoginButton();
        RunFrames(5);
        EXPECT_EQ(Notice(), notice) << name;
        EXPECT_FALSE(web().CurrentUserName());
    }
}

// Loading an account on a device without any chapter marks must not run the migrations meant for
// older saves, as those could change the progress that has just arrived.
TEST_F(AccountTest, AnAccountsGameLoadedOnANewDeviceKeepsEveryChaptersProgress) {
    SaveGameHere(400);
    SignUp("Cora");
    // Two values lie below quest 35, where the kingdoms are not compared, and two above it, where
    // they are.
    for (int quest : {20, 30, 40, 44}) {
        SCOPED_TRACE(quest);
        // Played on another device: the monster book, the late items and a late kingdom won, all in the cloud.
        sl().currentQuest = quest;
        sl().storyMonsterList[0]->isUnlocked = true;
        sl().inventory[70]->itemQuantity = 5;
        sl().dm->defenceMaps[6].isUnlocked = true;
        sl().dm->defenceMaps[6].defLevels[0].stars = 3;
        sl().SaveNoMatterWhatOnline(false);
        // Waits for this round's quest number, since the cloud may still hold the game of the
        // round before.
        ASSERT_TRUE(RunUntil([&] { return CloudUserData("Cora").TryGetInt("currentQuest") == quest; }));
        web().LogOutUser();
        ASSERT_TRUE(RunUntil([&] { return !sl().isLoggedIn && !web().CurrentUserName(); }));
        // A fresh install: this device never ran a chapter's migration and holds no save's chapter mark.
        plain().DeleteKey("Chapter3");
        plain().DeleteKey("Ch4");
        secure().DeleteKey("SaveChapter");
        // Clears the progress from memory, so what the checks find must have come from the cloud.
        sl().SetUpNewGame(false);
        web().Login("Cora", password, true);
        ASSERT_TRUE(RunUntil([&] { return plain().GetInt("Online") == 1; })) << Notice();
        EXPECT_EQ(sl().currentQuest, quest);
        EXPECT_TRUE(sl().storyMonsterList[0]->isUnlocked);
        EXPECT_EQ(sl().inventory[70]->itemQuantity, 5);
        // The kingdoms go to the account from the defence quest on.
        if (quest >= 35) {
            const CustomDefMap& kingdom = sl().dm->defenceMaps[6];
            EXPECT_TRUE(kingdom.isUnlocked);
            EXPECT_EQ(kingdom.defLevels[0].stars, 3);
        }
        // Kept on the device as the account's game: marked, so no later load migrates it either.
        ASSERT_TRUE(sl().WaitForLocalSave());
        EXPECT_EQ(secure().GetInt("SaveChapter"), SaveLoad::saveChapter);
        // The log-in is awaited by Online turning 1, and a 1 left from this round could end the
        // next round's wait too soon.
        plain().SetInt("Online", 0);
    }
}

TEST_F(AccountTest, TheSettingsNameTheAccountSendItsPictureAndUploadWhenSaving) {
    SaveGameHere(30);
    SignUp("Ada");
    RunRealSeconds(11);  // the sign-up's automatic log-in and full upload
    SettingsMenu& settings = *sl().cw->settingsMenu->GetComponent<SettingsMenu>();
    settings.SetAllAvatarButtonsFirstTime();
    settings.SetSignInButton();
    EXPECT_EQ(settings.playerName->text, "Ada");
    // The text sits inside the button, so it is the parent that has to be hidden.
    EXPECT_FALSE(settings.logInOutButtonText->object().parent()->shownSelf()) << "signed in already";
    sl().heroActors[0]->level = 1;
    settings.OpenProfilePictureChoices();
    settings.avatars[1]->SelectAvatarPicture();  // the first hero's face
    // The upload after the sign-up sent 30, so 31 in the cloud can come only from this save.
    sl().goldStorage = 31;
    settings.SaveButton();
    ASSERT_TRUE(RunUntil([&] { return CloudUserData("Ada").TryGetInt("gold") == 31; }));
    EXPECT_TRUE(CloudUserData("Ada").TryGetInt("portrait") == 1) << "the chosen picture is the account's portrait";
}

TEST_F(AccountTest, TheSettingsOfferSignOutOnlyToASignedInPlayerAndASignedOutOneIsAGuestAgain) {
    SaveGameHere(10);
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    SettingsMenu& menu = *engine.Find("CastleWindow/SettingsMenu")->GetComponent<SettingsMenu>();
    // Opened once as a guest, to have the name and the button to compare with after the sign-up.
    menu.OpenTopMenu();
    EXPECT_FALSE(menu.signOutButton->shownSelf());
    EXPECT_EQ(menu.playerName->text, "Guest User");
    SignUp("Cato");
    static_cast<DisplayWindow&>(window(Windows::DisplayWindow)).Close();  // the guide's thanks for signing up
    RunRealSeconds(6);  // the automatic log-in that follows a sign-up
    // The loading screen covers the windows while the log-in runs, and the taps below have to
    // reach the settings.
    ASSERT_TRUE(RunUntil([&] { return !sl().helper->loadingScreen->object().shownSelf(); }));
    // Opening the menu again refreshes the name and the sign-out button.
    menu.OpenTopMenu();
    RunFrames(1);
    EXPECT_TRUE(menu.signOutButton->shownSelf());
    EXPECT_EQ(menu.playerName->text, "Cato");
    TapObject(*menu.signOutButton);
    TapObject(*menu.confirmLogOutScreen->Find("Panel/ConfirmButton"));
    // The name changes with the tap itself, before the service has answered; the end of the
    // session is awaited last.
    EXPECT_EQ(menu.playerName->text, "Guest User");
    EXPECT_FALSE(menu.signOutButton->shownSelf());
    EXPECT_TRUE(RunUntil([&] { return !sl().isLoggedIn && !web().CurrentUserName(); }));
}

// The automatic log-in of Continue may load the account's game before the castle opens; either way the day's
// strongest player is asked for and fills the castle's panel, and the castle takes taps again.
TEST_F(AccountTest, ASignedInContinueShowsTheDaysStrongestPlayerOverTheCastle) {
    SaveGameHere(40);
    SignUp("Orla");
    RunRealSeconds(11);  // the sign-up's own automatic log-in and upload
    // The panel is the parent of the strongest player's picture, so hiding it hides the texts as
    // well.
    SceneObject& panel = *sl().cw->powerUserImage->object().parent();
    const SceneObject& overlay = sl().helper->loadingScreen->object();
    // The first round keeps the device's game and the second loads the cloud's, because the two
    // reach the castle by different paths.
    for (bool fromAnotherDevice : {false, true}) {
        // As the next start finds it: the panel hidden and empty.
        panel.SetShown(false);
        // Emptied so that the name awaited below must come from this round's answer.
        sl().cw->powerUserTexts[0]->text.clear();
        SaveGameHere(40);
        // The other device class with version 0.9, older than this game, is the combination that
        // makes Continue load the cloud.
        if (fromAnotherDevice) SetCloud("Orla", {{"lastDevice", 1 - Helpers::GetDeviceType()}, {"version", "0.9"}});
        ContinueWithAccount();
        EXPECT_TRUE(RunUntil([&] { return sl().cw->powerUserTexts[0]->text == "Orla"; })) << fromAnotherDevice;
        ASSERT_TRUE(RunUntil([&] { return Shown(Windows::CastleWindow); }));
        EXPECT_TRUE(panel.shownInScene());
        EXPECT_EQ(sl().cw->powerUserTexts[1]->text, std::to_string(CloudUserData("Orla").GetInt("power")));
        // The loading screen must be gone at the end, or the castle would be in view but take no
        // taps.
        EXPECT_TRUE(RunUntil([&] { return !overlay.shownSelf(); }));
    }
}
