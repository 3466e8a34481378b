#pragma once
#include <string>

#include "platform/Handler.h"
#include "platform/Ref.h"
#include "platform/Selectable.h"

class Text;

// A one-line text entry. While selected it takes typed text from the window (with input methods, so Japanese
// and Korean can be typed); Backspace removes the last character, Return ends the edit. `textComponent` shows
// the text (dots for a password), `placeholder` is shown while it is empty.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, Password };

    std::string text;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // code points; 0 is no limit
    Ref<Text> textComponent;
    Ref<SceneObject> placeholder;
    HandlerList onValueChanged;  // with the new text
    HandlerList onEndEdit;       // with the text, when the edit ends

    // Sets the text as typed characters would (filtered and cut to the limit); handlers run on a change.
    void SetText(std::string value, bool notify = true);
    bool isFocused() const { return focused; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(const PointerEvent&) override;
    void OnFrame() override;
    void OnHide() override;

private:
    // Keeps only what the content type allows, up to the limit.
    std::string Filter(std::string_view typed) const;
    void ShowText();
    void EndEdit();

    bool focused = false;
};
