/*
 * Gives screens their shared showing, hiding and focus, and sends navigation buttons to the window
 * manager, which must be set before one is pressed.
 */
#include "core/GenericWindow.h"

#include "core/WindowManager.h"
#include "platform/EventSystem.h"
#include "platform/SceneObject.h"

EventSystem* GenericWindow::eventSystem() const { return EventSystem::current(); }

void GenericWindow::OnFocus() {
    if (EventSystem* events = eventSystem()) events->SetSelected(firstSelected.get());
}

void GenericWindow::Display(bool value) { object().SetShown(value); }

void GenericWindow::Open() {
    Display(true);
    OnFocus();
}

void GenericWindow::Close() { Display(false); }

// Close is virtual, so an override runs here too and must cope with a window that was never
// opened.
void GenericWindow::OnCreate() { Close(); }

void GenericWindow::OnNextWindow() { OpenNavigation(nextWindow); }
void GenericWindow::OnPreviousWindow() { OpenNavigation(previousWindow); }
void GenericWindow::OnAnotherWindow() { OpenNavigation(anotherWindow); }
void GenericWindow::OnFourthWindow() { OpenNavigation(fourthWindow); }
void GenericWindow::OnFifthWindow() { OpenNavigation(fifthWindow); }

void GenericWindow::OpenNavigation(Windows target) { manager->Open(WindowIndex(target), true); }
