/*
 * Builds the fishing screen on a canvas of its own, hidden, and returns the menu component that
 * runs it. LayOutFishingMenu adds the backdrop first, then calls one helper each for the float,
 * the rod, the buttons and the caught panel, so these come to lie over the sea and the shore. The
 * helpers store what they create in the menu's fields and bind the buttons to its methods, and
 * from then on the menu does the work. Only sl is filled from outside; sm is not set here.
 */
#include <string>

#include "castle/ActivitiesScene.h"
#include "castle/CastleLayout.h"
#include "castle/FishingMenu.h"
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
constexpr int fishingOrder = 9;
constexpr Color seaColor = palette::blue;
constexpr Color sandColor = palette::sand;
constexpr Color lineColor = palette::snow;

// A marker with no picture: only its place matters, as a target for the float or the rod.
SceneObject& Spot(SceneObject& parent, const std::string& name, Vec2 at) {
    return PlaceChild(parent, name, {0.5f, 0.5f}, at, {10.f, 10.f}).object();
}

void LayOutFloat(FishingMenu& menu, SceneObject& canvas) {
    // Spot 0 has the same coordinates as the bobble created below, so the float starts exactly at
    // rest; change the two together. The water lies 180 to the right of it and 230 up.
    menu.ballPositions = {&Spot(canvas, "BallRest", {-110.f, -170.f}), &Spot(canvas, "BallInWater", {70.f, 60.f}),
                          &Spot(canvas, "BallReeled", {-110.f, -140.f})};
    SceneObject& bobble = PlaceChild(canvas, "Bobble", {0.5f, 0.5f}, {-110.f, -170.f}, {48.f, 48.f}).object();
    menu.bobbleObject = &bobble;
    // The line runs from the float down to the shore.
    Image& line = UiImage(bobble, "WaterLine", {0.5f, 0.5f}, {2.5f, -130.f}, {2.f, 260.f}, lineColor);
    // The line is 260 long and centred 130 below the float, so it runs from the float's middle
    // down to -260 and moves along as its child. At rest it reaches into the area of rod button 0,
    // and it must not take taps itself.
    line.blocksPointer = false;
    menu.waterLine = &line.object();
    Image& ripple = PictureAt(bobble, "WaterRipple", {2.5f, -14.f}, {64.f, 16.f}, "fish_ripple#0");
    ripple.blocksPointer = false;
    PlayAnim& rings = ripple.object().AddComponent<PlayAnim>();
    rings.anims = SpriteSets::Load("fish_ripple").frames;
    menu.waterRipple = &ripple.object();
    menu.waterSplash = &PictureAt(bobble, "WaterSplash", {2.5f, 10.f}, {56.f, 56.f}, "fish_splash#0").object();
    menu.bobbleBall = &PictureAt(bobble, "Ball", {2.5f, 0.8f}, {28.f, 28.f}, "fish_bobber#0");
}

void LayOutRod(FishingMenu& menu, SceneObject& canvas) {
    // The resting spot repeats the rod's starting place on the next line, so both must change
    // together. Raised is 20 to the right and 100 up.
    menu.rodPositions = {&Spot(canvas, "RodRest", {-170.f, -250.f}), &Spot(canvas, "RodRaised", {-150.f, -150.f})};
    Image& rod = PictureAt(canvas, "FishingRod", {-170.f, -250.f}, {128.f, 128.f}, {});
    rod.blocksPointer = false;
    RotateObject& turn = rod.object().AddComponent<RotateObject>();
    // The component sits on the rod and is also given the rod as the object to turn.
    turn.tran = &rod.object();
    turn.rotSpeed = 360.f;
    turn.rotAmt = 0.3f;
    turn.snapImageBack = true;
    turn.leaveOnObjectAfter = true;
    menu.fishingRod = &rod;
}

