/*
 * Takes each plot through sowing, watering, growth and harvest, and keeps the open screen in step.
 * A plot's whole state is one Vec3 in farmPlots, so the methods change that first and then refresh
 * the buttons, the info and the map tile from it. EnterFarm chooses the open plot by setting
 * currPlotId and currTileId; until it has run, the button handlers return without effect. Growth
 * itself happens in CheckDailyUpdates, which turns a watered mark into a day of age. Seeds and
 * crops pass through the inventory of SaveLoad.
 */
#include "castle/FarmMenu.h"

#include <algorithm>

#include "castle/DailyQuestMenu.h"
#include "castle/Guide.h"
#include "castle/PlantButtons.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/Quest.h"
#include "core/RotateObject.h"
#include "core/SaveLoad.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {
constexpr int firstSeed = 10;
constexpr int seedQuestUntil = 2;   // up to this main quest every visit hands out the first seed
constexpr int plantQuest = 8;       // daily quest: plant a seed
constexpr int waterQuest = 2;       // the main quest of the first watering
constexpr int leaderHero = 0;       // whose leader skill may give a second crop
constexpr float slideSeconds = 0.7f;
}  // namespace

std::array<Vec3, FarmMenu::plotCount> FarmMenu::EmptyPlots() {
    std::array<Vec3, plotCount> plots;
    // Zeroes alone would read as a fresh plant of type 0, so an empty plot needs the -1 in z.
    plots.fill({0.f, 0.f, -1.f});
    return plots;
}

// The shared test for an empty plot. The result points into plants, so it must not be kept across
// a change to that vector.
const Farm* FarmMenu::PlantOf(const Vec3& plot) const {
    const int type = static_cast<int>(plot.z);
    if (type < 0 || type >= static_cast<int>(plants.size())) return nullptr;
    return &plants[static_cast<size_t>(type)];
}

Vec3* FarmMenu::CurrPlot() {
    return currPlotId >= 0 && currPlotId < plotCount ? &farmPlots[static_cast<size_t>(currPlotId)] : nullptr;
}

// Level 0 opens 4 plots, level 2 opens 12, and level 3 or more opens all 16. Without a save the
// level counts as 0.
int FarmMenu::UnlockedPlots() const {
    const int level = sl ? sl->BuildingLevel(farmBuilding) : 0;
    return std::clamp(4 * (std::max(level, 0) + 1), 0, plotCount);
}

void FarmMenu::CheckDailyUpdates() {
    for (auto& plot : farmPlots) {
        const Farm* plant = PlantOf(plot);
        // A three-day plant at age 2 that was watered becomes 3 and is ripe; after that the
        // comparison fails and the age stays put.
        if (plant && plot.y == 1.f && plot.x < static_cast<float>(plant->plantSproutDays)) plot.x += 1.f;
        // Dried only after the growth test, which reads this mark. A day without water therefore
        // delays a plant but costs it nothing.
        plot.y = 0.f;
    }
}

int FarmMenu::GetPlotIndex(int currTileIndex) const {
    const auto found = std::find(farmTileIndex.begin(), farmTileIndex.end(), currTileIndex);
    return found == farmTileIndex.end() ? -1 : static_cast<int>(found - farmTileIndex.begin());
}

// The stored type goes through PlantOf first, so a number that matches no plant comes back as -1.
int FarmMenu::GetCurrFarmPlotType(int tileId) const {
    const int plot = GetPlotIndex(tileId);
    if (plot < 0) return -1;
    return PlantOf(farmPlots[static_cast<size_t>(plot)]) ? static_cast<int>(farmPlots[static_cast<size_t>(plot)].z) : -1;
}

Picture FarmMenu::GetCurrPlotSprite(int tileId) const {
    const int index = GetPlotIndex(tileId);
    if (index < 0) return {};
    const Vec3& plot = farmPlots[static_cast<size_t>(index)];
    const Farm* plant = PlantOf(plot);
    return plant ? plant->GetCurrPlantSprite(static_cast<int>(plot.x)) : Picture{};
}

