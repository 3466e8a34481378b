/*
 * Builds a two-state animator for test figures and gives tests a way to add and read a sprite
 * renderer without including its header.
 */
#include "HeroFigureParts.h"

#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

std::shared_ptr<const AnimatorController> HeroAnimations() {
    // The set's name must match the one in both states, whose frames 0 and 1 index these two
    // pictures.
    SpriteSets::Put({"test hero", {SpriteSets::Solid(16, 16), SpriteSets::Solid(16, 16)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "test hero";
    controller->defaultState = "Idle";
    controller->states["Idle"] = {"Idle", "test hero", {0}, 8.f, true, "", {}};
    controller->states["Walk"] = {"Walk", "test hero", {1}, 8.f, true, "", {}};
    controller->transitions = {{"", "Walk", "Walk", "", true}, {"", "Idle", "Idle", "", true}};
    return controller;
}

void AddSpriteRenderer(SceneObject& object) { object.AddComponent<SpriteRenderer>(); }

Color SpriteColor(const SceneObject& object) {
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    return renderer ? renderer->color : Color::Clear();
}
