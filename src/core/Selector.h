#pragma once
#include "castle/BlackSmithMenu.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The marker of the blacksmith's and the crafting menu's scrolling lists: the entry whose trigger area slides
// into the marker's area becomes the chosen one. A marker tagged "BlackSmith" serves the weapon cards; the
// others the item rows (isItemOrDeco) or the decoration rows of the crafting menu.
class Selector : public Component {
public:
    Ref<BlackSmithMenu> bm;
    bool isItemOrDeco = false;

    void OnContactEnter(SceneObject& other) override;
};
