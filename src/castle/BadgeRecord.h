#pragma once
#include <vector>

#include "core/RecordAssets.h"

// What a badge is, as authored: its texts, picture, and the goal and gold of each level.
struct BadgeRecord {
    LangTexts badgeNames;
    LangTexts badgeTexts;
    // The running amount each level needs (cumulative thresholds); their count is the maximum level.
    std::vector<int> goalAmounts;
    // The gold paid for claiming each level.
    std::vector<int> rewardAmounts;
    Picture badgeImage;
};
