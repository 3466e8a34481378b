/*
 * Plays a list of sprites on the object's Image. The Initialize overloads set pictures, tint or
 * position, then show and enable the component; AnimateCo does the stepping, with ShowNext
 * choosing the picture and telling when a cycle ends.
 */
#include "core/PlayAnim.h"

#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

void PlayAnim::Initialize(std::vector<Sprite> pictures) {
    anims = std::move(pictures);
    ShowAndEnable();
}

void PlayAnim::Initialize(Color color) {
    if (Image* image = GetComponent<Image>()) image->color = color;
    ShowAndEnable();
}

void PlayAnim::Initialize() {
    currentImage = 0;
    ShowAndEnable();
}

void PlayAnim::ShowAndEnable() {
    object().SetShown(true);
    SetEnabled(true);
}

void PlayAnim::ShowPicture(const Sprite& picture) {
    if (Image* image = GetComponent<Image>()) image->sprite = picture;
}

Routine PlayAnim::AnimateCo() {
    // Effects draw from the cosmetic stream: an animation never shifts the rules' rolls.
    Random& random = Random::Cosmetic();
    // Checked anew on each turn, so emptying the list ends the routine.
    while (!anims.empty()) {
        if (ShowNext()) {
            if (randomWaitTimes) {
                co_await Wait::Seconds(random.Range(1.f, 2.f));
                ShowPicture(anims.front());
                co_await Wait::Seconds(random.Range(1.f, 4.f));
            }
            // Runs after the random rest, so the parent stays visible through it.
            if (deavtivateParentOnEnd && object().parent()) object().parent()->SetShown(false);
        }
        // animSpeed is the wait in seconds between pictures, so a larger value plays slower.
        co_await Wait::Seconds(animSpeed);
    }
}
