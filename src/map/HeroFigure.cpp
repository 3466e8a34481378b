/*
 * Assembles a hero's map figure, with the hero id choosing the sprite set for both its look and
 * its animations. A new two-state controller is built on each call, so figures do not share one.
 * The figure comes back as a child of the given parent, with its position left to the caller.
 */
#include "map/HeroFigure.h"

#include <memory>

#include "map/MapMovementController.h"
#include "map/Player.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace {

// The figure stands still on the first frame of its walk cycle and walks through all four.
std::shared_ptr<const AnimatorController> FigureAnimations(const std::string& sprites) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = sprites;
    controller->defaultState = "Idle";
    controller->states["Idle"] = {"Idle", sprites, {0}, 8.f, true, "", {}};
    controller->states["Walk"] = {"Walk", sprites, {0, 1, 2, 3}, 8.f, true, "", {}};
    controller->transitions = {{"", "Walk", "Walk", "", true}, {"", "Idle", "Idle", "", true}};
    return controller;
}

}  // namespace

SceneObject& CreateHeroFigure(SceneObject& parent, int heroId, std::string name) {
    // Hero 3 gives "hero3_walk"; the set needs at least four frames, as Walk names frames 0 to 3.
    const std::string sprites = "hero" + std::to_string(heroId) + "_walk";
    SceneObject& hero = parent.CreateChild(std::move(name));
    hero.AddComponent<MapMovementController>();
    auto& look = hero.AddComponent<SpriteRenderer>();
    // The same frame that Idle holds, so the figure does not change its look when the idle state
    // begins.
    look.sprite = SpriteSets::Load(sprites)[0];
    look.sortingOrder = 1;
    hero.AddComponent<Animator>(FigureAnimations(sprites));
    hero.AddComponent<Player>();
    hero.AddComponent<BoxCollider2D>(Vec2{8.f, 8.f});
    return hero;
}
