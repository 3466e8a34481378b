// The tower side of the hero figure: what a placed hero does in a defence match.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/BattleAbilities.h"
#include "battle/GenericBattleAction.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/PlayAnim_SpriteRend.h"
#include "core/SaveLoad.h"
#include "defence/BasicProjectile_SpriteRend.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/RecurringIcons.h"
#include "map/Player.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {
// A faint lasts at most this many waits of one second.
constexpr int faintPasses = 10;
// Ticks of one poisoning, three seconds apart.
constexpr int poisonTicks = 2;

void Trigger(const Ref<Animator>& animator, const char* name) {
    if (Animator* anim = animator.get()) anim->SetTrigger(name);
}

// The skill counts as learnt once the fifth node holds a point; a tree with fewer nodes counts as
// not learnt.
bool SkillKnown(const Actor& hero) {
    return hero.skillTree.nodePoints.size() > 4 && hero.skillTree.nodePoints[4].x >= 1.f;
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
void Remove(std::vector<int>& list, int id) { std::erase(list, id); }
}  // namespace

Player::Player() = default;
Player::Player(const Player& other) = default;
Player::~Player() = default;

// The actor is moved into currDefActor, so the bars are filled from the member and not from the
// parameter.
void Player::InitDefenceVariables(DefenceMap* map, std::shared_ptr<Actor> actor) {
    defMap = map;
    currDefActor = std::move(actor);
    if (defMagicBar)
        Helpers::UpdateAnyBarHorizontal(*defMagicBar, static_cast<float>(currDefActor->def_skillPoints),
                                        static_cast<float>(map->skillPointsNeeded));
    UpdateDefHealth();
}

// An enemy coming into range is filtered first, then becomes the target if there is none, is
// queued in targetList, and may be held in meleeList. SetNullTarget and EnemyDied later draw on
// these two lists.
void Player::OnDefContactEnter(SceneObject& other) {
    DefenceEnemy* enemy = other.tag == "Enemy" ? other.GetComponent<DefenceEnemy>() : nullptr;
    // An enemy already dying or at the castle is no target: it would hold the tower on a stale id.
    if (!enemy || enemy->IsGone() || !currDefActor || !defMap) return;
    // -1 stands for an enemy without a skill, so it matches neither test below.
    const int skill = enemy->defSkill ? enemy->defSkill->skillType : -1;
    // Melee heroes cannot reach flyers, skill type 2 keeps every hero off, and type 3 only those
    // whose DefAttackType is 1.
    if ((enemy->canFly && currDefActor->isMelee) || skill == 2 || (skill == 3 && currDefActor->DefAttackType() == 1)) return;
    if (!hasTarget) {
        hasTarget = true;
        defTarget = enemy;
        StartAttack();
    }
    if (!Contains(targetList, enemy->uniqueId)) targetList.push_back(enemy->uniqueId);
    // A melee hero holds as many enemies as its level: at level 2 the third one is only queued in
    // targetList. While idle it takes hold of no new ones.
    if (currDefActor->isMelee && static_cast<int>(meleeList.size()) < currDefActor->def_level && !isMeleeActiveIdle &&
        !Contains(meleeList, enemy->uniqueId)) {
        enemy->SetMeleeTarget(this);
        meleeList.push_back(enemy->uniqueId);
    }
}

void Player::OnDefContactExit(SceneObject& other) {
    const DefenceEnemy* enemy = other.GetComponent<DefenceEnemy>();
    if (!enemy || !currDefActor) return;
    // Whether or not the hero has a target, an enemy out of range is no longer one to come back to.
    Remove(targetList, enemy->uniqueId);
    // The id has to be off targetList by now, or the search in SetNullTarget could choose the same
    // enemy again.
    if (hasTarget && defTarget && defTarget.get() == enemy) SetNullTarget();
}

void Player::StartAttack() {
    // One attack routine at a time: a new target replaces the old routine rather than adding one.
    StopRoutine(attackCo);
    attackCo = StartRoutine(AttackCo());
}

