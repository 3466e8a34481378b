#include "defence/DefenceEnemy.h"

#include <algorithm>

#include "core/Helpers.h"
#include "defence/DefenceMap.h"
#include "map/MapMovementController.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

DefenceEnemy::DefenceEnemy() = default;
DefenceEnemy::DefenceEnemy(const DefenceEnemy& other) = default;
DefenceEnemy::~DefenceEnemy() = default;

void DefenceEnemy::InitEnemy(int moveToTile, int id, DefenceMap* map, int pathIndex) {
    moveController = GetComponent<MapMovementController>();
    uniqueId = id;
    defMap = map;
    currSkillDelay = 0;
    moveController->dm = map;
    moveController->defEnemy = this;
    enemyActor = enemyActor->GetLeveledMonsterClone(false, enemyActor->level);
    enemyActor->ResetHealth();
    enemyActor->ResetForDefence();
    RefreshHealthBar();
    moveController->defTilePath = canFly ? map->flyPath : map->walkPath;
    moveController->lastMoveIndex = pathIndex;
    moveTowards = StartRoutine(MoveTowards(moveToTile));
}

Routine DefenceEnemy::MoveTowards(int tileToMoveTo) {
    while (true) {
        if (defMap->paused) co_await Wait::While([this] { return defMap && defMap->paused; });
        const int next = moveController->GetNextTile();
        // A path that ends before the castle still ends the walk there: the enemy has arrived.
        if (next < 0) break;
        if (defSkill && defSkill->isActiveSkill && ++currSkillDelay == defSkill->skillDelay) CastEnemySkill();
        StartRoutine(StepTo(moveController->GetTilePos(next)));
        moveController->currentTile = next;
        ++moveController->lastMoveIndex;
        if (next == tileToMoveTo) break;
        if (!enemyActor->recurAbilities.empty()) {
            enemyActor->ReduceRecurAbilityTurns();
            RefreshHealthBar();
            if (enemyActor->def_health <= 0 && !IsGone()) {
                isDead = true;
                StartRoutine(DeathAnim());
                co_return;
            }
        }
        co_await Wait::Seconds(moveSpeed);
    }
    hasArrived = true;  // from here on no hit can kill it as well
    co_await Wait::While([this] { return moveController && moveController->moving; });
    Arrive();
}

void DefenceEnemy::CastEnemySkill() {
    if (!defSkill) return;
    currSkillDelay = 0;
    DefenceMap& map = *defMap;
    if (defSkill->skillType == 1 && summonKind) {
        const int tile = moveController->currentTile;
        SceneObject* copy = map.SummonMapObject(map.EnemyPrefab(*summonKind), tile, nullptr, true);
        // It walks on from here, and counts as one more enemy to beat.
        copy->GetComponent<DefenceEnemy>()->InitEnemy(map.defenceMaps.at(static_cast<size_t>(map.currKingdom)).endTile,
                                                      map.NextEnemyId(), &map, moveController->lastMoveIndex);
        map.summonedEnemies.push_back(copy);
        ++map.totalEnemyCount;
    }
}

Routine DefenceEnemy::StepTo(Vec3 target) {
    const Vec3 start = object().position();
    const double began = Time::time();
    while (true) {
        // Held while the match is paused; then it goes on where the clock puts it.
        if (defMap && defMap->paused) co_await Wait::While([this] { return defMap && defMap->paused; });
        const float t = moveSpeed > 0.f ? std::min(1.f, static_cast<float>(Time::time() - began) / moveSpeed) : 1.f;
        object().SetPosition({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t, 0.f});
        if (t >= 1.f) co_return;
        co_await Wait::NextFrame();
    }
}

void DefenceEnemy::Arrive() {
    DefenceMap& map = *defMap;
    map.TakeCastleDamage();
    map.RemoveEnemyByUniqueID(uniqueId);
    Destroy(&object());
}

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
    turningRed = true;
    if (look) {
        while (look && look->color.g > 0.1f) {
            look->color = {look->color.r, look->color.g - 0.1f, look->color.b - 0.1f, look->color.a};
            co_await Wait::PhysicsStep();
        }
        while (look && look->color.g < 0.9f) {
            look->color = {look->color.r, look->color.g + 0.2f, look->color.b + 0.2f, look->color.a};
            co_await Wait::PhysicsStep();
        }
        if (look) look->color = Color::White().WithAlpha(look->color.a);
    }
    turningRed = false;
}

Routine DefenceEnemy::DeathAnim() {
    DefenceMap& map = *defMap;
    map.EnemyDied(defCoinReward);
    map.RemoveEnemyByUniqueID(uniqueId);
    StopRoutine(moveTowards);
    if (look) co_await Helpers::FadeOutObject(look, 0.9f, false);
    Destroy(&object());
}
