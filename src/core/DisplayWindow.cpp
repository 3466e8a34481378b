#include "core/DisplayWindow.h"

namespace {
// The characters of UTF-8 text, so that typing shows whole characters of every language.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}
}  // namespace

void DisplayWindow::SetCharSet(const std::string& msg) { charSet = DecodeUtf8(msg); }

void DisplayWindow::SetDialogues(std::vector<Dialogue> dialogue) {
    dialogues = std::move(dialogue);
    textArray.clear();
    for (const auto& line : dialogues) textArray.push_back(line.sentence);
}

void DisplayWindow::SetTextArray(std::vector<std::string> array) { textArray = std::move(array); }

void DisplayWindow::Open() {
    Display(true);
    OnFocus();
    arrayPos = 0;
    delay = 0.f;
}

void DisplayWindow::OnCreate() {
    textFinished = false;
    Close();
}