// Each pass waits out the pause, the cooldown and a melee hero's idle time, and only then looks at
// health and target, since both can change during the waits.
Routine Player::AttackCo() {
    while (true) {
        if (defMap && defMap->paused) co_await Wait::While([this] { return defMap && defMap->paused; });
        if (isAttacking) co_await Wait::While([this] { return isAttacking; });
        if (currDefActor->attackType == 0 && isMeleeActiveIdle) co_await Wait::While([this] { return isMeleeActiveIdle; });
        if (currDefActor->def_health <= 0 || !defTarget || defTarget->IsGone()) {
            // This may already have started a new routine for the next target, so the old one has
            // to end here without touching anything more.
            SetNullTarget();
            co_return;
        }
        AttackEnemy();
        // At the agility cap there is no cooldown: the next attack comes on the next frame.
        isAttacking = 1.f - (currDefActor->agility.x - 1.f) > 0.f;
        // The cooldown runs in its own routine, so replacing attackCo for a new target does not
        // cut it short: isAttacking still holds the new routine back.
        if (isAttacking) StartRoutine(WaitForCooldown());
        co_await Wait::NextFrame();
    }
}

Routine Player::WaitForCooldown() {
    // Agility 1 waits one second, 1.25 waits 0.75, and from 2 on AttackCo does not start this
    // routine.
    co_await Wait::RealSeconds(1.f - (currDefActor->agility.x - 1.f));
    isAttacking = false;
}

// Needs a map and a target, which AttackCo has checked for the target just before. Types 1 and 2
// send off a projectile that is given the hero and the target; type 0 strikes at once.
void Player::AttackEnemy() {
    Trigger(animator, "Attack");
    AddSkillPoint();
    DefenceMap& map = *defMap;
    DefenceEnemy& target = *defTarget;
    if (currDefActor->attackType == 1 || currDefActor->attackType == 2) {
        // Shots of magical heroes and healers explode.
        const bool explode = currDefActor->classType == Actor::ClassType::Magical ||
                             currDefActor->classType == Actor::ClassType::Healer;
        SceneObject* shot = Instantiate(map.ProjectilePrefab(currDefActor->attackType), map.skillParent.get(),
                                        object().position());
        // Only shots of type 1 are turned towards the enemy.
        if (currDefActor->attackType == 1)
            shot->SetLocalRotation(static_cast<float>(GetRotationDirection(shot->position(), target.object().position())));
        shot->GetComponent<BasicProjectile_SpriteRend>()->InitAttackSkill(currDefActor, &target.object(), explode,
                                                                          &target, &map);
    } else if (currDefActor->attackType == 0) {
        target.SetMeleeTarget(this);
        GenericBattleAction& action = *currDefActor->mainAction;
        // The action leaves its result in its own fields, so dmg, isCritical and didMiss are read
        // before it is used again.
        action.Action(*currDefActor, *target.enemyActor, map.BattleWindowObject());
        map.SummonDmgText(*currDefActor, target.object(), std::to_string(action.dmg), action.isCritical, action.didMiss);
        target.TakeDamage(action.dmg, false, 1);
    }
    PlayAttackSound();
}

void Player::PlayAttackSound() {
    if (Helpers* helper = Helpers::staticHelper.get())
        Helpers::PlaySound(helper->battleSounds, Helpers::AttackSoundEntry(*currDefActor, true));
}

// Called once per attack. Points stop at the map's need, and the ready sign shows from then on:
// with a need of 5, from the fifth attack after a cast.
void Player::AddSkillPoint() {
    if (!currDefActor || !SkillKnown(*currDefActor)) return;
    const int need = defMap->skillPointsNeeded;
    if (currDefActor->def_skillPoints < need) ++currDefActor->def_skillPoints;
    if (defMagicBar)
        Helpers::UpdateAnyBarHorizontal(*defMagicBar, static_cast<float>(currDefActor->def_skillPoints), static_cast<float>(need));
    Show(magicReadyAnim, currDefActor->def_skillPoints >= need);
}

void Player::SkillUsed() {
    currDefActor->def_skillPoints = 0;
    Show(magicReadyAnim, false);
    // Zero of one draws an empty bar whatever the map's need is.
    if (defMagicBar) Helpers::UpdateAnyBarHorizontal(*defMagicBar, 0.f, 1.f);
}

