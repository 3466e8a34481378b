#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The pop-up of gained gold or gems with the amount, in the currency's colour.
class GoldGain : public Component {
public:
    Ref<Text> goldAddedText;

    // Shows an amount in the currency's colour.
    void SummonGoldGain(int amt, Color goldOrGemsColor);
};
