#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class DefenceMap;
class SceneObject;

// The burst an exploding shot leaves: every enemy that enters it takes its damage once, shortly after, with no
// defence; it ends by itself.
class Def_Explode : public Component {
public:
    static constexpr float hitDelay = 0.05f, lifetime = 0.4f;

    // Defined where the map's type is complete.
    Def_Explode();
    Def_Explode(const Def_Explode& other);
    ~Def_Explode() override;

    int damage = 0;
    Ref<DefenceMap> dm;  // finds the enemies by their ids

    void InitExplode(int dmg, Vec3 position);
    void OnContactEnter(SceneObject& other) override;

private:
    Routine WaitASec(int enemyId);
    Routine EndCo();
};
