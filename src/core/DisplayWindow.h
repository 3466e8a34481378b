#pragma once
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "core/GenericWindow.h"

// The dialogue window: lines typed out one after another over the current screen.
class DisplayWindow : public GenericWindow {
public:
    std::vector<Dialogue> dialogues;
    float delay = 0.f;
    std::vector<char32_t> charSet;
    std::vector<std::string> textArray;
    int charOrder = 0;
    int arrayPos = 0;
    // True once the player has dismissed the last line.
    bool textFinished = false;

    // Starts typing a line: the shown text is cleared and the line's characters are kept.
    void SetCharSet(const std::string& msg);
    // Takes a conversation: its lines become the lines to page through.
    void SetDialogues(std::vector<Dialogue> dialogue);
    void SetTextArray(std::vector<std::string> array);
    int GetArrayPos() const { return arrayPos; }

    // Shows the window from its first line.
    void Open() override;
    void OnCreate() override;
};