void LayOutButtons(FishingMenu& menu, SceneObject& canvas, const RecordSet& records, Language& language) {
    for (int which = 0; which < 2; ++which) {
        Button& button = TextButton(canvas, "RodButton" + std::to_string(which), {-150.f + 150.f * static_cast<float>(which), -420.f},
                                    {130.f, 80.f}, "");
        // The button shows a rod and its uses instead of a caption. This relies on TextButton
        // naming its text child "Label".
        button.object().Find("Label")->SetShown(false);
        // Button 0 stands for item 30 and button 1 for item 31. The id is used as an index into
        // the item records, and a table too short for it gives an empty picture instead of a read
        // past the end.
        const size_t id = static_cast<size_t>(FishingMenu::firstRod + which);
        PictureAt(button.object(), "Rod", {0.f, 10.f}, {48.f, 48.f},
                  id < records.items.size() ? records.items[id]->itemImage : Picture{});
        menu.rodDurabilityText[static_cast<size_t>(which)] = &Label(button.object(), "Durability", {0.f, -28.f},
                                                                    {120.f, 20.f}, "", 14);
        // Both buttons share one handler and differ only in the bound number, which is also their
        // index in rodButtons and rodDurabilityText.
        button.onClick.Add(&menu, &FishingMenu::RodButtonClicked, which, "FishingMenu::RodButtonClicked");
        menu.rodButtons[static_cast<size_t>(which)] = &button.object();
    }
    // The sign takes the place of the two rod buttons: they reach from x -215 to 65, which is just
    // what a width of 280 around -75 covers.
    SceneObject& outOfRods = Label(canvas, "OutOfRods", {-75.f, -420.f}, {280.f, 60.f},
                                   CurrentText(Language::craftMoreRods), 16).object();
    language.Bind(*outOfRods.GetComponent<Text>(), Language::craftMoreRods);
    menu.outOfRodsObj = &outOfRods;
    Button& pull = TextButton(canvas, "CatchButton", {0.f, -300.f}, {220.f, 70.f}, "!");
    pull.object().Find("Label")->GetComponent<Text>()->fontSize = 40;
    pull.onClick.Add(&menu, &FishingMenu::FishCatchButon, "FishingMenu::FishCatchButon");
    menu.catchButton = &pull.object();
    Button& exit = TextButton(canvas, "ExitButton", {170.f, -420.f}, {140.f, 60.f}, "", &language, &Language::exit);
    exit.onClick.Add(&menu, &FishingMenu::ExitFishing, "FishingMenu::ExitFishing");
    menu.exitButton = &exit.object();
}

void LayOutCaught(FishingMenu& menu, SceneObject& canvas, Language& language) {
    SceneObject& caught = Panel(canvas, "CaughtMenu", {0.f, 120.f}, {320.f, 260.f});
    menu.caughtMenu = &caught;
    // Picture and name stay empty until there is a catch to show. Catches differ in shape, so the
    // picture keeps its proportions within the 96 by 96 square.
    menu.fishImage = &PictureAt(caught, "Catch", {0.f, 40.f}, {96.f, 96.f}, {});
    menu.fishImage->preserveAspect = true;
    menu.fishName = &Label(caught, "Name", {0.f, -40.f}, {300.f, 30.f}, "", 20);
    TextButton(caught, "OkButton", {0.f, -95.f}, {140.f, 44.f}, "", &language, &Language::accept)
        .onClick.Add(&menu, &FishingMenu::CloseCaughtMenu, "FishingMenu::CloseCaughtMenu");
}
}  // namespace

FishingMenu& LayOutFishingMenu(SceneAssembly& scene, SaveLoad& sl, const RecordSet& records, Language& language) {
    SceneObject& canvas = scene.Canvas("FishingMenu", fishingOrder);
    // Hidden before anything is added, so that no half-built screen shows.
    canvas.SetShown(false);
    FishingMenu& menu = canvas.AddComponent<FishingMenu>();
    menu.sl = &sl;
    // The sky covers y 180 to 480 and the sea -480 to 180, so they meet at the horizon without a
    // gap. The shore covers -480 to -300 and has to come after the sea, which would hide it
    // otherwise.
    PictureAt(canvas, "Sky", {0.f, 330.f}, {540.f, 300.f}, "castle_sky#1");
    UiImage(canvas, "Sea", {0.5f, 0.5f}, {0.f, -150.f}, {540.f, 660.f}, seaColor);
    UiImage(canvas, "Shore", {0.5f, 0.5f}, {0.f, -390.f}, {540.f, 180.f}, sandColor);
    LayOutFloat(menu, canvas);
    LayOutRod(menu, canvas);
    LayOutButtons(menu, canvas, records, language);
    LayOutCaught(menu, canvas, language);
    return menu;
}
