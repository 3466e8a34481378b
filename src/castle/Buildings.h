#pragma once
#include <string>
#include <vector>

#include "core/RecordAssets.h"

// One castle building (index = building id). Its level gates: 0 quest gold and the share of a run's gold kept,
// 1 ability levels, 2 chest prices and count, 3 heal price and daily heal, 4 weapon evolving, 5 farm plots,
// 6 hub menu 3, 7 castle health in defence matches.
class Buildings {
public:
    LangTexts buildingNames;
    // 0 = not built; saved.
    int buildingLevel = 0;
    // One info line per level (index = level), per language.
    std::vector<std::string> buildingInfo, buildingInfoJapan, buildingInfoKorea, buildingInfoGerman;
    Picture mainBuildingImageIndex;
    // Which of the three building materials (items 5, 6, 7) counts double in the upgrade cost.
    int mainUpgradeMaterial = 0;
    // The picture of each level from 1 on; their count is the maximum level.
    std::vector<Picture> upgradePictures;

    int MaxLevel() const { return static_cast<int>(upgradePictures.size()); }
    std::string GetBuildingName() const;
    // "Lvl " and the level.
    std::string GetBuildingLevelText() const;
    // The info line of the level plusLevel above the current one, in the current language.
    std::string GetBuildingInfo(int plusLevel) const;
    // The info line of a level in the current language; empty past the authored levels.
    std::string GetBuildingInfoString(int level) const;
    Picture GetMainImage() const { return mainBuildingImageIndex; }
    // The picture of the next level; empty at the maximum.
    Picture GetNextLevelImage() const;
};
