/*
 * Builds the splash as two full-size layers under the window's root: a backdrop with a figure and
 * a label, then a transparent layer that takes the tap. The helpers turn pointer blocking off on
 * what they draw, which leaves taps to that upper layer.
 */
#include "core/SplashWindowScene.h"

#include "core/CoreScene.h"
#include "core/Palette.h"
#include "core/SceneLayout.h"
#include "core/SplashWindow.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/TapArea.h"
#include "platform/UiRect.h"

namespace {
SceneObject& Panel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    SceneObject& object = PlaceChild(parent, name, anchor, position, size).object();
    object.AddComponent<Image>(Sprite{}, color).blocksPointer = false;
    return object;
}

// A pixel figure by its feet, drawn at a whole-number scale.
void Figure(SceneObject& parent, const char* name, const char* set, float x, float y, float size) {
    // Only the first frame of the set is used, so the figure stands still.
    auto& image = PlaceChild(parent, name, {0.5f, 0.f}, {x, y}, {size, size}).object().AddComponent<Image>(SpriteSets::Load(set)[0]);
    image.preserveAspect = true;
    image.blocksPointer = false;
}
}  // namespace

SplashWindow& LayOutSplashWindow(SceneAssembly& scene) {
    SplashWindow& splash = scene.AddWindow<SplashWindow>(Windows::SplashWindow);
    SceneObject& root = splash.object();
    SceneObject& back = Panel(root, "Back", {0.5f, 0.5f}, {}, {540.f, 960.f}, palette::ink);
    Figure(back, "Hero", "hero0_walk", 0.f, 420.f, 128.f);
    UiLabel(back, "Studio", {0.5f, 0.f}, {0.f, 360.f}, {500.f, 40.f}, "Lumino", 32, palette::gold);
    // A tap anywhere goes on to the title at once.
    SceneObject& tap = PlaceChild(root, "Tap", {0.5f, 0.5f}, {}, {540.f, 960.f}).object();
    // The clear image shows nothing but keeps its pointer blocking as created, unlike those from
    // Panel and Figure, and it spans the whole 540 by 960 layout.
    tap.AddComponent<Image>(Sprite{}, Color::Clear());
    tap.AddComponent<TapArea>().onTap.Add(&splash, &SplashWindow::SkipSplashWindow, "SplashWindow::SkipSplashWindow");
    return splash;
}
