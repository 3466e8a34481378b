/*
 * Runs an enemy's life from its spawn to its death or its arrival at the castle. InitEnemy
 * prepares the record and the path, then starts MoveTowards, a loop that spends each turn on a
 * melee attack or a step along the path. Damage comes in through TakeDamage or, for recurring
 * effects, EndOfStep, and both lead to DeathAnim. The isDead and hasArrived flags keep the two
 * endings apart, so the enemy either pays its coins or hurts the castle.
 */
#include "defence/DefenceEnemy.h"

#include "battle/GenericBattleAction.h"
#include "core/Helpers.h"
#include "defence/BasicProjectile_DefEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/RecurringIcons.h"
#include "map/MapMovementController.h"
#include "map/Player.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

DefenceEnemy::DefenceEnemy() = default;
DefenceEnemy::DefenceEnemy(const DefenceEnemy& other) = default;
DefenceEnemy::~DefenceEnemy() = default;

Sprite DefenceEnemy::FigureSprite() const { return enemyActor ? SpriteOf(enemyActor->heroImage) : Sprite{}; }

void DefenceEnemy::InitEnemy(int moveToTile, int id, DefenceMap* map, int pathIndex) {
    moveController = GetComponent<MapMovementController>();
    uniqueId = id;
    defMap = map;
    currSkillDelay = 0;
    moveController->dm = map;
    moveController->defEnemy = this;
    // Swaps the template's record for a clone, so this enemy's health is its own; the resets below
    // must therefore come after.
    enemyActor = enemyActor->GetLeveledMonsterClone(false, enemyActor->level);
    enemyActor->ResetHealth();
    enemyActor->ResetForDefence();
    RefreshHealthBar();
    moveController->defTilePath = canFly ? map->flyPath : map->walkPath;
    moveController->lastMoveIndex = pathIndex;
    // Started last, because the loop reads the path, the index and the map set above.
    moveTowards = StartRoutine(MoveTowards(moveToTile));
}

Routine DefenceEnemy::MoveTowards(int tileToMoveTo) {
    while (true) {
        // The condition tests defMap again, as the map may vanish during the wait.
        if (defMap->paused) co_await Wait::While([this] { return defMap && defMap->paused; });
        if (isAttackingHero) {
            AttackMeleePlayer();
            if (EndOfStep()) co_return;
            co_await Wait::Seconds(moveSpeed);
            continue;
        }
        const int next = moveController->GetNextTile();
        // A path that ends before the castle still ends the walk there: the enemy has arrived.
        if (next < 0) break;
        // With a skillDelay of 3 the skill is cast at the third step, and the count starts over in
        // CastEnemySkill. Melee turns do not count.
        if (defSkill && defSkill->isActiveSkill && ++currSkillDelay == defSkill->skillDelay) CastEnemySkill();
        // Held while the match is paused; then it goes on where the clock puts it.
        StartRoutine(Helpers::MoveObjectCo(&object(), moveController->GetTilePos(next), moveSpeed, defMap));
        // The new tile counts as current as soon as the slide towards it begins.
        moveController->currentTile = next;
        ++moveController->lastMoveIndex;
        if (next == tileToMoveTo) break;
        // True means that the effects killed the enemy and DeathAnim has taken over, so the loop
        // must end.
        if (EndOfStep()) co_return;
        co_await Wait::Seconds(moveSpeed);
    }
    hasArrived = true;  // from here on no hit can kill it as well
    // The last slide is still under way here; the castle is hit once it has finished.
    co_await Wait::While([this] { return moveController && moveController->moving; });
    Arrive();
}

// Lets recurring effects act once per turn and returns whether they killed the enemy. Without such
// effects it changes nothing.
bool DefenceEnemy::EndOfStep() {
    if (enemyActor->recurAbilities.empty()) return false;
    enemyActor->ReduceRecurAbilityTurns();
    RefreshHealthBar();
    UpdateRecurringIcons();
    if (enemyActor->def_health > 0 || IsGone()) return false;
    // Set before the routine starts, so that a later hit cannot start a second death.
    isDead = true;
    StartRoutine(DeathAnim());
    return true;
}

