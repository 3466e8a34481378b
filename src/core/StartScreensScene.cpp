/*
 * Builds the splash and title windows from a few placing helpers and wires the parts that change
 * later into the window's fields. Labels left empty here are filled when the title opens, and the
 * notice is built hidden until the title asks for it. Taps and clicks are bound to the window's
 * own methods, so this code holds layout and no game rules.
 */
#include "core/StartScreensScene.h"

#include <string>

#include "core/CoreScene.h"
#include "core/SaveLoad.h"
#include "map/StoryMap.h"
#include "online/LoginMenu.h"
#include "core/SplashWindow.h"
#include "core/StartWindow.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/TapArea.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
const Color nightSky = Color::FromBytes(0x1a, 0x1c, 0x2c);
const Color duskSky = Color::FromBytes(0x29, 0x36, 0x6f);
const Color horizon = Color::FromBytes(0x3b, 0x5d, 0xc9);
const Color meadow = Color::FromBytes(0x38, 0xb7, 0x64);
const Color soil = Color::FromBytes(0x25, 0x71, 0x79);
const Color gold = Color::FromBytes(0xff, 0xcd, 0x75);
const Color buttonColor = Color::FromBytes(0xb1, 0x3e, 0x53);
const Color panelColor = Color::FromBytes(22, 26, 52);

// The child is placed first and then given a plain coloured image without a sprite. Pointer
// blocking goes off so that backgrounds do not catch taps; a caller that needs taps must turn it
// on again.
SceneObject& Panel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    SceneObject& object = PlaceChild(parent, name, anchor, position, size).object();
    object.AddComponent<Image>(Sprite{}, color).blocksPointer = false;
    return object;
}

Text& Label(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
            int fontSize, Color color = Color::White()) {
    // The text is taken by value and moved into the component, so callers may pass literals or
    // temporaries.
    auto& label = PlaceChild(parent, name, anchor, position, size).object().AddComponent<Text>(std::move(text), fontSize);
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    return label;
}

// A pixel figure standing on the ground line, drawn at whole-number scale.
void Figure(SceneObject& parent, const char* name, const char* set, float x, float y, float size) {
    auto& image = PlaceChild(parent, name, {0.5f, 0.f}, {x, y}, {size, size}).object().AddComponent<Image>(SpriteSets::Load(set)[0]);
    image.preserveAspect = true;
    image.blocksPointer = false;
}

// The sky in bands from night above to the horizon, the meadow and the soil below.
void Landscape(SceneObject& root) {
    // The sky covers the full 540 by 960, and the bands are its children, anchored to its bottom
    // edge.
    SceneObject& sky = Panel(root, "Sky", {0.5f, 0.5f}, {}, {540.f, 960.f}, nightSky);
    Panel(sky, "Dusk", {0.5f, 0.f}, {0.f, 260.f}, {540.f, 360.f}, duskSky);
    // Shares Dusk's offset of 260 but is 120 high against 360, so it is placed after Dusk as the
    // narrower band over it.
    Panel(sky, "Horizon", {0.5f, 0.f}, {0.f, 260.f}, {540.f, 120.f}, horizon);
    // The offsets chain: soil is 180 high, the meadow sits at 180 and is 80 high, and 180 + 80
    // gives the 260 of the horizon. A change to one height has to move the bands above it.
    Panel(sky, "Meadow", {0.5f, 0.f}, {0.f, 180.f}, {540.f, 80.f}, meadow);
    Panel(sky, "Soil", {0.5f, 0.f}, {}, {540.f, 180.f}, soil);
}
}  // namespace

SplashWindow& LayOutSplashWindow(SceneAssembly& scene) {
    SplashWindow& splash = scene.AddWindow<SplashWindow>(Windows::SplashWindow);
    SceneObject& root = splash.object();
    SceneObject& back = Panel(root, "Back", {0.5f, 0.5f}, {}, {540.f, 960.f}, nightSky);
    Figure(back, "Hero", "hero0_walk", 0.f, 420.f, 128.f);
    Label(back, "Studio", {0.5f, 0.f}, {0.f, 360.f}, {500.f, 40.f}, "Lumino", 32, gold);
    // A tap anywhere goes on to the title at once.
    SceneObject& tap = PlaceChild(root, "Tap", {0.5f, 0.5f}, {}, {540.f, 960.f}).object();
    tap.AddComponent<Image>(Sprite{}, Color::Clear());
    tap.AddComponent<TapArea>().onTap.Add(&splash, &SplashWindow::SkipSplashWindow, "SplashWindow::SkipSplashWindow");
    return splash;
}

