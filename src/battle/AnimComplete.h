#pragma once
#include "platform/Component.h"

// Handlers that authored animations call from their last frames ("AnimComplete::AnimationComplete").
class AnimComplete : public Component {
public:
    // Does nothing; defined with the handlers so that they are registered wherever the component is used.
    void OnCreate() override;
    // Destroys the object it sits on.
    void AnimationComplete();
    // Hides the object it sits on.
    void AnimationCompleteSetInactive();
    // Sets the object's animation flag "Active".
    void ExtendedAnimation();
};

// Marks an object whose animation rests on its idle state; it does nothing itself.
class AnimComplete_SetIdle : public Component {};
