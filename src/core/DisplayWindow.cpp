/*
 * Types a message into a text box, pages through its lines on taps, then fades and hides. Open
 * comes first, since it clears the lines; the caller then hands over new ones, and SetCharSet
 * supplies the characters that OnFrame types. SetDialogues does not call SetCharSet, so the first
 * line needs its own call. From there DisplayClick moves arrayPos and charOrder on, until the last
 * tap sets closing and OnFrame switches from typing to StepClosing.
 */
#include "core/DisplayWindow.h"

#include "core/RecordAssets.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/UiRect.h"

namespace {
// The room left between a raised box and what it keeps clear of, in layout units.
constexpr float clearance = 4.f;

std::vector<char32_t> CodePoints(const std::string& text) {
    std::u32string decoded = Utf8::Decode(text);
    return {decoded.begin(), decoded.end()};
}

void MoveUp(SceneObject& object, float by) {
    if (UiRect* rect = object.GetComponent<UiRect>()) rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2{0.f, by});
}
}  // namespace

// Leaves charOrder alone: Open and DisplayClick set it to 0 so that typing starts at the first
// character.
void DisplayWindow::SetCharSet(const std::string& msg) {
    SetShownText("");
    charSet = CodePoints(msg);
}

void DisplayWindow::SetDialogues(std::vector<Dialogue> dialogue) {
    if (dialogue.empty()) return;
    charBorder->SetShown(true);
    ShowSpeaker(dialogue.front());
    dialogues = std::move(dialogue);
    textArray.clear();
    for (const Dialogue& line : dialogues) textArray.push_back(line.sentence);
}

void DisplayWindow::SetTextArray(std::vector<std::string> array) { textArray = std::move(array); }

void DisplayWindow::DisplayClick() {
    if (!nextText) return;
    const int length = static_cast<int>(charSet.size());
    const int lines = static_cast<int>(textArray.size());
    // With 5 of 12 characters shown, this tap shows the whole line and sets charOrder to 12, which
    // lets the next tap page on.
    if (charOrder < length && arrayPos < lines) {
        SetShownText(textArray[static_cast<size_t>(arrayPos)]);
        charOrder = length;
        return;
    }
    if (charOrder == length && arrayPos < lines - 1) {
        ++arrayPos;
        SetCharSet(textArray[static_cast<size_t>(arrayPos)]);
        if (arrayPos < static_cast<int>(dialogues.size())) ShowSpeaker(dialogues[static_cast<size_t>(arrayPos)]);
        delay = 0.f;
        charOrder = 0;
        return;
    }
    // Reached on the last finished line, or at once when textArray is empty. Zeroing delay starts
    // the closing clock, and clearing nextText blocks further taps.
    delay = 0.f;
    closing = true;
    nextText = false;
    textFinished = true;
}

void DisplayWindow::KeepClearOf(const SceneObject& shown) {
    const UiRect* panel = display->object().GetComponent<UiRect>();
    const Rect area = ScreenRectOf(shown);
    const Rect box = panel->ScreenRect();
    const bool frameCovers = charBorder->shownSelf() && ScreenRectOf(*charBorder).Overlaps(area);
    if (!box.Overlaps(area) && !frameCovers) return;
    // Screen rectangles are in pixels, positions in layout units. A box 300 pixels and 100 units
    // high has 3 pixels per unit; if the area's top lies 60 pixels above the box's bottom, the box
    // rises 60 / 3 + 4 = 24 units more.
    const float pixelsPerUnit = box.height / panel->size().y;
    RaiseBox(raised + (area.yMax() - box.y) / pixelsPerUnit + clearance);
}

// The target is a height above the original place, not a step, so only the difference is moved and
// 0 brings both objects back.
void DisplayWindow::RaiseBox(float to) {
    if (to == raised) return;
    MoveUp(display->object(), to - raised);
    MoveUp(*charBorder, to - raised);
    raised = to;
}

void DisplayWindow::Open() {
    RaiseBox(0.f);
    Display(true);
    OnFocus();
    textInstance->color = Color::White();
    arrayPos = 0;
    delay = 0.f;
    // Every conversation starts afresh, even one given while the last is still typing or fading: a message
    // given as one string has no lines and no speaker of its own, so none of the last ones may stay.
    dialogues.clear();
    textArray.clear();
    if (SceneObject* border = charBorder.get()) border->SetShown(false);
    charOrder = 0;
    closing = false;
    nextText = true;
    textFinished = false;
    closeTime = 0.f;
    display->SetAlpha(1.f);
}

void DisplayWindow::OnCreate() {
    SetShownText("");
    textFinished = false;
    GenericWindow::OnCreate();
}

void DisplayWindow::OnHide() {
    RaiseBox(0.f);
    closing = false;
    nextText = true;
    textArray.clear();
    charOrder = 0;
    arrayPos = 0;
    // A conversation cut short by a change of screen counts as finished too.
    textFinished = true;
    if (SceneObject* border = charBorder.get()) border->SetShown(false);
}

void DisplayWindow::OnFrame() {
    const float frameTime = Time::deltaTime();
    delay += frameTime;
    if (closing) {
        StepClosing(frameTime);
    } else if (nextText && delay > charDelay && charOrder < static_cast<int>(charSet.size())) {
        // Typing does not reset delay, so charDelay holds back only the first character of a line.
        textInstance->text += Utf8::Encode(std::u32string(1, charSet[static_cast<size_t>(charOrder)]));
        ++charOrder;
    }
}

void DisplayWindow::StepClosing(float frameTime) {
    closeTime += frameTime;
    if (closeTime <= closeDelay) {
        FadeBy(0.01f);
        if (display->alpha() <= 0.f) closeTime = closeDelay;
    }
    // The dismissing tap zeroed delay, so with closeDelay 1 the window hides about 0.5 seconds
    // after it.
    if (delay >= closeDelay * 0.5f) {
        Close();
        closing = false;
        charOrder = 0;
        SetShownText("");
    }
}

void DisplayWindow::ShowSpeaker(const Dialogue& line) {
    charFace->sprite = SpriteOf(line.face);
    charFace->object().SetShown(static_cast<bool>(charFace->sprite));
    charName->text = line.charName;
}

void DisplayWindow::SetShownText(std::string value) {
    if (Text* text = textInstance.get()) text->text = std::move(value);
}

void DisplayWindow::FadeBy(float amount) {
    display->SetAlpha(display->alpha() - amount);
    textInstance->SetAlpha(textInstance->alpha() - amount);
}
