// The tower side of the hero figure: what a defence match shows of it.
#include "map/Player.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

void Player::SetUpForDefence() {
    if (Animator* anim = animator.get()) anim->SetTrigger("Idle");
    if (SceneObject* weapon = weaponObj.get()) weapon->SetShown(true);
    if (SceneObject* bar = defHealthBar.get()) {
        if (bar->parent()) bar->parent()->SetShown(true);
        if (auto* renderer = bar->GetComponent<SpriteRenderer>()) renderer->color = {0.f, 1.f, 0.f, 1.f};
    }
    if (Animator* anim = animator.get()) anim->speed = 1.f;
}
