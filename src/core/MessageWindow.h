#pragma once
#include <string>

#include "core/GenericWindow.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// A short message over the current screen that closes by itself after closeDelay seconds.
class MessageWindow : public GenericWindow {
public:
    // Seconds the text stays.
    float closeDelay = 8.f;
    // Time since opening.
    float delay = 0.f;
    // The window counts toward its close.
    bool closing = false;
    // Found on the window's object or among its children at creation.
    Ref<Text> textInstance;

    // Writes the message (the window's text property).
    void SetText(const std::string& value);

    // Shows the window and starts its count again.
    void Open() override;
    void OnCreate() override;
    // Counts toward the close.
    void OnFrame() override;
};
