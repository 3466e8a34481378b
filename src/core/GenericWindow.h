#pragma once
#include "core/Windows.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class EventSystem;
class SceneObject;
class WindowManager;

// The base of every screen: shown and hidden through the window manager, and naming in five navigation fields
// the windows its buttons open.
class GenericWindow : public Component {
public:
    // The window manager, set when it starts.
    static inline Ref<WindowManager> manager;

    Windows nextWindow = Windows::None;
    Windows previousWindow = Windows::None;
    Windows anotherWindow = Windows::None;
    Windows fourthWindow = Windows::None;
    Windows fifthWindow = Windows::None;
    // The control that takes the input focus when the window opens; may be empty.
    Ref<SceneObject> firstSelected;

    // The interface's event system, looked up each time (null when none runs).
    EventSystem* eventSystem() const;

    // Gives the input focus to firstSelected (none when it is empty).
    virtual void OnFocus();
    // Shows or hides the window's object with all its children.
    virtual void Display(bool value);
    // Shows the window and focuses it.
    virtual void Open();
    // Hides the window.
    virtual void Close();
    // Every window starts hidden: creation runs its own Close once.
    void OnCreate() override;

    // Button handlers: open the window a navigation field names, closing every other window.
    void OnNextWindow();
    void OnPreviousWindow();
    void OnAnotherWindow();
    void OnFourthWindow();
    void OnFifthWindow();

private:
    void OpenNavigation(Windows target);
};
