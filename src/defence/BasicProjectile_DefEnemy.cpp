/*
 * Launches an enemy's shot and settles its attack on a hero. InitAttackSkill stores both sides
 * before starting the flight, and HitPlayer, reached through the Hit override, reads them back.
 */
#include "defence/BasicProjectile_DefEnemy.h"

#include <string>

#include "battle/GenericBattleAction.h"
#include "core/Actor.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "map/Player.h"
#include "platform/SceneObject.h"

BasicProjectile_DefEnemy::BasicProjectile_DefEnemy() = default;
BasicProjectile_DefEnemy::BasicProjectile_DefEnemy(const BasicProjectile_DefEnemy& other) = default;
BasicProjectile_DefEnemy::~BasicProjectile_DefEnemy() = default;

void BasicProjectile_DefEnemy::InitAttackSkill(DefenceEnemy* shooter, std::shared_ptr<Actor> actor,
                                               SceneObject* moveToObj, Player* defPlayer, DefenceMap* map) {
    defEnemy = shooter;
    shootActor = std::move(actor);
    targetPlayer = defPlayer;
    dm = map;
    canDestroy = false;
    // The position is read once, so the shot does not follow a hero who moves.
    StartRoutine(MoveProjectileCo(moveToObj->position()));
}

void BasicProjectile_DefEnemy::HitPlayer() {
    Player* hero = targetPlayer.get();
    if (!hero || !defEnemy || !hero->currDefActor) return;
    DefenceMap& map = *dm;
    GenericBattleAction& action = *shootActor->mainAction;
    // Action must run first: the text and the damage below read its results from the same object.
    action.Action(*shootActor, *hero->currDefActor, map.BattleWindowObject());
    map.SummonDmgText(*shootActor, hero->object(), std::to_string(action.dmg), action.isCritical, action.didMiss);
    // A melee attack passes the enemy's id here; a shot passes -1.
    hero->TakeDefDamage(action.dmg, -1);
}
