#pragma once
#include <array>
#include <vector>

#include "castle/Farm.h"
#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Vec.h"

// The farm: sixteen plots on the farm level of the story map, growing a day at every daily update.
class FarmMenu : public Component {
public:
    static constexpr int plotCount = 16;

    // The story-map tile of each plot.
    std::array<int, plotCount> farmTileIndex{};
    // Per plot: x days grown, y watered (0 or 1), z plant type (-1 empty).
    std::array<Vec3, plotCount> farmPlots = EmptyPlots();
    ObjectTemplate farmTilePrefab;
    // The plant types; index = plant type.
    std::vector<Farm> plants;

    // A new day: every watered plant grows a day until ripe, and every plot dries.
    void CheckDailyUpdates();
    // The plot on a story-map tile; -1 when none.
    int GetPlotIndex(int tileId) const;
    // The plant type of the plot on a tile (-1 empty or no plot).
    int GetCurrFarmPlotType(int tileId) const;
    // The plant's picture for its age on the plot of a tile; empty when nothing grows there.
    Picture GetCurrPlotSprite(int tileId) const;

private:
    static std::array<Vec3, plotCount> EmptyPlots();
    const Farm* PlantOf(const Vec3& plot) const;
};
