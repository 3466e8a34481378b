#include "online/MailMenu.h"

#include <algorithm>

#include "platform/Calendar.h"

bool MailMenu::IsUnreadMail() const {
    return std::any_of(mails.begin(), mails.end(), [](const Mail& mail) { return !mail.isRead; });
}

void MailMenu::CreateNewMail(const std::string& _title, const std::string& _message, int _type, int _typeNum,
                             int _typeAmt) {
    const DateTime today = Calendar::Now();
    mails.push_back({_title, _message, _type, _typeNum, _typeAmt,
                     std::to_string(today.Day()) + "/" + std::to_string(today.Month()), false});
}
