#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// The mailbox: letters from the game and from the backend, some carrying a reward.
class MailMenu : public Component {
public:
    struct Mail {
        std::string title;
        std::string message;
        int type = 0;  // 0 no attachment
        int typeNum = 0;
        int typeAmt = 0;
        std::string date;  // day "/" month
        bool isRead = false;
    };

    std::vector<Mail> mails;

    // Whether any letter is still unread.
    bool IsUnreadMail() const;
    // Adds an unread letter dated today.
    void CreateNewMail(const std::string& _title, const std::string& _message, int _type, int _typeNum,
                       int _typeAmt);
};
