// The online shots: the castle's mailbox and leaderboard, and the account panel over the title.
#include "Shots.h"
#include "castle/CastleWindow.h"
#include "core/SaveLoad.h"
#include "online/LoginMenu.h"
#include "online/MailMenu.h"
#include "online/PowerMenu.h"
#include "online/Web.h"
#include "platform/Device.h"
#include "platform/InputField.h"

namespace {
// The mailbox with letters of every kind, or the leaderboard with the rows a service with many players gives.
void ShowOnline(Shot& shot) {
    if (!shot.args.Has("--online")) return;
    const std::string screen = shot.args.Text("--online");
    SaveLoad& sl = *shot.core().scene().saveLoad;
    if (screen == "leaderboard-offline") {
        Device::SetReachability(Device::Reachability::NotReachable);
        return sl.cw->powerBoard->OpenLeaderBoardMenu();
    }
    if (screen == "leaderboard") {
        PowerMenu& board = *sl.cw->powerBoard;
        board.OpenLeaderBoardMenu();
        board.SetAllUserInfo({"Aldric", "Brienne", "Corwin", "Mira", "Dunstan", "Elowen", "Fenwick", "Gwendolyn"},
                             {9120, 8455, 7730, 6010, 5290, 4415, 3300, 1275}, {3, 1, 4, 0, 2, 999, 5, 1});
        board.currUserRank->text = "#4";
        return;
    }
    MailMenu& mail = *sl.mailMenu;
    mail.CreateNewMail("A gift from the king", "For your brave deeds, take this gold.", 3, 0, 500);
    mail.CreateNewMail("Potions", "Stay safe out there!", 1, 2, 3);
    mail.CreateNewMail("Discord", "Looking for like-minded warriors? Join our discord!", 0, 0, 0);
    mail.CreateNewMail("Gems", "Thank you for playing.", 3, 1, 20);
    mail.mails[2].isRead = true;
    mail.OpenMailMenu();
    if (screen == "letter") mail.OpenMail(0);
}

// The account panel over the title: a choice screen, the filled-in form of a new account, or the no-internet panel.
void ShowLogin(Shot& shot) {
    const std::string screen = shot.args.Text("--start");
    if (!screen.starts_with("login-")) return;
    shot.core().Open(static_cast<int>(Windows::StartWindow));
    LoginMenu& login = *Web::web->loginMenu;
    if (screen == "login-offline") return login.OpenNoInternetMenu();
    login.OpenLoginMenu(screen == "login-new" ? 0 : screen == "login-signin" ? 2 : 1);
    if (screen != "login-form") return;
    login.SetIsCreateNewUser(true);
    login.OpenUserInfoMenu();
    login.userNameText->SetText("Aria");
    login.passwordText->SetText("tiger#77");
}
}  // namespace

void AddOnlineShots(ShotBook& book) {
    book.AddOption({"--online", Takes::Word, "",
                    "the mailbox with four letters, its first letter opened, or the leaderboard full or offline",
                    {"castle"}, {"mail", "letter", "leaderboard", "leaderboard-offline"}});
    book.AddOption({"--start", Takes::Word, "", "the account panel over the title (login-form: a name and password typed)",
                    {"core", "castle", "defence"}, {"login-new", "login-create", "login-signin", "login-form", "login-offline"}});
    book.AddStep(ShotMoment::Scene, ShowOnline);
    book.AddStep(ShotMoment::Over, ShowLogin);
}
