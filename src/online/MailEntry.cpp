/*
 * Fills one row from a letter and hands a tap back to the mailbox by list index, so a row holds
 * good only until the list changes.
 */
#include "online/MailEntry.h"

#include "platform/SceneObject.h"
#include "platform/Text.h"

void MailEntry::InitMail(MailMenu& menu, int place, const MailMenu::Mail& mail) {
    mm = &menu;
    index = place;
    if (titleText) titleText->text = mail.title;
    if (dateText) dateText->text = mail.date;
    SetMailIsRead(mail.isRead);
}

void MailEntry::SetMailIsRead(bool isRead) {
    if (mailIconNotRead) mailIconNotRead->SetShown(!isRead);
    if (mailIconRead) mailIconRead->SetShown(isRead);
}

void MailEntry::OpenMail() {
    if (mm) mm->OpenMail(index);
}
