/*
 * Builds the farm screen and connects it to a FarmMenu on the same canvas. LayOutFarmMenu creates
 * the hidden canvas, fills the menu's references and leaves the action buttons and the seed list
 * to two helpers. The plant types must be copied into the menu before the seed list is built,
 * because that makes one button per type and points into the copy. Button numbers given here are
 * the ones FarmMenu switches on, so both sides have to change together.
 */
#include <string>

#include "castle/ActivitiesScene.h"
#include "castle/CastleLayout.h"
#include "castle/FarmMenu.h"
#include "castle/PlantButtons.h"
#include "core/CoreScene.h"
#include "core/Item.h"
#include "core/Palette.h"
#include "core/PlayAnim.h"
#include "core/RecordLoader.h"
#include "core/RotateObject.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
// Over the story map and its top bar, under the dialogue window, so that the guide's lines about it are read there.
constexpr int farmOrder = 9;
constexpr Color meadow = palette::green;
constexpr Color shade = palette::shadow;

// A looping picture of a sprite set, hidden.
Image& Animated(SceneObject& parent, const char* name, Vec2 at, Vec2 size, const char* set) {
    // The first frame serves as the still picture: the set "farm_drops" starts on "farm_drops#0".
    Image& image = PictureAt(parent, name, at, size, std::string(set) + "#0");
    // The effect lies over other parts of the screen and must not take their taps.
    image.blocksPointer = false;
    image.object().AddComponent<PlayAnim>().anims = SpriteSets::Load(set).frames;
    image.object().SetShown(false);
    return image;
}

// Needs farm.plants complete. Each seed button keeps the address of its Farm in that vector, so
// adding or removing plants afterwards would leave the buttons pointing at the wrong place.
void LayOutSeedList(FarmMenu& farm, SceneObject& page) {
    // The list slides in from the right edge to the middle.
    SceneObject& away = PlaceChild(page, "SeedListAway", {0.5f, 0.5f}, {560.f, -250.f}, {10.f, 10.f}).object();
    SceneObject& shown = PlaceChild(page, "SeedListShown", {0.5f, 0.5f}, {0.f, -250.f}, {10.f, 10.f}).object();
    // The order is fixed by SlideSeedList: 0 puts the list away, 1 brings it into view.
    farm.plantMenuLocations = {&away, &shown};
    // Starts on the same coordinates as the away place, so the first slide in begins where later
    // slides out end.
    SceneObject& list = Panel(page, "PlantSelectMenu", {560.f, -250.f}, {480.f, 180.f});
    list.GetComponent<Image>()->color = shade;
    farm.plantSelectMenu = &list;
    for (size_t type = 0; type < farm.plants.size(); ++type) {
        // Three types sit at -150, 0 and 150 within the 480 wide panel. A fourth would be centred
        // at 300, past the panel's half width of 240.
        Button& button = TextButton(list, "Seed" + std::to_string(type), {-150.f + 150.f * static_cast<float>(type), 0.f},
                                    {130.f, 150.f}, "");
        // The button's own label is not needed, since a seed shows a picture and two texts of its
        // own.
        button.object().Find("Label")->SetShown(false);
        PlantButtons& seed = button.object().AddComponent<PlantButtons>();
        seed.farm = &farm.plants[type];
        seed.plantImage = &PictureAt(button.object(), "Seed", {0.f, 30.f}, {64.f, 64.f}, {});
        seed.plantMatureTimeText = &Label(button.object(), "Days", {0.f, -30.f}, {120.f, 24.f}, "", 14);
        seed.qtyText = &Label(button.object(), "Quantity", {0.f, -55.f}, {120.f, 24.f}, "", 14);
        // The loop index is bound as the argument, so button, plant and PlantMenuChoice all use
        // the same number.
        button.onClick.Add(&farm, &FarmMenu::PlantMenuChoice, static_cast<int>(type), "FarmMenu::PlantMenuChoice");
        // Appended in plant order, which is what lets FarmMenu find a type's button by its index.
        farm.plantbuttons.push_back(&seed);
    }
}

