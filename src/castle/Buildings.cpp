/*
 * Reads a building's texts and pictures by level and language, giving an empty result when nothing
 * is authored.
 */
#include "castle/Buildings.h"

#include "text/Language.h"

std::string Buildings::GetBuildingName() const { return CurrentText(buildingNames); }

std::string Buildings::GetBuildingLevelText() const { return "Lvl " + std::to_string(buildingLevel); }

std::string Buildings::GetBuildingInfo(int plusLevel) const { return GetBuildingInfoString(buildingLevel + plusLevel); }

std::string Buildings::GetBuildingInfoString(int level) const {
    // The order follows the language numbers, so currLang 2 reads buildingInfoKorea.
    const std::vector<std::string>* lines[] = {&buildingInfo, &buildingInfoJapan, &buildingInfoKorea,
                                               &buildingInfoGerman};
    const int lang = Language::currLang;
    if (lang < 0 || lang >= 4) return {};
    const auto& texts = *lines[lang];
    return level >= 0 && level < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(level)] : std::string();
}

Picture Buildings::GetNextLevelImage() const {
    // Entry 0 belongs to level 1, so the current level is itself the index of the next picture:
    // level 2 reads entry 2, level 3's.
    return buildingLevel >= 0 && buildingLevel < MaxLevel() ? upgradePictures[static_cast<size_t>(buildingLevel)]
                                                             : Picture{};
}
