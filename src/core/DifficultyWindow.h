#pragma once
#include "core/GenericWindow.h"
#include "platform/Ref.h"

class ToggleGroup;

// Picks one of a group of toggles with the horizontal axis (wrapping round at both ends) and goes on with the
// submit button.
class DifficultyWindow : public GenericWindow {
public:
    Ref<ToggleGroup> difficultyGroup;  // its children carry one toggle each; the child index is the difficulty
    float inputDelay = 0.3f;           // the shortest time between two changes by the axis
    float delay = 0.f;

    // The index of the first child whose toggle is on; 0 when none is.
    int difficulty() const;
    // Switches to the child at `value`, wrapped into the children (-1 is the last).
    void difficulty(int value);

    void Open() override;
    void OnSelect();
    void OnFrame() override;
};
