#pragma once
#include "core/GenericWindow.h"
#include "platform/Ref.h"

class DefenceMap;

// The screen of a tower-defence match; opening it sets up a fresh match of the chosen level.
class DefenceWindow : public GenericWindow {
public:
    // Defined where the map's type is complete.
    DefenceWindow();
    DefenceWindow(const DefenceWindow& other);
    ~DefenceWindow() override;

    Ref<DefenceMap> defMap;
    // The main camera's follow of the story map's walker, which a match switches off.
    Ref<Component> cameraFollow;

    void OnCreate() override;
    // Shows the window and resets the match.
    void Open() override;
    void Close() override;
};
