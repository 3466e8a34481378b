#pragma once
#include "battle/ArenaUnit.h"

// A monster of the arena: hops down, its bar is horizontal.
class Enemy : public ArenaUnit {
public:
    Ref<Image> avatar;

protected:
    bool IsHero() const override { return false; }
    SceneObject& Mover() override { return object(); }
    void ShowFighter(const Actor& actor) override;
};