// Returns a copy, and an empty plot when none is open, so readers can pass the result straight to
// PlantOf.
Vec3 FarmMenu::GetCurrFarmPlot() const {
    return currPlotId >= 0 && currPlotId < plotCount ? farmPlots[static_cast<size_t>(currPlotId)] : Vec3{0.f, 0.f, -1.f};
}

std::string FarmMenu::GetPlantName() const {
    const Farm* plant = PlantOf(GetCurrFarmPlot());
    // plantID is an index into the inventory, so it is checked against the inventory's size and
    // not that of plants.
    if (!plant || !sl || plant->plantID < 0 || plant->plantID >= static_cast<int>(sl->inventory.size())) return {};
    return sl->inventory[static_cast<size_t>(plant->plantID)]->GetItemName();
}

// Also called by ClearPlot to redraw a plot just emptied, so its steps have to bear repeating
// while the screen is already open.
void FarmMenu::EnterFarm(int tileID) {
    const int plot = GetPlotIndex(tileID);
    // A tile that is no plot, or a plot the farm building has not opened yet, opens nothing.
    if (plot < 0 || plot >= UnlockedPlots() || !sl) return;
    // The quantity is set, not added to, so repeated visits in the early quests do not pile up
    // seeds.
    if (sl->currentQuest <= seedQuestUntil && firstSeed < static_cast<int>(sl->inventory.size()))
        sl->inventory[firstSeed]->itemQuantity = 1;
    // Destroying a plant hides this button inside its parent, so every entry brings it back; the
    // parent's own visibility still decides whether it is seen.
    Show(confirmDestroyButton, true);
    TutorialOnOpenCheck();
    currTileId = tileID;
    currPlotId = plot;
    // A plot read from a save or the backend with a type that is no plant is an empty plot; an age past the
    // plant's days is ripe.
    Vec3& current = farmPlots[static_cast<size_t>(plot)];
    if (const Farm* plant = PlantOf(current)) current.x = std::clamp(current.x, 0.f, static_cast<float>(plant->plantSproutDays));
    else current = {0.f, 0.f, -1.f};
    // The seed list may have been left in view on the last visit; put it back out of view before
    // this plot appears.
    if (plantSelectMenu && plantMenuLocations[0]) {
        plantSelectMenu->SetPosition(plantMenuLocations[0]->position());
        plantSelectMenu->SetShown(false);
    }
    // Reads the open plot through currPlotId, so it has to come after that is set and after the
    // plot's values are corrected.
    TurnOnOffButtons(tileID);
    if (farmSky) farmSky->sprite = SpriteOf(sl->GetSkySprite());
    if (PlantOf(current)) {
        SetPlotInfo();
        if (farmPlantImage) farmPlantImage->object().SetShown(true);
    } else {
        if (farmPlantImage) farmPlantImage->object().SetShown(false);
        if (farmSoilType) farmSoilType->sprite = SpriteOf(soilType[0]);
        SetText(plantInfo[0], "");
        SetText(plantInfo[1], "");
    }
    object().SetShown(true);
}

// Decides from the open plot's state: empty offers planting, ripe offers harvest, and a growing
// plant offers destroy, plus water while it is dry. The double-crop mark is hidden first so that
// the early returns leave it off.
void FarmMenu::TurnOnOffButtons(int) {
    const Vec3 plot = GetCurrFarmPlot();
    const Farm* plant = PlantOf(plot);
    Show(x2Harvest, false);
    if (!plant) return FarmButtonsActive(true, false, false, false);
    if (plot.x >= static_cast<float>(plant->plantSproutDays)) {
        FarmButtonsActive(false, false, true, false);
        // Shows that a second crop is possible; the draw itself is made in FarmButtons at the
        // harvest.
        Show(x2Harvest, sl && sl->GetLastLeaderPassive(true, leaderHero));
        return;
    }
    if (plot.y == 0.f) FarmButtonsActive(false, true, false, true);
    else FarmButtonsActive(false, false, false, true);
}

