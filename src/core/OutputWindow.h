#pragma once
#include "core/GenericWindow.h"

// The sliding notice: one short coloured text that slides in, stays and leaves.
class OutputWindow : public GenericWindow {
public:
    // Seconds the notice stays, and seconds its leaving lasts.
    float closeDelay = 5.f;
    float delay = 0.f;
    bool closing = false;
    bool opening = false;
};
