#pragma once
#include "battle/ArenaUnit.h"

// A hero of the arena: hops up, its bar is vertical.
class Hero : public ArenaUnit {
public:
    Ref<Image> faceImage;
    Ref<SceneObject> heroAvatar;
    Ref<SceneObject> heroWeapon;

protected:
    bool IsHero() const override { return true; }
    SceneObject& Mover() override { return *heroAvatar; }
    void ShowFighter(const Actor& actor) override;
};
