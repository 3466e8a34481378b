/*
 * Writes text on a telephone keypad, one character per slot. A key press puts its letter in the
 * current slot at once and restarts a countdown that OnFrame runs down. Until it ends, the same
 * key swaps the letter and another key moves on to the next slot; when it ends, the letter stays
 * and a cursor marks the next slot.
 */
#include "core/KeyboardWindow.h"

#include "platform/Text.h"
#include "platform/Time.h"

namespace {
constexpr float keyCommitSeconds = 1.f;
const std::string cursor = "_";
}  // namespace

KeyboardWindow::KeyboardWindow()
    : keys{{"1"},
           {"a", "b", "c", "2"},
           {"d", "e", "f", "3"},
           {"g", "h", "i", "4"},
           {"j", "k", "l", "5"},
           {"m", "n", "o", "6"},
           {"p", "q", "r", "s", "7"},
           {"t", "u", "v", "8"},
           {"w", "x", "y", "z", "9"}} {}

void KeyboardWindow::OnStart() {
    InitObjects();
    isEnabled = true;
}

void KeyboardWindow::OnShow() { Enable(); }

void KeyboardWindow::Enable() {
    // isEnabled is set only by OnStart, so a show that comes before it leaves the slots alone.
    if (isEnabled) InitObjects();
}

void KeyboardWindow::InitObjects() {
    for (auto& slot : inputText) slot->text.clear();
    currInputText = 0;
    lastKey = -1;
    lastStrokeCount = 0;
    countingDown = false;
}

void KeyboardWindow::OnKeyPress(int num) {
    if (num < 1 || num > static_cast<int>(keys.size()) || inputText.empty()) return;
    const auto& letters = keys[static_cast<size_t>(num - 1)];
    keyCountDown = keyCommitSeconds;
    int letter = 0;
    // With "a" pending from key 2, key 3 moves on and writes "d", while key 2 again gives "b",
    // then "c", "2" and "a" once more. On the last slot a new key overwrites the letter there.
    if (lastKey != -1 && num != lastKey) {
        if (!OnLastSlot()) ++currInputText;
    } else if (lastKey == num) {
        letter = lastStrokeCount + 1 >= static_cast<int>(letters.size()) ? 0 : lastStrokeCount + 1;
    }
    lastKey = num;
    lastStrokeCount = letter;
    ShowInSlot(letters[static_cast<size_t>(lastStrokeCount)]);
    countingDown = true;
}

void KeyboardWindow::OnFrame() {
    if (!countingDown) return;
    keyCountDown -= Time::smoothDeltaTime();
    if (keyCountDown > 0.f) return;
    keyCountDown = 0.f;
    lastKey = -1;
    lastStrokeCount = 0;
    countingDown = false;
    // The slot advances here, so the next press, finding lastKey at -1, overwrites the cursor
    // without moving on again.
    if (!OnLastSlot()) {
        ++currInputText;
        ShowInSlot(cursor);
    }
}

void KeyboardWindow::OnBackButton() {
    if (inputText.empty()) return;
    lastKey = -1;
    lastStrokeCount = 0;
    countingDown = false;
    // Clears the pending letter or the cursor, then the cursor replaces the letter of the slot
    // before. On the first slot the cursor just stays there.
    ShowInSlot("");
    if (currInputText > 0) --currInputText;
    ShowInSlot(cursor);
}

void KeyboardWindow::OnEnterButton() { OnNextWindow(); }

void KeyboardWindow::ShowInSlot(const std::string& text) {
    inputText[static_cast<size_t>(currInputText)]->text = text;
}
