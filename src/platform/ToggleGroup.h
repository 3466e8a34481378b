#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Toggle.h"

// A set of toggles of which at most one is on (exactly one when switching off is not allowed).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff(bool notify = true);

    // Every toggle of the scene that names this group, shown or not.
    std::vector<Toggle*> Members() const;

private:
    friend class Toggle;
    // A toggle of the group switched on: the others go off.
    void NotifyOn(Toggle& toggle);
};
