#pragma once
#include <string>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

// For the optional parts of a screen, which a scene may leave out: an empty reference is skipped. A part the game
// always makes is used as present instead.

// Shows or hides the part.
inline void Show(const Ref<SceneObject>& part, bool shown) {
    if (SceneObject* o = part.get()) o->SetShown(shown);
}

// Writes the label's text.
inline void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}
