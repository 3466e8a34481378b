#pragma once
#include "online/MailMenu.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class SceneObject;
class Text;

// One row of the mailbox: the letter's read mark, title and date; a tap opens the letter.
class MailEntry : public Component {
public:
    Ref<MailMenu> mm;
    Ref<SceneObject> mailIconNotRead, mailIconRead;
    Ref<Text> titleText, dateText;
    int index = 0;  // the letter's place in the list

    void InitMail(MailMenu& menu, int place, const MailMenu::Mail& mail);
    void SetMailIsRead(bool isRead);
    // The row's button.
    void OpenMail();
};
