#pragma once
#include <vector>

#include "core/FrameAnimation.h"

// A frame animation on its object's sprite renderer (world objects).
class PlayAnim_SpriteRend : public FrameAnimation {
public:
    // Plays these pictures and shows the object (whether the component is enabled stays as it is).
    void Initialize(std::vector<Sprite> pictures);
    // Shows the object and enables the component; the picture shown next stays as it is.
    void Initialize();
    // Plays these pictures from now on.
    void SetSprites(std::vector<Sprite> pictures);

private:
    Routine AnimateCo() override;
    void ShowPicture(const Sprite& picture) override;
};
