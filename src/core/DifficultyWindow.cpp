/*
 * Lets the player step through a row of toggles and confirm the choice. The toggles themselves
 * hold it: the getter reads it back from the group's children, and the setter turns one off and
 * another on. OnFrame reads the axis at most once per inputDelay, but the submit button on every
 * frame.
 */
#include "core/DifficultyWindow.h"

#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"

int DifficultyWindow::difficulty() const {
    const SceneObject& group = difficultyGroup->object();
    for (size_t i = 0; i < group.childCount(); ++i) {
        const Toggle* toggle = group.child(i).GetComponent<Toggle>();
        if (toggle && toggle->isOn) return static_cast<int>(i);
    }
    return 0;
}

void DifficultyWindow::difficulty(int value) {
    const int count = static_cast<int>(difficultyGroup->object().childCount());
    if (count == 0) return;
    // With 3 children, -1 gives (-1 + 3) % 3 = 2 and 3 gives (0 + 3) % 3 = 0.
    const int index = ((value % count) + count) % count;  // floored: -1 is the last child
    const auto active = difficultyGroup->ActiveToggles();
    if (!active.empty()) active.front()->SetIsOn(false);
    if (Toggle* toggle = difficultyGroup->object().child(static_cast<size_t>(index)).GetComponent<Toggle>())
        toggle->SetIsOn(true);
}

void DifficultyWindow::Open() {
    Display(true);
    OnFocus();
}

void DifficultyWindow::OnSelect() { OnNextWindow(); }

void DifficultyWindow::OnFrame() {
    delay += Time::deltaTime();
    if (delay > inputDelay) {
        const float axis = Input::GetAxis("Horizontal");
        const int current = difficulty();
        const int wanted = current + (axis > 0.f ? 1 : axis < 0.f ? -1 : 0);
        if (wanted != current) difficulty(wanted);
        delay = 0.f;
    }
    if (Input::GetButtonDown("Submit")) OnNextWindow();
}
