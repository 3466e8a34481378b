#pragma once
#include <vector>

#include "core/Actor.h"
#include "core/PlayAnim.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Text.h"

// The new-hero pop-up: the hero's portrait, weapon, walk, abilities and name, with a chain of fireworks. It
// stays until its close button.
class HeroUnlock : public Component {
public:
    Ref<Image> heroImage;
    Ref<Image> weaponImage;
    Ref<Text> heroNameText;
    // One icon per ability; the scene gives as many as the hero with the most abilities has.
    std::vector<Ref<Image>> skillImages;
    // The hero walking.
    Ref<PlayAnim> anim;
    // Set off in order, half a second apart.
    std::vector<Ref<PlayAnim>> fireworks;

    // Shows the pop-up for a hero and sets off the fireworks.
    void TurnOnSetHeroUnlockMenu(const Actor& hero);
    Routine SetOffFireworks();
};
