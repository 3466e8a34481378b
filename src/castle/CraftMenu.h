#pragma once
#include "castle/DecoMenu.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// Crafting of items and decorations.
class CraftMenu : public Component {
public:
    Ref<DecoMenu> decoMenu;
};
