#include "core/DisplayWindow.h"

#include "core/RecordAssets.h"
#include "platform/Sprite.h"
#include "platform/SceneObject.h"

void DisplayWindow::SetCharSet(const std::string& msg) {
    if (textInstance) textInstance->text.clear();
    const std::u32string characters = Utf8::Decode(msg);
    charSet.assign(characters.begin(), characters.end());
}

void DisplayWindow::SetDialogues(std::vector<Dialogue> dialogue) {
    dialogues = std::move(dialogue);
    if (charBorder) charBorder->SetShown(true);
    if (!dialogues.empty()) {
        if (charFace) charFace->sprite = SpriteOf(dialogues.front().face);
        if (charName) charName->text = dialogues.front().charName;
    }
    textArray.clear();
    for (const auto& line : dialogues) textArray.push_back(line.sentence);
}

void DisplayWindow::SetTextArray(std::vector<std::string> array) { textArray = std::move(array); }

void DisplayWindow::Open() {
    Display(true);
    OnFocus();
    if (textInstance) textInstance->color = Color::White();
    arrayPos = 0;
    delay = 0.f;
}

void DisplayWindow::OnCreate() {
    if (textInstance) textInstance->text.clear();
    textFinished = false;
    Close();
}

void DisplayWindow::OnHide() {
    textArray.clear();
    charOrder = 0;
    arrayPos = 0;
    textFinished = true;
    if (charBorder) charBorder->SetShown(false);
}
