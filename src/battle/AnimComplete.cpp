/*
 * Lets an animation finish its own object by destroying it, hiding it or raising a flag, through
 * handlers registered by name.
 */
#include "battle/AnimComplete.h"

#include "platform/Animator.h"
#include "platform/Handler.h"
#include "platform/SceneObject.h"

LUMINO_HANDLER(AnimComplete, AnimationComplete);
LUMINO_HANDLER(AnimComplete, AnimationCompleteSetInactive);
LUMINO_HANDLER(AnimComplete, ExtendedAnimation);

void AnimComplete::OnCreate() {}

void AnimComplete::AnimationComplete() { Destroy(&object()); }

void AnimComplete::AnimationCompleteSetInactive() { object().SetShown(false); }

// An object without an animator is left as it is.
void AnimComplete::ExtendedAnimation() {
    if (Animator* animator = object().GetComponent<Animator>()) animator->SetBool("Active", true);
}