void LayOutFarmButtons(FarmMenu& farm, SceneObject& page, Language& language) {
    // In the order of the FarmButtons actions 0, 1 and 2; swapping two words would put the wrong
    // label on an action.
    const LangTexts* words[] = {&Language::plant, &Language::water, &Language::harverst};
    for (int k = 0; k < 3; ++k) {
        Button& button = TextButton(page, "FarmButton" + std::to_string(k), {-160.f + 160.f * static_cast<float>(k), -300.f},
                                    {140.f, 52.f}, "", &language, words[k]);
        button.onClick.Add(&farm, &FarmMenu::FarmButtons, k, "FarmMenu::FarmButtons");
        farm.farmButtons[static_cast<size_t>(k)] = &button.object();
    }
    // Destroy is made of two objects. The outer one follows the plot's state through
    // FarmButtonsActive, while the inner button is hidden after use and shown again by EnterFarm,
    // so neither switch overrides the other.
    SceneObject& destroy = PlaceChild(page, "FarmButton3", {0.5f, 0.5f}, {0.f, -365.f}, {200.f, 52.f}).object();
    farm.farmButtons[3] = &destroy;
    Button& confirm = TextButton(destroy, "ConfirmDestroyButton", {}, {200.f, 52.f}, "", &language, &Language::destroy);
    confirm.object().GetComponent<Image>()->color = palette::berry;
    confirm.onClick.Add(&farm, &FarmMenu::FarmButtons, 3, "FarmMenu::FarmButtons");
    farm.confirmDestroyButton = &confirm.object();
    SceneObject& twice = Label(page, "X2Harvest", {60.f, -260.f}, {60.f, 24.f}, "x2", 20).object();
    twice.GetComponent<Text>()->color = palette::gold;
    // Hidden until TurnOnOffButtons finds a ripe plant and the leader's skill.
    twice.SetShown(false);
    farm.x2Harvest = &twice;
}
}  // namespace

FarmMenu& LayOutFarmMenu(SceneAssembly& scene, SaveLoad& sl, const RecordSet& records, Language& language) {
    SceneObject& canvas = scene.Canvas("FarmMenu", farmOrder);
    // Stays hidden until EnterFarm shows it for an open plot.
    canvas.SetShown(false);
    FarmMenu& farm = canvas.AddComponent<FarmMenu>();
    farm.sl = &sl;
    // A copy, made before LayOutSeedList runs, since the seed buttons refer to these entries.
    farm.plants = records.plants;
    // Index 0 is dry and 1 watered, as SetPlotInfo expects. Set before the soil picture below
    // takes its first sprite from it.
    farm.soilType = {"farm_soil#0", "farm_soil#1"};
    UiImage(canvas, "Backdrop", {0.5f, 0.5f}, {}, {540.f, 960.f}, meadow);
    // Only a first picture; EnterFarm replaces it with the current sky on each visit.
    farm.farmSky = &PictureAt(canvas, "Sky", {0.f, 330.f}, {540.f, 300.f}, "castle_sky#1");
    language.Bind(Label(canvas, "Title", {0.f, 420.f}, {300.f, 40.f}, CurrentText(Language::plant), 26), Language::plant);
    farm.farmSoilType = &PictureAt(canvas, "Soil", {0.f, 20.f}, {256.f, 256.f}, farm.soilType[0]);
    // Has no picture yet: SetPlotInfo gives it one for the plant's age, and EnterFarm hides it on
    // an empty plot.
    farm.farmPlantImage = &PictureAt(canvas, "Plant", {0.f, 60.f}, {192.f, 192.f}, {});
    farm.farmPlantImage->blocksPointer = false;
    farm.plantInfo[0] = &Label(canvas, "CropName", {0.f, -150.f}, {400.f, 30.f}, "", 22);
    farm.plantInfo[1] = &Label(canvas, "Age", {0.f, -185.f}, {400.f, 26.f}, "", 18);
    // The seed turns as it goes into the soil.
    Image& seed = PictureAt(canvas, "PlantSeedAnim", {0.f, 40.f}, {64.f, 64.f}, {});
    seed.blocksPointer = false;
    RotateObject& turn = seed.object().AddComponent<RotateObject>();
    turn.rotSpeed = 540.f;
    turn.rotAmt = 0.5f;
    seed.object().SetShown(false);
    farm.plantSeedAnim = &seed;
    farm.wateringCan = &PictureAt(canvas, "WateringCan", {110.f, 150.f}, {96.f, 96.f}, "farm_can#0").object();
    // WaterPlot shows the can, tilts it and hides it again.
    farm.wateringCan->SetShown(false);
    farm.waterDrops = &Animated(canvas, "WaterDrops", {40.f, 80.f}, {128.f, 128.f}, "farm_drops").object();
    farm.slashCrop = &Animated(canvas, "SlashCrop", {0.f, 60.f}, {192.f, 192.f}, "farm_slash").object();
    // Set for the slash alone; the water drops keep the component's default and are put away by
    // WaterPlot.
    farm.slashCrop->GetComponent<PlayAnim>()->deavtivateParentOnEnd = false;
    LayOutFarmButtons(farm, canvas, language);
    LayOutSeedList(farm, canvas);
    // Inside the screen's lower edge, which a window of another shape may cut closer.
    TextButton(canvas, "CloseButton", {0.f, -430.f}, {200.f, 44.f}, "", &language, &Language::back)
        .onClick.Add(&farm, &FarmMenu::CloseFarmMenuAnims, "FarmMenu::CloseFarmMenuAnims");
    return farm;
}
