#pragma once
#include "core/GenericWindow.h"

// A short message over the current screen that closes by itself after a while.
class MessageWindow : public GenericWindow {
public:
    // Seconds the text stays.
    float closeDelay = 8.f;
    float delay = 0.f;
    bool closing = false;
};
