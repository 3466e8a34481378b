/*
 * Places and shows a burst, then runs its end timer beside a separate delayed hit for each enemy
 * that touches it.
 */
#include "defence/Def_Explode.h"

#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"

Def_Explode::Def_Explode() = default;
Def_Explode::Def_Explode(const Def_Explode& other) = default;
Def_Explode::~Def_Explode() = default;

void Def_Explode::InitExplode(int dmg, Vec3 position) {
    damage = dmg;
    object().SetPosition(position);
    object().SetShown(true);
    StartRoutine(EndCo());
}

void Def_Explode::OnContactEnter(SceneObject& other) {
    const DefenceEnemy* enemy = other.tag == "Enemy" ? other.GetComponent<DefenceEnemy>() : nullptr;
    // Keeps the id, not the pointer, because the enemy may be destroyed during the delay.
    if (enemy && !enemy->IsGone()) StartRoutine(WaitASec(enemy->uniqueId));
}

Routine Def_Explode::WaitASec(int enemyId) {
    co_await Wait::Seconds(hitDelay);
    // True makes TakeDamage subtract the amount, as no attack ran against this enemy.
    if (DefenceEnemy* hit = dm ? dm->GetEnemyByUniqueID(enemyId) : nullptr) hit->TakeDamage(damage, true, 1);
}

Routine Def_Explode::EndCo() {
    co_await Wait::Seconds(lifetime);
    Destroy(&object());
}
