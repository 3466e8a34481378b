#pragma once
#include <vector>

#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The stat-increase panel shown after a hero gains a star.
class UpStatMenu : public Component {
public:
    // The values of stats 0 to 9: maximum health, maximum magic, attack, the two defences, agility, luck,
    // accuracy, power, level.
    std::vector<Ref<Text>> stats;
    Ref<Image> heroImage;

    // Shows the panel with the stats before the increase.
    void StartShowUpMenu(std::vector<float> oldStats, std::vector<float> newStats, Picture heroFace, bool phyOrMag);
    // Writes stats 0 to 9.
    void SetOldStats(const std::vector<float>& oldStats);
};
