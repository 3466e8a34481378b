/*
 * Moves one notice through two phases that share the delay timer. Open starts the first, in which
 * OnFrame slides the text to its shown place and fades it in; StepOpening then hands over to
 * StepClosing, which slides it on, fades it out and closes the window. Both phases move the text
 * through the helper.
 */
#include "core/OutputWindow.h"

#include <algorithm>

#include "core/Helpers.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {
// How much the notice's alpha changes per frame while it comes and goes.
constexpr float fadeStep = 0.03f;
}  // namespace

void OutputWindow::SetText(const std::string& value) { textInstance->text = value; }

void OutputWindow::SetTextColor(Color color) { textInstance->color = color; }

void OutputWindow::Open() {
    GenericWindow::Open();
    opening = true;
    delay = 0.f;
}

void OutputWindow::OnCreate() {
    textInstance->object().SetPosition(textPos[0]->position());
    GenericWindow::OnCreate();
}

void OutputWindow::OnFrame() {
    delay += Time::deltaTime();
    if (opening) StepOpening();
    if (closing) StepClosing();
}

void OutputWindow::StepOpening() {
    helper->MoveObject(textInstance->object(), *textPos[1]);
    if (textInstance->alpha() < 1.f) AddAlpha(fadeStep);
    if (delay > closeDelay) {
        // The timer starts over for the second phase: with closeDelay at 5 the notice leaves after
        // about 5 s, slide included, and closes about 5 s later.
        delay = 0.f;
        helper->moveObject = false;
        closing = true;
        opening = false;
    }
}

void OutputWindow::StepClosing() {
    if (textInstance->alpha() > 0.f) AddAlpha(-fadeStep);
    helper->MoveObject(textInstance->object(), *textPos[2]);
    if (delay >= closeDelay) {
        // Back at the rest place, so the next Open slides in from there.
        textInstance->object().SetPosition(textPos[0]->position());
        Close();
        closing = false;
        helper->moveObject = false;
    }
}

void OutputWindow::AddAlpha(float amount) {
    // From 0, the 34th step of 0.03 would reach 1.02; the clamp makes it 1.
    textInstance->SetAlpha(std::clamp(textInstance->alpha() + amount, 0.f, 1.f));
}
