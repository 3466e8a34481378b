#pragma once
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

// A hero's button in the mage tower, with its ready mark.
class TowerHeroChoice : public Component {
public:
    Ref<Image> upImage;
    // Marks of this run: the hero has skill points to spend, an ability can be raised.
    bool isSkillReady = false;
    bool isMagicReady = false;
};
