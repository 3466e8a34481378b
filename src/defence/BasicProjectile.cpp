/*
 * Switches the attached animation on at contact, if one is set.
 */
#include "defence/BasicProjectile.h"

#include "core/FrameAnimation.h"

void BasicProjectile::OnContactEnter(SceneObject&) {
    if (FrameAnimation* anim = playAnim.get()) anim->SetEnabled(true);
}
