#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Vec.h"

class Image;
class SceneObject;
class Text;

// The controls the rooms' scene layouts make again and again.

// A menu panel of a window: a hidden child, shown by the window's own code.
SceneObject& Menu(SceneObject& parent, const char* name);
// An interface rectangle below a parent that fills it.
SceneObject& Stretched(SceneObject& parent, const char* name);
// An interface rectangle below a parent, anchored at a point of it.
SceneObject& UiChild(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size);
Text& UiText(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, int fontSize = 16);
// A text centred in its rectangle.
Text& UiLabel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const std::string& words,
              int fontSize = 16, Color color = Color::White());
Image& UiImage(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color);
// A bar centred at a point of its parent, over a back of its own size; gives the fill, which empties toward the
// bar's left end (a vertical one toward its foot).
SceneObject& UiBar(SceneObject& parent, const char* name, Vec2 position, Vec2 size, Color back, Color fill,
                   bool vertical = false);
