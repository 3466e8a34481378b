#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

// What the two frame animations (PlayAnim on an image, PlayAnim_SpriteRend on a sprite renderer) share:
// `anims` shown one after another, `animSpeed` seconds each, from the moment the component is shown and
// enabled until it is hidden or disabled; at the end of a cycle the object can be removed or hidden.
class FrameAnimation : public Component {
public:
    std::vector<Sprite> anims;
    int currentImage = 0;  // the picture shown next
    float animSpeed = 0.2f;
    bool destroyOnEnd = false;
    bool deactivateOnEnd = false;

    void OnShow() override;
    void OnHide() override;

protected:
    // Shows the picture due and moves on; true when that was the last one of the cycle, after which the object
    // is removed or hidden as asked and the next cycle starts at the first picture.
    bool ShowNext();
    // The animation's loop.
    virtual Routine AnimateCo() = 0;

private:
    virtual void ShowPicture(const Sprite& picture) = 0;
};
