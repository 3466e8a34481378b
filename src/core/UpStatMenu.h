#pragma once
#include <vector>

#include "core/RecordAssets.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

// The stat-increase panel shown after a hero gains a star: the stats before, then each increase lit up and
// popped in turn. It stays until its close button.
class UpStatMenu : public Component {
public:
    // The values of stats 0 to 9: maximum health, maximum magic, attack, the two defences, agility, luck,
    // accuracy, power, level.
    std::vector<Ref<Text>> stats;
    // The hero's star marks (0 to 2 are used).
    std::vector<Ref<Image>> stars;
    Ref<Image> heroImage;
    // The attack-kind icon: picture 0 for a physical hero, 1 for a magical one.
    Ref<Image> attImage;
    std::vector<Sprite> attTypeSprites;

    // The colour of a stat that rose.
    static constexpr Color highlight{1.f, 0.55f, 0.55f, 1.f};

    // Shows the panel with the stats before (11 values each, as the hero's stat list) and lights up the rises.
    void StartShowUpMenu(std::vector<float> oldStats, std::vector<float> newStats, Picture heroFace, bool phyOrMag);
    // Writes stats 0 to 9.
    void SetOldStats(const std::vector<float>& oldStats);
    // Every stat text white.
    void ResetStatColors();
    // The rises in order: the level, a new star (not waited for), stats 0 to 6 with their "+" difference, power.
    Routine ShowUpgradesCo(std::vector<float> oldStats, std::vector<float> newStats, Picture heroFace);

private:
    // Lights a stat up and pops it.
    Routine PopStat(size_t k);
};
