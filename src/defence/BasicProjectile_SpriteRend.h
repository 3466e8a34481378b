#pragma once
#include <memory>

#include "defence/DefenceShot.h"

class Actor;
class DefenceEnemy;
class DefenceMap;
class Def_Explode;
class SceneObject;

// A tower's shot: flies to where its target stood in 0.3 s, hits it with the shooter's attack and, when it
// explodes, hits at 40 % and leaves a burst that hurts every enemy in it once.
class BasicProjectile_SpriteRend : public DefenceShot {
public:
    // Defined where the referenced types are complete.
    BasicProjectile_SpriteRend();
    BasicProjectile_SpriteRend(const BasicProjectile_SpriteRend& other);
    ~BasicProjectile_SpriteRend() override;

    Ref<Def_Explode> explosion;
    std::shared_ptr<Actor> shootActor;
    bool doesExplode = false;
    Ref<DefenceEnemy> target;

    void InitAttackSkill(std::shared_ptr<Actor> shooter, SceneObject* moveToObj, bool explode, DefenceEnemy* enemy,
                         DefenceMap* map);
    // The burst's scale by the shooter's tower level.
    static float ExplosionSize(int defLevel);

    void HitEnemy();

private:
    void Hit() override { HitEnemy(); }
    // The target's record, kept so a hit on a target that died in flight still resolves against it.
    std::shared_ptr<Actor> targetActor;
};
