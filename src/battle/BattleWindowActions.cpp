// The battle window's attacks: applying an attack, the hero's basic attack with its effect, a monster's turn.
#include <cmath>

#include "battle/BattleAbilities.h"
#include "battle/BattleWindow.h"
#include "battle/EnemyBW.h"
#include "battle/GenericBattleAction.h"
#include "core/A_EnemyAlter.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "core/Weapon.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/UiRect.h"

namespace {
// Answers null for a negative index, one past the end or an empty entry, so callers test the
// pointer and skip the picture or view of a slot that has none.
template <class T>
T* Slot(const std::vector<Ref<T>>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)].get() : nullptr;
}

// The depth-axis angle in degrees of a rotation written as a quaternion's z and w.
float Degrees(float z, float w) { return 2.f * std::atan2(z, w) * 180.f / 3.14159265f; }

// The hero slot an attack lands on: the knight's when it took the hit.
int HitHeroSlot(const GenericBattleAction& action, const Actor& target) {
    return action.IsGuardedAttack() ? action.GetKnightBID() : target.battleIndex;
}
}  // namespace

// The steps run in a fixed order: the blow changes health first, then the number pops up, a fallen
// hero is taken care of, the end of the battle is tested, and only then is the next turn started.
// A monster brought down here is left to the caller.
void BattleWindow::OnAction(std::shared_ptr<GenericBattleAction> action, std::shared_ptr<Actor> target1,
                            std::shared_ptr<Actor> target2) {
    if (!action || !target1 || !target2) return;
    if (target1->health > 0) {
        action->Action(*target1, *target2, object());
        lastDamage = action->DmgAmount();
    }
    if (!target2->isHero) {
        if (sl) sl->BadgeAddToGoal(1, lastDamage);
        SummonDamageText(*target2, lastDamage, target1->physOrMag, action->DidMiss(), action->IsCritical());
    } else {
        // On a guarded attack the number and the fall belong to the knight's slot, not to the
        // chosen target. A slot outside heroList, or an empty entry in it, falls back to target2.
        const int slot = HitHeroSlot(*action, *target2);
        const Actor* hit = slot >= 0 && slot < static_cast<int>(heroList.size()) ? heroList[static_cast<size_t>(slot)].get()
                                                                                  : target2.get();
        SummonDamageText(hit ? *hit : *target2, lastDamage, target1->physOrMag, action->DidMiss(), action->IsCritical());
        CheckIfCurrentDied(true, hit ? hit->battleIndex : target2->battleIndex);
    }
    CheckIfAllAlive();
    if (actionsGroup) actionsGroup->SetShown(false);
    // Tested after the fallen hero has been handled, so a lost battle starts no further turn.
    if (!CheckIfAllHeroesDead()) StartTurn();
}

void BattleWindow::OnBasicAttackAction() {
    if (!currPlayer || !currMonster) return;
    BasicAttack();
    OnAction(currPlayer->mainAction, currPlayer, currMonster);
    const int slot = currMonster->battleIndex;
    if (Image* picture = Slot(enemyImage, slot); picture && shakeManager)
        shakeManager->Shake(picture->object().GetComponent<UiRect>(), 0.5f, 1.f);
    // Comes after OnAction, because the view has to show the health left by the blow.
    if (EnemyBW* view = Slot(enemyScripts, slot)) view->NewUpdateHealth();
}

// The fighter's own effect wins over the shared fallback. The copy is switched on explicitly, so
// the template itself can stay hidden, and the routine that plays it destroys it at the end.
SceneObject* BattleWindow::MakeEffect(const Ref<SceneObject>& own, const Ref<SceneObject>& fallback, Vec3 at) {
    const SceneObject* original = own ? own.get() : fallback.get();
    if (!original || !skillContainer) return nullptr;
    SceneObject* effect = Instantiate(*original, skillContainer.get(), at);
    effect->SetShown(true);
    return effect;
}

Routine BattleWindow::FlyToTarget(Ref<SceneObject> missile, Ref<SceneObject> target, float speed) {
    co_await Helpers::MoveObjectCo(missile, target, speed, nullptr);
    // Tested after the wait, since the missile may have gone while it was flying.
    if (missile) Destroy(missile.get());
}

Routine BattleWindow::PlaySlash(Ref<SceneObject> slash) {
    Image* image = slash ? slash->GetComponent<Image>() : nullptr;
    // Three frames of 0.08 seconds show the slash for about 0.24 seconds. Without an Image the
    // loop is skipped and the object is removed at once.
    for (int frame = 0; image && frame < 3; ++frame) {
        image->sprite = SpriteOf("fx_slash#" + std::to_string(frame));
        co_await Wait::Seconds(0.08f);
    }
    if (slash) Destroy(slash.get());
}

