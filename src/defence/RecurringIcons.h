#pragma once
#include <vector>

#include "platform/Ref.h"

class Actor;
class SceneObject;
class SpriteRenderer;

// The small icons over a hero or an enemy of a match that show its effects over time.
namespace RecurringIcons {
constexpr int slots = 3;

// Slot i shows the icon of recurring effect i while there is one; the other slots are hidden.
void Show(const std::vector<Ref<SpriteRenderer>>& icons, const Actor& actor);
// A row of hidden slots over a figure, at height y above its centre.
std::vector<Ref<SpriteRenderer>> Make(SceneObject& figure, float y);
}  // namespace RecurringIcons
