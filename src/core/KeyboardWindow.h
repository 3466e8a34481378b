#pragma once
#include <string>
#include <vector>

#include "core/GenericWindow.h"
#include "platform/Ref.h"

class Text;

// The on-screen telephone keypad: repeated presses of a key cycle through its letters, and a letter is kept
// once the key rests for a second (or another key is pressed).
class KeyboardWindow : public GenericWindow {
public:
    std::vector<Ref<Text>> inputText;  // the character slots, left to right
    int currInputText = 0;
    int lastKey = -1;  // the key whose letter is pending; -1 none
    int lastStrokeCount = 0;
    float keyCountDown = 3.f;
    bool countingDown = false;
    std::vector<std::vector<std::string>> keys;  // entry k - 1 belongs to key k
    bool isEnabled = false;

    KeyboardWindow();

    // Key `num` (1 to 9): the next letter of that key, or the first of a new key in the next slot.
    void OnKeyPress(int num);
    // Drops the pending letter and erases back to the previous slot.
    void OnBackButton();
    // Goes on to the keypad's next window.
    void OnEnterButton();
    // Clears every slot and starts again at the first.
    void InitObjects();
    // Clears the keypad when it is opened again.
    void Enable();

    void OnStart() override;
    void OnShow() override;
    // Keeps the pending letter once its second is up.
    void OnFrame() override;

private:
    bool OnLastSlot() const { return currInputText + 1 >= static_cast<int>(inputText.size()); }
    void ShowInSlot(const std::string& text);
};
