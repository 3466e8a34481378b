#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class Ability;
class Actor;
class Def_Explode;
class DefenceEnemy;
class DefenceMap;
class SceneObject;

// A skill shot flying the way it was aimed, faster the longer the drag: it stops at the first enemy, bursts
// on it, or passes through every enemy on its way, by the skill's kind.
class Shoot_DefSkill : public Component {
public:
    static constexpr float lifetime = 5.f;      // a shot that meets nothing ends after this long
    static constexpr float shortestAim = 1.f;   // screen pixels; a shorter aim has no direction to fly

    // Defined where the map's type is complete.
    Shoot_DefSkill();
    Shoot_DefSkill(const Shoot_DefSkill& other);
    ~Shoot_DefSkill() override;

    Ref<Def_Explode> explosion;  // a child, set free before the shot ends
    std::shared_ptr<Actor> shootingActor;
    std::shared_ptr<Ability> currAbi;
    RoutineHandle moveToTargetCo;
    Vec3 dir;
    float speed = 0.03f;
    Ref<DefenceMap> dm;

    void InitDefSkill(Vec3 aim, std::shared_ptr<Ability> ability, std::shared_ptr<Actor> actor, DefenceMap* map);
    void OnContactEnter(SceneObject& other) override;

private:
    Routine MoveToTarget();
    Routine EndCo();
    // The caster's attack on the enemy; its damage.
    int Hit(DefenceEnemy& enemy);
    // The burst set free where the shot is, with a share of the hit; armed or only shown.
    void Burst(int dmg, float scale, bool armed);
    bool spent = false;
};
