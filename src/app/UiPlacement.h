#pragma once
#include <string>

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

// Lays out the controls of the program's own screens (the demo window, the walk's move buttons).

// An interface object anchored at a point of its parent, its pivot there, moved by an offset.
UiRect& Place(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size);

// A line of text in its own interface object.
Text& Label(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string text,
            int fontSize = 16, TextAnchor alignment = TextAnchor::MiddleCenter);

// A coloured button with a label filling it; the caller adds its handlers.
Button& LabelledButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string text);
