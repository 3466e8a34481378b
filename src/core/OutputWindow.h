#pragma once
#include <array>
#include <string>

#include "core/GenericWindow.h"
#include "core/Helpers.h"
#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class SceneObject;

// The sliding notice: one short coloured text that slides in and fades in, stays, then slides on while it
// fades out, and waits hidden at its rest place for the next notice.
class OutputWindow : public GenericWindow {
public:
    // Seconds the notice stays before it leaves, and seconds its leaving lasts.
    float closeDelay = 5.f;
    // Time since opening, then time since leaving began.
    float delay = 0.f;
    bool closing = false;
    bool opening = false;
    // The notice text; its object is what moves.
    Ref<Text> textInstance;
    // 0 the rest place (while hidden), 1 the shown place, 2 the place the notice leaves toward.
    std::array<Ref<SceneObject>, 3> textPos;
    // Its step-wise mover moves the text.
    Ref<Helpers> helper;

    // Writes the notice (the window's text property).
    void SetText(const std::string& value);
    // Colours the notice, alpha included (the window's textColor property).
    void SetTextColor(Color color);

    // Shows the window and starts sliding the notice in.
    void Open() override;
    // Puts the text at its rest place, then hides the window.
    void OnCreate() override;
    // Slides and fades the notice through its two phases.
    void OnFrame() override;

private:
    void StepOpening();
    void StepClosing();
    void AddAlpha(float amount);
};
