/*
 * Steps through a list of sprites on the object's SpriteRenderer, one every animSpeed seconds,
 * until the list is empty.
 */
#include "core/PlayAnim_SpriteRend.h"

#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

void PlayAnim_SpriteRend::Initialize(std::vector<Sprite> pictures) {
    anims = std::move(pictures);
    object().SetShown(true);
}

void PlayAnim_SpriteRend::Initialize() {
    object().SetShown(true);
    SetEnabled(true);
}

// A running AnimateCo reads the same list, so it goes on with the new pictures without a restart.
void PlayAnim_SpriteRend::SetSprites(std::vector<Sprite> pictures) { anims = std::move(pictures); }

void PlayAnim_SpriteRend::ShowPicture(const Sprite& picture) {
    if (SpriteRenderer* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = picture;
}

Routine PlayAnim_SpriteRend::AnimateCo() {
    while (!anims.empty()) {
        // The result is not used: the end of a cycle adds no rest here.
        ShowNext();
        co_await Wait::Seconds(animSpeed);
    }
}
