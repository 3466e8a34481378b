/*
 * Flies a hero's skill shot along the aim and applies it to the enemies it touches. InitDefSkill
 * has to come first: it stores the ability, hero and map that contacts need, then starts the
 * flight and the timer that ends it. Kinds 0 and 1 burst on the first enemy and are gone, while
 * other kinds fly on and can hit more. A recurring ability also leaves its effect on the enemy.
 */
#include "defence/Shoot_DefSkill.h"

#include <cmath>

#include "battle/BattleAbilities.h"
#include "battle/GenericBattleAction.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "defence/Def_Explode.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "platform/Collider2D.h"
#include "platform/Device.h"
#include "platform/SceneObject.h"

Shoot_DefSkill::Shoot_DefSkill() = default;
Shoot_DefSkill::Shoot_DefSkill(const Shoot_DefSkill& other) = default;
Shoot_DefSkill::~Shoot_DefSkill() = default;

void Shoot_DefSkill::InitDefSkill(Vec3 aim, std::shared_ptr<Ability> ability, std::shared_ptr<Actor> actor,
                                  DefenceMap* map) {
    dir = aim;
    currAbi = std::move(ability);
    shootingActor = std::move(actor);
    dm = map;
    // Released on the hero itself: no way to fly, so no shot.
    if (std::hypot(dir.x, dir.y) < shortestAim) {
        Destroy(&object());
        return;
    }
    moveToTargetCo = StartRoutine(MoveToTarget());
    StartRoutine(EndCo());
}

Routine Shoot_DefSkill::EndCo() {
    co_await Wait::Seconds(lifetime);
    Destroy(&object());
}

Routine Shoot_DefSkill::MoveToTarget() {
    const float width = static_cast<float>(Device::screenWidth()) + 20.f;
    const float height = static_cast<float>(Device::screenHeight()) + 20.f;
    // The aim is not brought to length 1 here, so a longer one makes a faster shot.
    const Vec3 step{dir.x * speed, dir.y * speed, 0.f};
    while (true) {
        const Vec3 at = object().position();
        if (std::abs(at.x) >= width && std::abs(at.y) >= height) break;
        object().SetPosition(at + step);
        co_await Wait::PhysicsStep();
    }
    Destroy(&object());
}

void Shoot_DefSkill::OnContactEnter(SceneObject& other) {
    DefenceEnemy* enemy = other.tag == "Enemy" ? other.GetComponent<DefenceEnemy>() : nullptr;
    // Once spent is set, a further contact before the object is gone does nothing.
    if (spent || !enemy || enemy->IsGone() || !enemy->enemyActor || !dm || !currAbi || !shootingActor) return;
    DefenceMap& map = *dm;
    const int kind = currAbi->def_subSkillType;
    const int dmg = Hit(*enemy);
    if (kind == 0 || kind == 1) {
        spent = true;
        StopRoutine(moveToTargetCo);
        // The burst carries a third of the hit, rounded down: 16 of 50. Only kind 1 arms it, at
        // double size; for kind 0 it is just a picture.
        Burst(dmg / 3, kind == 1 ? 2.f : 1.f, kind == 1);
        Destroy(&object());
    } else if (kind == 2 && explosion) {
        // A mark where it passed through; only shown.
        SceneObject* mark = Instantiate(explosion->object(), object().parent(), enemy->object().position());
        mark->SetLocalScale({1.f, 1.f, 1.f});
        if (auto* area = mark->GetComponent<Collider2D>()) area->SetEnabled(false);
        if (auto* burst = mark->GetComponent<Def_Explode>()) burst->InitExplode(0, enemy->object().position());
    }
    // Still holds the result of the strike made in Hit.
    GenericBattleAction& action = *shootingActor->mainAction;
    map.SummonDmgText(*shootingActor, enemy->object(), std::to_string(action.dmg), action.isCritical, action.didMiss);
    if (!currAbi->isRecurring || !map.ba) return;
    const float amount = map.ba->DetermineAlterAmount(*enemy->enemyActor, shootingActor.get(), currAbi);
    // A copy is given to the enemy, so its amount and turns can be set without changing the hero's
    // own ability.
    std::shared_ptr<Ability> recurring = currAbi->CloneAbility();
    recurring->recurAmount = amount;
    recurring->turns = currAbi->turns + 1;
    enemy->enemyActor->AddRecurringAbility(std::move(recurring));
    enemy->UpdateRecurringIcons();
}

int Shoot_DefSkill::Hit(DefenceEnemy& enemy) {
    GenericBattleAction& action = *shootingActor->mainAction;
    action.Action(*shootingActor, *enemy.enemyActor, dm->BattleWindowObject());
    const int dmg = action.dmg;
    enemy.TakeDamage(dmg, false, 1);
    return dmg;
}

void Shoot_DefSkill::Burst(int dmg, float scale, bool armed) {
    if (!explosion) return;
    SceneObject& burst = explosion->object();
    // Moved out to the shot's parent, so that it is not destroyed together with the shot.
    burst.SetParent(object().parent());
    burst.SetLocalScale({scale, scale, 1.f});
    // Set on every burst, since the collider decides whether it can touch other enemies.
    if (auto* area = burst.GetComponent<Collider2D>()) area->SetEnabled(armed);
    explosion->dm = dm.get();
    explosion->InitExplode(dmg, object().position());
}
