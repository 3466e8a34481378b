#include "battle/BattleAbilities.h"

#include "battle/BattleWindow.h"
#include "battle/EnemyBW.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "platform/SceneObject.h"

bool BattleAbilities::IsUniqueActive(int id) const {
    return id >= 0 && id < static_cast<int>(uniquesActive.size()) && uniquesActive[static_cast<size_t>(id)].y == 1.f;
}

void BattleAbilities::ShowIndicator(size_t id, bool shown) {
    if (SaveLoad::currGameMode == GameMode::Defence) return;
    if (bw && id < bw->uniquesActiveObjs.size() && bw->uniquesActiveObjs[id]) bw->uniquesActiveObjs[id]->SetShown(shown);
}

void BattleAbilities::ReduceTurnsUniquesActive(int heroOrEnemy) {
    for (size_t id = 0; id < uniquesActive.size(); ++id) {
        Vec3& entry = uniquesActive[id];
        if (entry.z != static_cast<float>(heroOrEnemy) || entry.y != 1.f) continue;
        entry.x -= 1.f;
        if (entry.x == 0.f) {
            entry.y = 0.f;
            ShowIndicator(id, false);
        }
    }
}

void BattleAbilities::ResetUniqueAbilities() {
    for (Vec3& entry : uniquesActive) entry.x = entry.y = 0.f;
}

bool BattleAbilities::MonsterUniques() {
    if (!currAbility || currAbility->uniqueID != 0 || !bw) return false;
    if (bw->GetAllEnemyActors().size() != 1) return false;
    const int acting = bw->currMonster ? bw->currMonster->battleIndex : -1;
    for (size_t k = 0; k < bw->enemyList.size() && k < bw->enemyScripts.size(); ++k) {
        if (static_cast<int>(k) == acting || !bw->enemyScripts[k]) continue;
        StartRoutine(bw->enemyScripts[k]->SpawnAbilityAnimation());
    }
    return true;
}
