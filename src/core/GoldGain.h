#pragma once
#include "core/PlayAnim.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The pop-up of gained gold or gems with the amount, in the currency's colour; its frame animation shows it and,
// at the end of its cycle, hides it again.
class GoldGain : public Component {
public:
    Ref<Text> goldAddedText;
    Ref<PlayAnim> animImage;

    // Shows an amount in the currency's colour and restarts the animation.
    void SummonGoldGain(int amt, Color goldOrGemsColor);
};
