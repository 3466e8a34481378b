#pragma once
#include <string>

#include "core/GenericWindow.h"
#include "platform/Color.h"
#include "platform/Text.h"

// The sliding notice: one short coloured text that slides in, stays and leaves.
class OutputWindow : public GenericWindow {
public:
    // Seconds the notice stays, and seconds its leaving lasts.
    float closeDelay = 5.f;
    float delay = 0.f;
    bool closing = false;
    bool opening = false;
    // The notice text, the object that moves.
    Ref<Text> textInstance;

    // Writes the notice and its colour.
    void SetText(const std::string& value);
    void SetTextColor(Color value);
};
