#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/SaveLoad.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

class BackendClient;

// The mailbox: letters from the game and from the backend, some carrying a reward or an account correction.
// The list is kept on the device in the encrypted store; every change of it is stored at once.
class MailMenu : public Component {
public:
    struct Mail {
        std::string title;
        std::string message;
        int type = 0;  // 0 no attachment, 1 item, 2 hero tokens, 3 currency, 4 hero reset, 5 correction
        int typeNum = 0;
        int typeAmt = 0;
        std::string date;
        bool isRead = false;
    };

    // The stored list, and the service's ids of downloaded letters the service has not yet let go.
    static constexpr const char* mailKey = "Mail";
    static constexpr const char* keptIdsKey = "MailIds";

    Ref<SaveLoad> sl;
    Ref<SceneObject> castleMailMark;  // the castle hub's mark of unread mail
    std::vector<Mail> mails;  // in list order
    int currMail = -1;        // the open letter's index

    Ref<SceneObject> mailContent;  // one row per letter, rebuilt with the list
    Ref<SceneObject> mailPrefab;   // the row template (a MailEntry), hidden
    float rowHeight = 72.f;         // rows stand one below the other from the list's top
    Ref<ScrollView> mailScrollRect;
    Ref<SceneObject> openMailMenu;
    Ref<Button> openMailCloseButton;
    Ref<UiRect> openMailBorder;
    Ref<SceneObject> openMailPage;  // the letter's words and attachment, shown while the paper lies open
    Ref<Text> openMailTitle, openMailMessage, openMailImageNumText;
    Ref<Image> openMailImage;

    void OpenMailMenu();
    // Opens a letter: shows its attachment and, the first time, grants it; the grant, the read mark and the
    // list reach the device in one commit.
    void OpenMail(int index);
    void CloseMailMenu();
    // Deletes the open letter.
    void DeleteMail();

    // Stores the list.
    void SaveAllMail();
    // Reads the list from the store and rebuilds the rows.
    void LoadInMail();
    bool IsUnreadMail() const;
    // Adds an unread letter dated today (day/month) and stores the list.
    void CreateNewMail(const std::string& _title, const std::string& _message, int _type, int _typeNum,
                       int _typeAmt);

    // Downloads the player's new letters: stored and committed first, then acknowledged so the service lets
    // them go. A letter the device already holds is not added again. Fails (outcome false) when the service
    // could not be read; the stored list is left as it was then.
    Routine LoadMailDaily(BackendClient& client, std::shared_ptr<bool> succeeded);

    // The stored text of a list, and the list of a stored text (empty letters and empty titles skipped).
    static std::string MailText(const std::vector<Mail>& list);
    static std::vector<Mail> ReadMail(const std::string& text);

private:
    Routine OpenMailLetter();
    Routine CloseMailLetter();
    Routine DeleteMailCo();
    // Shows a letter's attachment; grants it when grant is set. False when it names nothing the game has.
    bool ShowAttachment(const Mail& mail, bool grant);
    bool ApplyCorrection(const Mail& mail, bool grant);
    void ShowPicture(const std::string& picture, int count);
    // The words lie on the paper only while it is unrolled: it grows from a strip and would leave them over the list.
    void ShowPage(bool shown);
    void BuildRows();
    void RefreshMarks();
    static std::set<std::string> KeptIds();
    static void StoreKeptIds(const std::set<std::string>& ids);
};
