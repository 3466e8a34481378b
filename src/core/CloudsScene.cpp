/*
 * Builds cloud layers from code: a layer object carrying a CloudScroll, the three picture sets,
 * and children with an Image and a Cloud each. Speed, picture and wait stay unset here;
 * CloudScroll::OnStart draws them. isGameCloud keeps its default, so a caller who wants the narrow
 * layer sets it on the returned scroll.
 */
#include "core/CloudsScene.h"

#include <string>

#include "core/Cloud.h"
#include "core/CloudScroll.h"
#include "core/CoreScene.h"
#include "core/SceneLayout.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/UiRect.h"

namespace {
// Under every window canvas, over the map's tiles.
constexpr int exteriorCloudsLayer = -1;
// CloudScroll starts two clouds in motion, so the third is the one that begins hidden and waiting.
constexpr int exteriorCloudCount = 3;
}  // namespace

CloudScroll& LayOutCloudLayer(SceneObject& parent, Vec2 anchor, Vec2 position, int clouds) {
    SceneObject& layer = UiChild(parent, "Clouds", anchor, position, {0.f, 0.f});
    CloudScroll& scroll = layer.AddComponent<CloudScroll>();
    scroll.lg_cloudSprites = SpriteSets::Load("fx_cloud_large").frames;
    scroll.md_cloudSprites = SpriteSets::Load("fx_cloud_medium").frames;
    scroll.sm_cloudSprites = SpriteSets::Load("fx_cloud_small").frames;
    for (int k = 0; k < clouds; ++k) {
        SceneObject& cloud = UiChild(layer, ("Cloud" + std::to_string(k)).c_str(), {0.5f, 0.5f}, {0.f, 0.f},
                                     {96.f, 48.f});
        // Clouds drift across the screen, so they must not take taps meant for what lies beneath.
        cloud.AddComponent<Image>().blocksPointer = false;
        cloud.AddComponent<Cloud>();
        scroll.clouds.push_back(&cloud);
    }
    return scroll;
}

SceneObject& LayOutExteriorClouds(SceneAssembly& scene) {
    SceneObject& canvas = scene.Canvas("ExteriorClouds", exteriorCloudsLayer);
    canvas.SetShown(false);
    LayOutCloudLayer(canvas, {0.5f, 1.f}, {0.f, -150.f}, exteriorCloudCount);
    return canvas;
}
