#pragma once
#include <vector>

#include "platform/Ref.h"

class Actor;
class Image;

// The icons of a fighter's over-time effects in a battle slot: one per effect in order, the rest hidden.
void ShowRecurIcons(const std::vector<Ref<Image>>& icons, const Actor* actor);
// Hides every icon.
void HideRecurIcons(const std::vector<Ref<Image>>& icons);
