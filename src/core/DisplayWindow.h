#pragma once
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "core/GenericWindow.h"
#include "platform/Image.h"
#include "platform/Text.h"

// The dialogue window: lines typed out one after another over the current screen.
class DisplayWindow : public GenericWindow {
public:
    // The frame with the speaker's face and name; shown for conversations with speakers.
    Ref<SceneObject> charBorder;
    Ref<Image> charFace;
    Ref<Text> charName;
    std::vector<Dialogue> dialogues;
    float closeDelay = 1.f;
    float delay = 0.f;
    // The text that shows the line.
    Ref<Text> textInstance;
    // The window's panel.
    Ref<Image> display;
    std::vector<char32_t> charSet;
    std::vector<std::string> textArray;
    int charOrder = 0;
    int arrayPos = 0;
    // True once the player has dismissed the last line.
    bool textFinished = false;

    // Starts typing a line: the shown text is cleared and the line's characters are kept.
    void SetCharSet(const std::string& msg);
    // Takes a conversation: the first speaker is shown and the lines become the lines to page through.
    void SetDialogues(std::vector<Dialogue> dialogue);
    void SetTextArray(std::vector<std::string> array);
    int GetArrayPos() const { return arrayPos; }

    // Shows the window from its first line, the text opaque white.
    void Open() override;
    void OnCreate() override;
    // Hidden, the window forgets its lines and counts the conversation as finished.
    void OnHide() override;
};