void DefenceEnemy::SetMeleeTarget(Player* player) {
    isAttackingHero = true;
    playerTarget = player;
}

void DefenceEnemy::UpdateRecurringIcons() {
    if (enemyActor) RecurringIcons::Show(recurEffects, *enemyActor);
}

void DefenceEnemy::StopAttacking() {
    isAttackingHero = false;
    playerTarget = nullptr;
}

void DefenceEnemy::AttackMeleePlayer() {
    Player* hero = playerTarget.get();
    // A fainted (or vanished) hero is not attacked: the enemy walks on at its next step.
    if (!hero || !hero->currDefActor || hero->currDefActor->def_health <= 0) {
        StopAttacking();
        return;
    }
    // A lunge still under way keeps its start, so that lunges never creep towards the hero.
    if (!moveToAttCo.IsRunning()) {
        startPos = object().position();
        moveToAttCo = StartRoutine(MoveToAttack());
    }
    AttackSkill();
    DefenceMap& map = *defMap;
    GenericBattleAction& action = *enemyActor->mainAction;
    action.Action(*enemyActor, *hero->currDefActor, map.BattleWindowObject());
    map.SummonDmgText(*enemyActor, hero->object(), std::to_string(action.dmg), action.isCritical, action.didMiss);
    // False ends the fight: the lunge is cut short and the enemy put back where it began, so that
    // it walks on from its path.
    if (!hero->TakeDefDamage(action.dmg, uniqueId)) {
        StopAttacking();
        StopRoutine(moveToAttCo);
        object().SetPosition(startPos);
    }
}

// Skill type 4 poisons the hero in one attack out of five. playerTarget must be set, which
// AttackMeleePlayer checks before calling.
void DefenceEnemy::AttackSkill() {
    if (defSkill && defSkill->skillType == 4 && Random::Shared().Range(0, 5) == 0) playerTarget->PoisonPlayer();
}

Routine DefenceEnemy::MoveToAttack() {
    const Vec3 towards = playerTarget ? playerTarget->object().position() : startPos;
    // Moves by 0.3 on both axes, so the lunge is diagonal wherever the hero stands. About 12 steps
    // carry it some 3.6 units along each axis.
    const Vec3 step{towards.x > startPos.x ? 0.3f : -0.3f, towards.y > startPos.y ? 0.3f : -0.3f, 0.f};
    for (float t = 0.f; playerTarget && t < 2.4f; t += 0.2f) {
        object().Translate(step);
        co_await Wait::Seconds(0.01f);
    }
    co_await Helpers::MoveObjectCo(&object(), startPos, 0.7f, nullptr);  // back, not held by a pause
}

void DefenceEnemy::CastEnemySkill() {
    if (!defSkill) return;
    // Reset before the skill type is looked at, so a cast without effect also starts the count
    // over.
    currSkillDelay = 0;
    DefenceMap& map = *defMap;
    if (defSkill->skillType == 0) {
        ShootBack(map);
    } else if (defSkill->skillType == 1 && summonKind) {
        const int tile = moveController->currentTile;
        // The copy takes over the summoner's path index and gets an id of its own, by which hits
        // and removals find it.
        SceneObject* copy = map.SummonMapObject(map.EnemyPrefab(*summonKind), tile, nullptr, true);
        // It walks on from here, and counts as one more enemy to beat.
        copy->GetComponent<DefenceEnemy>()->InitEnemy(map.defenceMaps.at(static_cast<size_t>(map.currKingdom)).endTile,
                                                      map.NextEnemyId(), &map, moveController->lastMoveIndex);
        map.AddEnemy(*copy);
        ++map.totalEnemyCount;
    }
}

