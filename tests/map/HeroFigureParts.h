#pragma once
#include <memory>

#include "platform/Animator.h"
#include "platform/Color.h"

class SceneObject;

// The drawn parts of a test hero figure, kept apart from the game-state headers: the sprite types of the engine
// and the picture names of the records share a name.
// Idle and Walk states, entered by the triggers of the same names.
std::shared_ptr<const AnimatorController> HeroAnimations();
void AddSpriteRenderer(SceneObject& object);
Color SpriteColor(const SceneObject& object);