// Only starts the visuals; the damage comes from OnAction. currPlayer and currMonster must be set,
// which OnBasicAttackAction checks before calling.
void BattleWindow::BasicAttack() {
    Image* weapon = Slot(weaponImages, currPlayer->battleIndex);
    Image* target = Slot(enemyImage, currMonster->battleIndex);
    if (!weapon || !target) return;
    const Vec3 p = weapon->object().position();
    const Vec3 start{p.x - 25.f, p.y, 0.f};
    switch (currPlayer->attackType) {
        case 2:  // spell
            SwingWeapon();
            if (SceneObject* spell = MakeEffect(currPlayer->basicAttack.object, spellEffect, start))
                StartRoutine(FlyToTarget(spell, &target->object(), 0.25f));
            break;
        case 1: {  // missile, turned toward the monster slot it flies to
            SceneObject* missile = MakeEffect(currPlayer->basicAttack.object, missileEffect, start);
            if (!missile) break;
            const int from = currPlayer->battleIndex, to = currMonster->battleIndex;
            // Degrees doubles the arc tangent of z over w, so the pair need not be normalised:
            // -0.6 and 0.9 give about -67.4 degrees, 0 and 0.9 give 0. Hero slot 1 always takes
            // the first angle and slot 2 the second; slot 0 takes the first toward monster slot 2,
            // the second toward slot 1, and is not turned for slot 0.
            if (from == 1 || (from == 0 && to == 2)) missile->SetLocalRotation(Degrees(-0.6f, 0.9f));
            else if (from == 2 || (from == 0 && to == 1)) missile->SetLocalRotation(Degrees(0.f, 0.9f));
            StartRoutine(FlyToTarget(missile, &target->object(), 0.3f));
            break;
        }
        default: {  // melee: a slash on the monster
            SwingWeapon();
            const Ref<SceneObject> own = currPlayer->weapon ? currPlayer->weapon->attackFx.object : nullptr;
            if (SceneObject* slash = MakeEffect(own, meleeEffect, target->object().position())) StartRoutine(PlaySlash(slash));
            break;
        }
    }
}

void BattleWindow::SwingWeapon() {
    if (Image* weapon = currPlayer ? Slot(weaponImages, currPlayer->battleIndex) : nullptr)
        StartRoutine(Helpers::RotateObject(&weapon->object(), 200.f, 0.6f));
}

// Only the first ability is looked at. A false result means that no ability was used, so the
// monster still has its turn to spend.
bool BattleWindow::OnMonsterAbility() {
    if (!currMonster || currMonster->abilities.empty() || !currMonster->abilities[0]) return false;
    const std::shared_ptr<Ability> a = currMonster->abilities[0];
    // A unique is not held back by its cooldown here; MonsterUniques decides whether it is used,
    // and its answer is passed on.
    if (a->abilityType == 2) {
        a->Initialize(object(), a);  // makes it the ability component's current one
        const bool used = ba && ba->MonsterUniques();
        a->CoolDown.x = 0.f;
        return used;
    }
    // CoolDown.x counts up toward CoolDown.y: with y at 3, the ability is refused at 2 and ready
    // at 3. Setting x to 0 after use starts the count again.
    if (a->abilityType == 0 && a->CoolDown.x >= a->CoolDown.y) {
        a->Initialize(object(), a);
        if (auto* change = dynamic_cast<A_EnemyAlter*>(a.get())) change->TriggerEnemyAbility();
        a->CoolDown.x = 0.f;
        return true;
    }
    return false;
}

void BattleWindow::OnMonsterAction() {
    if (!currMonster || currMonster->health <= 0) return;
    // Picks the victim anew for each attack, replacing the hero left in currPlayer by an earlier
    // turn.
    GetCurrentPlayer();
    if (!currPlayer) return;
    if (EnemyBW* view = Slot(enemyScripts, currMonster->battleIndex)) StartRoutine(view->MoveToAttack());
    OnAction(currMonster->mainAction, currMonster, currPlayer);
    PlayAttackSound(false);
    // Has to follow OnAction, so that the bars show the health after the blow.
    UpdatePlayerStatBars();
    if (!currPlayer) return;  // the blow downed the last hero: the battle is over, nothing is left to shake
    int shaken = currPlayer->battleIndex;
    // While the guard unique is active, the shake goes to the hero whose id is 0 instead of the
    // chosen target, or to slot 0 when the party has no such hero.
    if (ba && ba->IsUniqueActive(BattleAbilities::guardUnique)) {
        shaken = 0;
        for (const auto& hero : heroList) {
            if (hero && hero->id == 0) shaken = hero->battleIndex;
        }
    }
    if (Image* weapon = Slot(weaponImages, shaken); weapon && shakeManager)
        shakeManager->Shake(weapon->object().GetComponent<UiRect>(), 1.f, 2.f);
}