void DefenceEnemy::ShootBack(DefenceMap& map) {
    // No heroes, no ranged hero found or no figure on the map: in each case no shot is made.
    if (map.summonedHeroes.empty()) return;
    Actor* aim = map.GetClosestRangedHero(*this);
    SceneObject* figure = aim ? aim->defPlayerObject.get() : nullptr;
    Player* hero = figure ? figure->GetComponent<Player>() : nullptr;
    // A fainted hero is not shot at.
    if (!hero || aim->def_health <= 0) return;
    SceneObject* shot = Instantiate(map.EnemyShotPrefab(), map.mapContainer.get(), object().position());
    shot->GetComponent<BasicProjectile_DefEnemy>()->InitAttackSkill(this, enemyActor, figure, hero, &map);
}

// Pays no coins, unlike DeathAnim. The enemy leaves the map's and the heroes' lists before its
// object is destroyed, so that none of them still refers to it.
void DefenceEnemy::Arrive() {
    DefenceMap& map = *defMap;
    map.TakeCastleDamage();
    map.RemoveEnemyByUniqueID(uniqueId);
    map.RemoveEnemyFromAllHeroTargetLists(uniqueId);
    Destroy(&object());
}

// Returns true just for the hit that kills. applyDmg is false when the caller's attack has already
// been resolved against the record, as with a tower's direct shot, and true for a burst.
bool DefenceEnemy::TakeDamage(int finalAmt, bool applyDmg, int /*phyOrMag*/) {
    if (IsGone()) return false;
    if (applyDmg) enemyActor->TakeDefDamage(finalAmt);
    if (!turningRed) StartRoutine(TurnRedCo());
    RefreshHealthBar();
    if (enemyActor->def_health > 0) return false;
    isDead = true;
    StartRoutine(DeathAnim());
    return true;
}

void DefenceEnemy::RefreshHealthBar() {
    if (!healthBar) return;
    Helpers::UpdateAnyBarHorizontal(*healthBar, static_cast<float>(enemyActor->def_health),
                                    static_cast<float>(enemyActor->maxHealth));
    if (auto* bar = healthBar->GetComponent<SpriteRenderer>())
        bar->color = Helpers::GetHealthColor(enemyActor->def_health, enemyActor->maxHealth);
}

Routine DefenceEnemy::TurnRedCo() {
    // Lets one flash run at a time; a second would work against the first on the same colour.
    turningRed = true;
    if (look) {
        while (look && look->color.g > 0.1f) {
            // From white, green and blue fall by 0.1 per physics step and then climb back by 0.2.
            // Alpha is carried over throughout, so a death fade running at the same time is not
            // undone.
            look->color = {look->color.r, look->color.g - 0.1f, look->color.b - 0.1f, look->color.a};
            co_await Wait::PhysicsStep();
        }
        while (look && look->color.g < 0.9f) {
            look->color = {look->color.r, look->color.g + 0.2f, look->color.b + 0.2f, look->color.a};
            co_await Wait::PhysicsStep();
        }
        // The climb stops near 0.9, so the colour is set to exact white at the end.
        if (look) look->color = Color::White().WithAlpha(look->color.a);
    }
    turningRed = false;
}

Routine DefenceEnemy::DeathAnim() {
    DefenceMap& map = *defMap;
    // Coins and lists are settled before the fade, so the match does not wait for the animation.
    map.EnemyDied(defCoinReward);
    map.RemoveEnemyByUniqueID(uniqueId);
    if (Player* hero = playerTarget.get(); hero && hero->currDefActor && hero->currDefActor->classType == Actor::ClassType::Melee)
        hero->EnemyDied();
    map.RemoveEnemyFromAllHeroTargetLists(uniqueId);
    // Otherwise the walk would go on during the fade and could still reach Arrive and hurt the
    // castle.
    StopRoutine(moveTowards);
    if (look) co_await Helpers::FadeOutObject(look, 0.9f, false);
    Destroy(&object());
}
