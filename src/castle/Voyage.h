#pragma once
#include <array>
#include <utility>

#include "castle/VoyageRecord.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class SaveLoad;
class SceneObject;
class Text;
class UiRect;

// One destination button of the ship (its id is its place among the destinations): what it brings home, how
// long it takes, and the cover that hides it until the player is strong enough.
class Voyage : public Component, public VoyageRecord {
public:
    Ref<SaveLoad> sl;
    Ref<SceneObject> lockedScreen;
    // Shaken when the locked destination is tapped.
    Ref<UiRect> lockRect;
    // 0 materials, 1 gold, 2 experience, 3 items.
    std::array<Ref<Text>, 4> itemGainText;
    Ref<Text> timeText;
    Ref<Text> powerText;
    Ref<Image> currVoyageImage;

    // The ranges, the length as h:mm and the power needed.
    void InitializeVoyageButtons();
    // The cover shows while the total player power is below the need.
    void CheckIfUnlocked();
    // The length as (hours, minutes).
    std::pair<float, float> GetTimeInHourFormat() const;
};
