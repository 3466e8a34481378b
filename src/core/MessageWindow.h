#pragma once
#include <string>

#include "core/GenericWindow.h"
#include "platform/Text.h"

// A short message over the current screen that closes by itself after a while.
class MessageWindow : public GenericWindow {
public:
    // Seconds the text stays.
    float closeDelay = 8.f;
    float delay = 0.f;
    bool closing = false;
    // The window's text, found on its object or below it at creation.
    Ref<Text> textInstance;

    void OnCreate() override;
    // Writes the message.
    void SetText(const std::string& value);
};
