#pragma once
#include <memory>

#include "defence/DefenceShot.h"

class Actor;
class DefenceEnemy;
class Player;
class SceneObject;

// An enemy's shot back at a hero: hits it with the enemy's attack when both are still there.
class BasicProjectile_DefEnemy : public DefenceShot {
public:
    // Defined where the referenced types are complete.
    BasicProjectile_DefEnemy();
    BasicProjectile_DefEnemy(const BasicProjectile_DefEnemy& other);
    ~BasicProjectile_DefEnemy() override;

    Ref<DefenceEnemy> defEnemy;
    Ref<Player> targetPlayer;
    std::shared_ptr<Actor> shootActor;

    void InitAttackSkill(DefenceEnemy* shooter, std::shared_ptr<Actor> actor, SceneObject* moveToObj, Player* defPlayer,
                         DefenceMap* map);
    void HitPlayer();

private:
    void Hit() override { HitPlayer(); }
};