// Drops the target and looks for another. The fields are cleared before the search because
// CheckForOtherTargets may set them again and start a new attack.
void Player::SetNullTarget() {
    StopRoutine(attackCo);
    Trigger(animator, "Idle");
    hasTarget = false;
    defTarget = nullptr;
    // A fainted hero does not search now; FaintedTimeOutCo does it when the faint ends.
    if (!IsFainted()) CheckForOtherTargets();
}

// Takes the enemy that has been in range longest, as new ids join at the back of targetList.
void Player::CheckForOtherTargets() {
    if (!currDefActor || currDefActor->def_health <= 0 || !defMap) return;
    // Ids of enemies that died, arrived or were never found are dropped, so the search always moves on.
    while (!targetList.empty()) {
        DefenceEnemy* next = defMap->GetEnemyByUniqueID(targetList.front());
        if (next && !next->IsGone()) {
            hasTarget = true;
            Trigger(animator, "Attack");
            defTarget = next;
            StartAttack();
            return;
        }
        targetList.erase(targetList.begin());
    }
}

// Takes the current target off the lists. A melee hero turns to the next enemy it holds; otherwise
// SetNullTarget searches everything in range.
void Player::EnemyDied() {
    if (!defTarget) return;
    const int id = defTarget->uniqueId;
    Remove(targetList, id);
    if (currDefActor->isMelee) {
        Remove(meleeList, id);
        for (int held : meleeList)
            if (DefenceEnemy* next = defMap->GetEnemyByUniqueID(held); next && !next->IsGone()) {
                // The attack routine keeps running and strikes the new target on its next pass, so
                // hasTarget stays true and nothing is restarted.
                defTarget = next;
                return;
            }
    }
    SetNullTarget();
}

// Only for heroes of attack type 0: the first enemy in range that has no hero yet is claimed, at
// most one per call.
void Player::OnDefUpgradeGetOtherTargets() {
    if (currDefActor->attackType != 0) return;
    for (int id : targetList)
        if (DefenceEnemy* enemy = defMap->GetEnemyByUniqueID(id); enemy && !enemy->IsGone() && !enemy->GetHasPlayerTarget()) {
            enemy->SetMeleeTarget(this);
            return;
        }
}

// Shows the effect of a hit and does not lower the health itself; PoisonCo, for one, takes it from
// the actor before calling. The result tells whether the attacker is one this hero holds.
bool Player::TakeDefDamage(int /*amt*/, int attackerID) {
    if (currDefActor->def_health <= 0) Faint();
    PlayTakeDamageAnim(0);
    UpdateDefHealth();
    return Contains(meleeList, attackerID);
}

// A slash that is still showing is left to finish rather than started over.
void Player::PlayTakeDamageAnim(int animtype) {
    // The slash is a decoration, which the low animation level leaves out.
    if (!takeDmgAnim || takeDmgAnim->shownSelf() || !Helpers::staticHelper->sl->graphicsOn) return;
    std::vector<Sprite> frames;
    for (const Picture& frame : Helpers::staticHelper->dmgAnim.GetDmgAnim(animtype)) frames.push_back(SpriteOf(frame));
    if (!frames.empty()) takeDmgAnim->GetComponent<PlayAnim_SpriteRend>()->Initialize(std::move(frames));
}

void Player::Faint() {
    // One faint at a time: a hit while fainted changes nothing more.
    if (IsFainted()) return;
    Show(dizzyAnim, true);
    faintedCo = StartRoutine(FaintedTimeOutCo());
    // The faint has begun before the target is dropped, so that SetNullTarget skips its search.
    SetNullTarget();
    StopRoutine(attackCo);
}

// A hero healed to at least 1 during the faint wakes early with the health it has. Otherwise it
// wakes after the last pass with half its maximum, rounded down: 37 of 75. A pause holds the
// count.
Routine Player::FaintedTimeOutCo() {
    bool revived = false;
    for (int pass = 0; pass < faintPasses; ++pass) {
        if (currDefActor->def_health >= 1) {
            revived = true;
            break;
        }
        co_await Wait::Seconds(1.f);
        if (defMap && defMap->paused) co_await Wait::While([this] { return defMap && defMap->paused; });
    }
    Show(dizzyAnim, false);
    if (!revived) currDefActor->def_health = currDefActor->maxHealth / 2;
    UpdateDefHealth();
    faintedCo = RoutineHandle();
    // Comes after the health is restored, because CheckForOtherTargets turns away a hero without
    // health.
    CheckForOtherTargets();
}