void FarmMenu::FarmButtonsActive(bool plant, bool water, bool harvest, bool destroy) {
    Show(farmButtons[0], plant);
    Show(farmButtons[1], water);
    Show(farmButtons[2], harvest);
    // The tutorial never offers to destroy its first plant.
    Show(farmButtons[3], destroy && sl && sl->tutorial > 6);
}

// Leaves the old picture and texts in place for an empty plot; EnterFarm clears those itself.
void FarmMenu::SetPlotInfo() {
    const Vec3 plot = GetCurrFarmPlot();
    const Farm* plant = PlantOf(plot);
    if (!plant) return;
    const int age = static_cast<int>(plot.x);
    if (farmPlantImage) farmPlantImage->sprite = SpriteOf(plant->GetCurrPlantSprite(age));
    SetText(plantInfo[0], plant->plantItem ? plant->plantItem->GetItemName() : "");
    SetText(plantInfo[1], plant->GetPlantAgeInfo(age));
    if (farmSoilType) farmSoilType->sprite = SpriteOf(soilType[plot.y == 1.f ? 1 : 0]);
}

// The farm's part of the tutorial is a chain on one counter: opening moves it from 4 to 5,
// planting from 5 to 6, and completing the watering quest from 6 to 7. Each step tests for its own
// number, which keeps them in order and stops a line from being said twice.
void FarmMenu::TutorialOnOpenCheck() {
    if (!sl || sl->tutorial != 4) return;
    sl->tutorial = 5;
    GuideSays(*sl, Language::GetTutLang(4));
}

void FarmMenu::TutorialOnWaterCheck() {
    if (!sl || sl->currentQuest != waterQuest || sl->tutorial != 6) return;
    sl->AddToCurrentQuestGoal(1);
    const Quest* quest = sl->GetCurrentQuest();
    // Compared after the addition, so that this very watering can complete the quest. Reaching 7
    // is also what lets FarmButtonsActive offer destroy.
    if (quest && quest->goal.x >= quest->goal.y) {
        sl->AcceptCurrentNextQuest();
        sl->tutorial = 7;
    }
}

// Each action checks the plot's state again and does not rely on which buttons are visible.
void FarmMenu::FarmButtons(int buttonId) {
    Vec3* plot = CurrPlot();
    if (!plot || !sl) return;
    switch (buttonId) {
        case 0:
            for (size_t type = 0; type < plantbuttons.size(); ++type) {
                PlantButtons* button = plantbuttons[type].get();
                if (!button) continue;
                // Buttons and plants share one index. A type without a seed in stock is hidden,
                // and its button is not set up.
                const bool held = type < plants.size() && plants[type].plantSeedItem &&
                                  plants[type].plantSeedItem->itemQuantity >= 1;
                if (held) button->SetUpPlantButton();
                button->object().SetShown(held);
            }
            Show(plantSelectMenu, true);
            StartRoutine(SlideSeedList(1));
            return;
        case 1: {
            // A second tap on a watered plot must not count towards the quest or start the
            // animation again.
            if (!PlantOf(*plot) || plot->y == 1.f) return;
            plot->y = 1.f;
            if (farmSoilType) farmSoilType->sprite = SpriteOf(soilType[1]);
            TurnOnOffButtons(currTileId);
            StartRoutine(WaterPlot());
            TutorialOnWaterCheck();
            if (sm) sm->ChangeSoilType();
            return;
        }
        case 2: {
            const Farm* plant = PlantOf(*plot);
            if (!plant || plot->x < static_cast<float>(plant->plantSproutDays)) return;
            std::vector<std::shared_ptr<Item>> crops{plant->plantItem};
            // Range leaves out its upper bound, so the draw is 0 or 1 and one of the two values
            // gives the extra crop. Two crops are the same item listed twice.
            if (sl->GetLastLeaderPassive(true, leaderHero) && Random::Shared().Range(0, 2) == 1)
                crops.push_back(plant->plantItem);
            sl->AddItem(crops);
            Show(slashCrop, true);
            ClearPlot();
            return;
        }
        case 3:
            if (!PlantOf(*plot)) return;
            ClearPlot();
            // Has to follow ClearPlot, whose call to EnterFarm shows this button again.
            Show(confirmDestroyButton, false);
            return;
        default:
            return;
    }
}