StartWindow& LayOutStartWindow(SceneAssembly& scene) {
    StartWindow& start = scene.AddWindow<StartWindow>(Windows::StartWindow);
    SceneObject& root = start.object();
    Landscape(root);
    SceneObject& logo = PlaceChild(root, "Logo", {0.5f, 1.f}, {0.f, -150.f}, {480.f, 120.f}).object();
    // A clear image without a sprite shows nothing by itself; the two labels placed on it make up
    // the visible logo.
    start.zv2Logo = &logo.AddComponent<Image>(Sprite{}, Color::Clear());
    Label(logo, "Title", {0.5f, 0.5f}, {}, {480.f, 80.f}, "Lumino", 64, gold);
    Label(logo, "Subtitle", {0.5f, 0.f}, {0.f, -24.f}, {480.f, 24.f}, "a tale of the kingdom", 16);
    const char* party[] = {"hero3_full", "hero0_full", "hero6_full"};
    // The three figures stand 120 apart around the middle: i = 0 gives -120, i = 1 gives 0 and i =
    // 2 gives 120, all at height 250 within the meadow.
    for (int i = 0; i < 3; ++i)
        Figure(root, ("Hero" + std::to_string(i)).c_str(), party[i], -120.f + 120.f * static_cast<float>(i), 250.f, 96.f);
    Figure(root, "Slime", "mon_0", 210.f, 250.f, 48.f);

    SceneObject& button = PlaceChild(root, "ContinueButton", {0.5f, 0.f}, {0.f, 100.f}, {240.f, 56.f}).object();
    button.AddComponent<Image>(Sprite{}, buttonColor);
    // Entry 0 is the English text, the same index that the title falls back to when no language is
    // stored.
    Label(button, "Label", {0.5f, 0.5f}, {}, {240.f, 56.f}, Language::continueWord[0], 24);
    button.AddComponent<Button>().onClick.Add(&start, &StartWindow::Continue, "StartWindow::Continue");
    start.firstSelected = &button;

    // Starts empty because the name depends on the account; ShowPlayerName fills it, and Open
    // writes the version into the chapter text below.
    start.username = &Label(root, "Username", {0.f, 1.f}, {130.f, -30.f}, {240.f, 24.f}, "", 16);
    start.chapterText = &Label(root, "ChapterText", {1.f, 0.f}, {-70.f, 20.f}, {120.f, 20.f}, "", 16);

    // The notice of what is new: a panel over the title that a tap closes.
    SceneObject& notice = Panel(root, "UpdateParent", {0.5f, 0.5f}, {0.f, 60.f}, {420.f, 120.f}, panelColor);
    // Panel turned blocking off, but this panel has to catch the tap that closes it.
    notice.GetComponent<Image>()->blocksPointer = true;
    // Only one text is wired, so SetUpdateInfoLang writes just the first entry of the notice.
    start.updateTexts = {&Label(notice, "UpdateTitle", {0.5f, 0.5f}, {0.f, 16.f}, {400.f, 40.f}, "", 24, gold)};
    Label(notice, "Close", {0.5f, 0.f}, {0.f, 20.f}, {400.f, 20.f}, Language::clickToContinue[0], 16);
    notice.AddComponent<TapArea>().onTap.Add(&start, &StartWindow::ClosePromo, "StartWindow::ClosePromo");
    // CheckForUpdate shows it again when the device has not seen the notice.
    notice.SetShown(false);
    start.updateParent = &notice;
    // Open finds the SaveLoad component through this object, and Continue does nothing without it.
    start.main = scene.core.main;
    return start;
}