void Player::UpdateDefHealth() {
    if (!defHealthBar || !currDefActor) return;
    Helpers::UpdateAnyBarHorizontal(*defHealthBar, static_cast<float>(currDefActor->def_health),
                                    static_cast<float>(currDefActor->maxHealth));
    if (auto* bar = defHealthBar->GetComponent<SpriteRenderer>())
        bar->color = Helpers::GetHealthColor(currDefActor->def_health, currDefActor->maxHealth);
}

void Player::UpdateRecurringIcons() {
    if (currDefActor) RecurringIcons::Show(recurEffects, *currDefActor);
}

// A switch: one call sends the hero to rest and heal, the next brings it back.
void Player::SetMeleeToIdle() {
    if (isMeleeActiveIdle) {
        // Clearing the flag is enough to return: an attack routine waiting on it wakes, finds no
        // target and searches through SetNullTarget.
        isMeleeActiveIdle = false;
        return;
    }
    if (IsFainted()) return;
    isMeleeActiveIdle = true;
    if (currDefActor->attackType == 0)
        for (int id : meleeList)
            if (DefenceEnemy* enemy = defMap->GetEnemyByUniqueID(id)) enemy->StopAttacking();
    // SetNullTarget is not used here, as it would pick a new target from the list at once.
    if (defTarget) {
        Trigger(animator, "Idle");
        hasTarget = false;
        defTarget = nullptr;
    }
    // An earlier healing routine may still be in its wait, and two together would heal twice as
    // fast.
    StopRoutine(healCo);
    healCo = StartRoutine(IdleActiveHealCo());
}

// Heals a tenth of the maximum every half second, in whole points: a maximum of 95 gives 9 a step,
// and 90 rises to 95, not 99.
Routine Player::IdleActiveHealCo() {
    while (isMeleeActiveIdle) {
        if (defMap && defMap->paused) co_await Wait::While([this] { return defMap && defMap->paused; });
        co_await Wait::RealSeconds(0.5f);
        Actor& hero = *currDefActor;
        hero.def_health = std::clamp(hero.def_health + hero.maxHealth / 10, 0, hero.maxHealth);
        UpdateDefHealth();
        // Full health ends the healing but not the rest, which lasts until SetMeleeToIdle is
        // called again.
        if (hero.def_health >= hero.maxHealth) break;
    }
}

// Poisoning a poisoned hero sets the ticks back to the full count and does not start a second
// routine.
void Player::PoisonPlayer() {
    poisonTime = poisonTicks;
    Show(poisonAnim, true);
    if (!poisonCo.IsRunning()) poisonCo = StartRoutine(PoisonCo());
}

// Each tick takes 5 % of the maximum health, cut to whole points: 4 of 90. The wait comes first,
// so the first loss falls three seconds after the poisoning.
Routine Player::PoisonCo() {
    while (poisonTime > 0) {
        co_await Wait::Seconds(3.f);
        if (defMap && defMap->paused) co_await Wait::While([this] { return defMap && defMap->paused; });
        --poisonTime;
        Actor& hero = *currDefActor;
        // A hero already down is not hurt further; its poison ends.
        if (hero.def_health <= 0) break;
        if (hero.TakeDefDamage(static_cast<int>(static_cast<float>(hero.maxHealth) * 0.05f))) {
            // Poison that empties the health faints the hero as a hit would.
            TakeDefDamage(0, -1);
            break;
        }
        UpdateDefHealth();
    }
    poisonTime = 0;
    Show(poisonAnim, false);
    poisonCo = RoutineHandle();
}

// Picks one of four fixed angles by the longer axis. From (0, 0) to (5, 2) the way is mostly
// sideways and to the right, giving 225; to (1, -3) it is mostly down, giving 130. Equal distances
// count as vertical.
int Player::GetRotationDirection(Vec3 from, Vec3 to) {
    if (std::abs(from.x - to.x) > std::abs(from.y - to.y)) return from.x > to.x ? 45 : 225;
    return from.y > to.y ? 130 : 315;
}
