#include "core/SplashWindowScene.h"

#include <string>

#include "core/CoreScene.h"
#include "core/SplashWindow.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/TapArea.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace {
const Color nightSky = Color::FromBytes(0x1a, 0x1c, 0x2c);
const Color gold = Color::FromBytes(0xff, 0xcd, 0x75);

SceneObject& Panel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    SceneObject& object = PlaceChild(parent, name, anchor, position, size).object();
    object.AddComponent<Image>(Sprite{}, color).blocksPointer = false;
    return object;
}

Text& Label(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
            int fontSize, Color color = Color::White()) {
    auto& label = PlaceChild(parent, name, anchor, position, size).object().AddComponent<Text>(std::move(text), fontSize);
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    return label;
}

// A pixel figure by its feet, drawn at a whole-number scale.
void Figure(SceneObject& parent, const char* name, const char* set, float x, float y, float size) {
    auto& image = PlaceChild(parent, name, {0.5f, 0.f}, {x, y}, {size, size}).object().AddComponent<Image>(SpriteSets::Load(set)[0]);
    image.preserveAspect = true;
    image.blocksPointer = false;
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
