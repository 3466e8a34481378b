#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/UiRect.h"
#include "platform/Vec.h"

// Jitters one interface element around its place for a while, then puts it back: how menus refuse an action.
class ShakeManager : public Component {
public:
    // Shakes an element for `time` seconds by up to `strength` units; an element still shaking is put back first.
    void Shake(UiRect* target, float time, float strength);
    // Puts the element back where it rested and forgets it.
    void Revert();

    void OnFrame() override;

private:
    Ref<UiRect> target;
    Vec2 originalPos;
    float duration = 0.f;
    float strength = 0.f;
    float timeElapsed = 0.f;
};
