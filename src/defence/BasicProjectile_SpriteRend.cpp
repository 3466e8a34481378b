/*
 * Launches a tower's shot and resolves it against the target stored at launch. HitEnemy runs the
 * shooter's attack first, because the damage text, the target's hit and the burst's damage all
 * come from that one result.
 */
#include "defence/BasicProjectile_SpriteRend.h"

#include "battle/GenericBattleAction.h"
#include "core/Actor.h"
#include "defence/Def_Explode.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "platform/SceneObject.h"

BasicProjectile_SpriteRend::BasicProjectile_SpriteRend() = default;
BasicProjectile_SpriteRend::BasicProjectile_SpriteRend(const BasicProjectile_SpriteRend& other) = default;
BasicProjectile_SpriteRend::~BasicProjectile_SpriteRend() = default;

void BasicProjectile_SpriteRend::InitAttackSkill(std::shared_ptr<Actor> shooter, SceneObject* moveToObj, bool explode,
                                                 DefenceEnemy* enemy, DefenceMap* map) {
    shootActor = std::move(shooter);
    doesExplode = explode;
    target = enemy;
    targetActor = enemy->enemyActor;
    dm = map;
    canDestroy = false;
    StartRoutine(MoveProjectileCo(moveToObj->position()));
}

// Grows by 0.3 per level from 1.3 and stays at 2.2 from level 3 on.
float BasicProjectile_SpriteRend::ExplosionSize(int defLevel) {
    if (defLevel <= 0) return 1.3f;
    if (defLevel == 1) return 1.6f;
    return defLevel == 2 ? 1.9f : 2.2f;
}

void BasicProjectile_SpriteRend::HitEnemy() {
    DefenceMap& map = *dm;
    GenericBattleAction& action = *shootActor->mainAction;
    if (doesExplode) action.attPerc = 0.4f;
    action.Action(*shootActor, *targetActor, map.BattleWindowObject());
    if (DefenceEnemy* enemy = target.get(); enemy && !enemy->IsGone()) {
        map.SummonDmgText(*shootActor, enemy->object(), std::to_string(action.dmg), action.isCritical, action.didMiss);
        // With false, TakeDamage does not subtract the amount; it refreshes the bar and checks for
        // death.
        enemy->TakeDamage(action.dmg, false, 1);
    }
    // Outside the target check, so the burst goes off even when the target is already gone.
    if (doesExplode && explosion) {
        SceneObject& burst = explosion->object();
        // Becomes the shot's sibling, so its life is not tied to the shot's.
        burst.SetParent(object().parent());
        const float size = ExplosionSize(shootActor->def_level);
        burst.SetLocalScale({size, size, 1.f});
        explosion->dm = &map;
        explosion->InitExplode(action.dmg, object().position());
    }
}
