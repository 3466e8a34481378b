#pragma once
#include <vector>

#include "core/FrameAnimation.h"
#include "platform/Color.h"

// A frame animation on its object's image. At the end of a cycle it can also hide the object's parent, and can
// rest for a random while: the last picture stays 1 to 2 s, then the first 1 to 4 s.
class PlayAnim : public FrameAnimation {
public:
    bool randomWaitTimes = false;
    bool deavtivateParentOnEnd = false;

    // Plays these pictures: shown and enabled.
    void Initialize(std::vector<Sprite> pictures);
    // Tints the image: shown and enabled.
    void Initialize(Color color);
    // Restarts from the first picture: shown and enabled.
    void Initialize();

private:
    Routine AnimateCo() override;
    void ShowPicture(const Sprite& picture) override;
    void ShowAndEnable();
};
