#pragma once
#include "platform/Component.h"

// An entry of the decoration crafting list: the decoration it crafts.
class DecorMenuItem : public Component {
public:
    int decorID = 0;
};
