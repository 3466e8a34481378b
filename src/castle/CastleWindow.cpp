#include "castle/CastleWindow.h"

#include "platform/SceneObject.h"

void CastleWindow::RecallAllHeroes() {
    const HeroMode mode = isStoryMap ? HeroMode::Story : HeroMode::Dungeon;
    for (const auto& hero : sl->heroActors)
        if (hero && hero->currMode == mode) hero->currMode = HeroMode::Castle;
    sl->ResetLastMapValuesAndGainHalf(isStoryMap);
}

void CastleWindow::SetCastleUpgradeImages() {
    for (size_t building = 0; building < buildingUpgradeImages.size(); ++building) {
        const int level = sl->BuildingLevel(static_cast<int>(building));
        const auto& pictures = buildingUpgradeImages[building];
        for (size_t j = 0; j < pictures.size(); ++j)
            if (pictures[j]) pictures[j]->SetShown(static_cast<int>(j) < level);
    }
}
