#include "castle/FarmMenu.h"

#include <algorithm>

std::array<Vec3, FarmMenu::plotCount> FarmMenu::EmptyPlots() {
    std::array<Vec3, plotCount> plots;
    plots.fill({0.f, 0.f, -1.f});
    return plots;
}

const Farm* FarmMenu::PlantOf(const Vec3& plot) const {
    const int type = static_cast<int>(plot.z);
    if (type < 0 || type >= static_cast<int>(plants.size())) return nullptr;
    return &plants[static_cast<size_t>(type)];
}

void FarmMenu::CheckDailyUpdates() {
    for (auto& plot : farmPlots) {
        const Farm* plant = PlantOf(plot);
        if (plant && plot.y == 1.f && plot.x < static_cast<float>(plant->plantSproutDays)) plot.x += 1.f;
        plot.y = 0.f;
    }
}

int FarmMenu::GetPlotIndex(int tileId) const {
    const auto found = std::find(farmTileIndex.begin(), farmTileIndex.end(), tileId);
    return found == farmTileIndex.end() ? -1 : static_cast<int>(found - farmTileIndex.begin());
}

int FarmMenu::GetCurrFarmPlotType(int tileId) const {
    const int plot = GetPlotIndex(tileId);
    return plot < 0 ? -1 : static_cast<int>(farmPlots[static_cast<size_t>(plot)].z);
}

Picture FarmMenu::GetCurrPlotSprite(int tileId) const {
    const int index = GetPlotIndex(tileId);
    if (index < 0) return {};
    const Vec3& plot = farmPlots[static_cast<size_t>(index)];
    const Farm* plant = PlantOf(plot);
    if (!plant || plant->daySprites.empty()) return {};
    const size_t day = std::min(static_cast<size_t>(std::max(0.f, plot.x)), plant->daySprites.size() - 1);
    return plant->daySprites[day];
}
