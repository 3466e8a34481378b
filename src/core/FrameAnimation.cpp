/*
 * Steps through a list of pictures; the derived class supplies the loop that calls ShowNext and
 * the way a picture is drawn.
 */
#include "core/FrameAnimation.h"

#include "platform/SceneObject.h"

void FrameAnimation::OnShow() { StartRoutine(AnimateCo()); }

void FrameAnimation::OnHide() { StopAllRoutines(); }

bool FrameAnimation::ShowNext() {
    // Restarts the cycle if currentImage was set outside the list.
    if (currentImage < 0 || currentImage >= static_cast<int>(anims.size())) currentImage = 0;
    ShowPicture(anims[static_cast<size_t>(currentImage)]);
    if (++currentImage < static_cast<int>(anims.size())) return false;
    currentImage = 0;
    if (destroyOnEnd) Destroy(&object());
    if (deactivateOnEnd) object().SetShown(false);
    return true;
}
