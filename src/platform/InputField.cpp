/*
 * Edits a line of text while the field is focused and mirrors it to the text component and
 * placeholder. Typing and Backspace both go through SetText, which filters, cuts to the limit,
 * redraws and then notifies if the text changed. Return, deselection and hiding all end in
 * EndEdit, which needs `focused` to be set by OnSelect first. Unfocused fields redraw each frame
 * too, so a direct write to `text` still shows up.
 */
#include "platform/InputField.h"

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

std::string InputField::Filter(std::string_view typed) const {
    std::string out;
    for (size_t i = 0; i < typed.size();) {
        const std::string_view one = Utf8::Prefix(typed.substr(i), 1);
        i += one.size();
        if (one == "\n" || one == "\r") continue;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = one.size() == 1 && one[0] >= '0' && one[0] <= '9';
            // A minus counts as a sign while nothing has been kept yet: "-1-2" becomes "-12", and
            // "a-5" becomes "-5".
            const bool sign = one == "-" && out.empty();
            if (!digit && !sign) continue;
        }
        out += one;
    }
    return out;
}

void InputField::SetText(std::string value, bool notify) {
    std::string filtered = Filter(value);
    // Counted and cut in code points, so a multi-byte character is not split.
    if (characterLimit > 0 && Utf8::Length(filtered) > static_cast<size_t>(characterLimit))
        filtered = std::string(Utf8::Prefix(filtered, static_cast<size_t>(characterLimit)));
    // Compared after filtering: a letter typed into a number field, or a character past the limit,
    // changes nothing and calls no handler.
    if (filtered == text) {
        ShowText();
        return;
    }
    text = std::move(filtered);
    ShowText();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    focused = true;
    Input::SetTextInput(true);
}

void InputField::OnDeselect() {
    if (focused) EndEdit();
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Select();
}

void InputField::OnHide() {
    if (focused) EndEdit();
}

void InputField::OnFrame() {
    if (!focused) {
        ShowText();
        return;
    }
    // SetText filters the joined text again, which catches a sign in the middle: "12" and a typed
    // "-3" pass separately, but "12-3" becomes "123".
    if (!Input::inputString().empty()) SetText(text + Filter(Input::inputString()));
    // Runs after the typed text was added, so with both in one frame Backspace removes the last
    // character just typed.
    if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
        std::string shorter = text;
        Utf8::PopBack(shorter);
        SetText(std::move(shorter));
    }
    ShowText();
    if (Input::GetKeyDown(Key::Return)) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the handlers run, so a handler that deselects or hides the field does not end
    // the edit a second time.
    focused = false;
    Input::SetTextInput(false);
    ShowText();
    onEndEdit.Invoke(text);
}

void InputField::ShowText() {
    // One asterisk for each code point, not each byte.
    std::string shown = contentType == ContentType::Password ? std::string(Utf8::Length(text), '*') : text;
    if (focused) shown += Input::compositionString();
    if (Text* t = textComponent.get()) t->text = shown;
    if (SceneObject* p = placeholder.get()) p->SetShown(shown.empty());
}