// The plot is emptied before EnterFarm runs, so the redraw finds no plant and shows bare, dry
// soil. The map tile comes last, when the plot already has its final state.
void FarmMenu::ClearPlot() {
    if (Vec3* plot = CurrPlot()) *plot = {0.f, 0.f, -1.f};
    const int tile = currTileId;
    EnterFarm(tile);
    TurnOnOffButtons(tile);
    if (sm) {
        sm->SpawnFarmTile(tile);
        sm->ChangeSoilType();
    }
}

void FarmMenu::PlantMenuChoice(int plantTypeIndex) {
    Vec3* plot = CurrPlot();
    if (!plot || !sl || plantTypeIndex < 0 || plantTypeIndex >= static_cast<int>(plants.size())) return;
    const Farm& plant = plants[static_cast<size_t>(plantTypeIndex)];
    // Only an empty plot takes a seed, and only a seed in hand.
    if (PlantOf(*plot) || !plant.plantSeedItem || plant.plantSeedItem->itemQuantity < 1) return;
    if (sl->tutorial == 5) {
        sl->tutorial = 6;
        GuideSays(*sl, Language::GetTutLang(5));
    }
    if (sl->dqm) sl->dqm->AddToQuest(plantQuest);
    if (plantSeedAnim) {
        plantSeedAnim->object().SetShown(true);
        if (RotateObject* turn = plantSeedAnim->object().GetComponent<RotateObject>())
            turn->InitObject(SpriteOf(plant.plantSeedItem->itemImage));
    }
    // The seed is taken before its button is refreshed, so the refresh works on the quantity that
    // is left.
    plant.plantSeedItem->UseItem(1);
    if (static_cast<size_t>(plantTypeIndex) < plantbuttons.size() && plantbuttons[static_cast<size_t>(plantTypeIndex)])
        plantbuttons[static_cast<size_t>(plantTypeIndex)]->UpdateQuantity();
    StartRoutine(SlideSeedList(0));
    *plot = {0.f, 0.f, static_cast<float>(plantTypeIndex)};
    // The plot is written before these calls because they read it. Sowing type 2 stores {0, 0, 2}:
    // age 0 and dry, so a plant that needs days to ripen now offers water.
    TurnOnOffButtons(currTileId);
    SetPlotInfo();
    if (farmPlantImage) farmPlantImage->object().SetShown(true);
    if (sm) sm->SpawnFarmTile(currTileId);
}

Routine FarmMenu::SlideSeedList(int location) {
    if (!plantSelectMenu || !plantMenuLocations[static_cast<size_t>(location)]) co_return;
    co_await Helpers::MoveObjectCo(plantSelectMenu, plantMenuLocations[static_cast<size_t>(location)], slideSeconds,
                                   nullptr);
    // Hidden only once the slide has ended, so the list is seen leaving. For the way in, the
    // caller shows it beforehand.
    if (location == 0) plantSelectMenu->SetShown(false);
}

// Only a picture of the watering: the plot is marked before this starts, so cutting it short loses
// nothing.
Routine FarmMenu::WaterPlot() {
    if (!wateringCan) co_return;
    wateringCan->SetShown(true);
    wateringCan->SetLocalRotation(-30.f);
    co_await Wait::Seconds(0.35f);
    Show(waterDrops, true);
    co_await Wait::Seconds(1.5f);
    Show(waterDrops, false);
    wateringCan->SetLocalRotation(0.f);
    wateringCan->SetShown(false);
}

// Puts away whatever may still be showing, so that the next visit does not open on a leftover
// animation.
void FarmMenu::CloseFarmMenuAnims() {
    Show(wateringCan, false);
    Show(waterDrops, false);
    if (plantSeedAnim) plantSeedAnim->object().SetShown(false);
    Show(slashCrop, false);
}
