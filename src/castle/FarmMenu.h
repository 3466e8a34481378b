#pragma once
#include <array>
#include <vector>

#include "castle/Farm.h"
#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class Image;
class PlantButtons;
class SaveLoad;
class SceneObject;
class StoryMap;
class Text;

// The farm: sixteen plots on the farm level of the story map. A seed is planted, the plot watered, and a plant
// grows a day at every new day after a watered one, until it is ripe for the harvest.
class FarmMenu : public Component {
public:
    static constexpr int plotCount = 16;
    static constexpr int farmBuilding = 5;

    Ref<SaveLoad> sl;
    Ref<StoryMap> sm;
    // The story-map tile of each plot.
    std::array<int, plotCount> farmTileIndex{};
    // Per plot: x days grown, y watered (0 or 1), z plant type (-1 empty).
    std::array<Vec3, plotCount> farmPlots = EmptyPlots();
    ObjectTemplate farmTilePrefab;
    // The plant types; index = plant type.
    std::vector<Farm> plants;

    // 0 plant, 1 water, 2 harvest, 3 destroy.
    std::array<Ref<SceneObject>, 4> farmButtons;
    Ref<Image> farmSky, farmSoilType, farmPlantImage;
    // 0 dry, 1 watered.
    std::array<Picture, 2> soilType;
    // 0 the crop's name, 1 the age line.
    std::array<Ref<Text>, 2> plantInfo;
    Ref<Image> plantSeedAnim;
    Ref<SceneObject> wateringCan, waterDrops, slashCrop, confirmDestroyButton, x2Harvest;
    // The seed list and its two places (0 out of view, 1 in view); one button per plant type.
    Ref<SceneObject> plantSelectMenu;
    std::array<Ref<SceneObject>, 2> plantMenuLocations;
    std::vector<Ref<PlantButtons>> plantbuttons;
    int currPlotId = -1;
    int currTileId = -1;

    // Opens the screen for the plot on a tile; a tile that is no open plot does nothing.
    void EnterFarm(int tileID);
    // 0 the seed list, 1 water, 2 harvest, 3 destroy.
    void FarmButtons(int buttonId);
    // A seed button: plants that type on the open plot.
    void PlantMenuChoice(int plantTypeIndex);
    // A new day: every watered plant grows a day until ripe, and every plot dries.
    void CheckDailyUpdates();
    // The plot on a story-map tile; -1 when none.
    int GetPlotIndex(int currTileIndex) const;
    // The plant type of the plot on a tile (-1 empty or no plot).
    int GetCurrFarmPlotType(int tileId) const;
    // The plant's picture for its age on the plot of a tile; empty when nothing grows there.
    Picture GetCurrPlotSprite(int tileId) const;
    // The open plot.
    Vec3 GetCurrFarmPlot() const;
    // The name of the open plot's plant.
    std::string GetPlantName() const;
    // The plots the farm building has opened: four per level above none, at most all.
    int UnlockedPlots() const;

    // The buttons the open plot's state offers.
    void TurnOnOffButtons(int tileIndex);
    void FarmButtonsActive(bool plant, bool water, bool harvest, bool destroy);
    void SetPlotInfo();
    void TutorialOnOpenCheck();
    void TutorialOnWaterCheck();
    Routine WaterPlot();
    // The close button: the animations put away.
    void CloseFarmMenuAnims();

private:
    static std::array<Vec3, plotCount> EmptyPlots();
    // The plant of a plot; null for an empty plot or a type that is no plant.
    const Farm* PlantOf(const Vec3& plot) const;
    Vec3* CurrPlot();
    void ClearPlot();
    Routine SlideSeedList(int location);
};
