#pragma once
#include "platform/Component.h"

// A firework that removes itself once its animation reports the end (an animation event).
class FireWorks : public Component {
public:
    bool animDone = false;

    // The animation's last frame: the object goes at the next frame.
    void AnimComplete();
    void OnFrame() override;
};
