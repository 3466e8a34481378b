#pragma once
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "core/GenericWindow.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class SceneObject;

// The dialogue window: a conversation typed out one character at a time over the current screen, with the
// speaker's face and name when the lines have speakers. A tap completes a line still being typed, the next tap
// goes on to the following line, and the tap on the last line fades the window out and closes it.
class DisplayWindow : public GenericWindow {
public:
    // Frame holding the speaker's face and name; shown for conversations with speakers.
    Ref<SceneObject> charBorder;
    Ref<Image> charFace;
    Ref<Text> charName;
    // The current conversation; kept until the next one replaces it.
    std::vector<Dialogue> dialogues;
    // Closing takes this long; the window hides when half of it has passed.
    float closeDelay = 1.f;
    // The wait before a line starts typing.
    static constexpr float charDelay = 0.09f;
    // Time since the window opened, since the current line began, or since closing began.
    float delay = 0.f;
    // Time counted while closing; the panel fades while it is at most closeDelay.
    float closeTime = 0.f;
    bool closing = false;
    // Typing and tapping are live; false from the dismissal of the last line until the window hides.
    bool nextText = true;
    Ref<Text> textInstance;
    // The window's panel, faded with the text while closing.
    Ref<Image> display;
    // The characters (code points) of the line being typed, and how many of them are shown.
    std::vector<char32_t> charSet;
    int charOrder = 0;
    // The lines of the current message, and the one shown.
    std::vector<std::string> textArray;
    int arrayPos = 0;
    // True once the player has dismissed the last line; false while a conversation shows.
    bool textFinished = false;

    // Clears the shown text and starts typing msg.
    void SetCharSet(const std::string& msg);
    // Takes a conversation (at least one line): shows the first speaker and pages through the sentences.
    void SetDialogues(std::vector<Dialogue> dialogue);
    // The lines to page through.
    void SetTextArray(std::vector<std::string> array);
    // The index of the line shown.
    int GetArrayPos() const { return arrayPos; }
    // Tap anywhere on the window: completes the line, goes on to the next one, or closes after the last.
    void DisplayClick();
    // Raises the panel and the speaker's frame just above `shown` where they would cover it, for the rest of
    // this conversation: the guide leaves in sight what it speaks of.
    void KeepClearOf(const SceneObject& shown);

    // Shows the window as a fresh conversation: opaque panel and white text, no lines or speaker of the last
    // one, nothing typed yet.
    void Open() override;
    void OnCreate() override;
    // Hiding (by closing or by a change of screen) ends the conversation.
    void OnHide() override;
    // Types one character per frame, or fades and closes.
    void OnFrame() override;

private:
    // How far the panel and the frame stand above their places, in layout units.
    float raised = 0.f;

    void RaiseBox(float to);
    void StepClosing(float frameTime);
    void ShowSpeaker(const Dialogue& line);
    void SetShownText(std::string value);
    void FadeBy(float amount);
};
