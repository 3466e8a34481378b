/*
 * Runs each fighter of the auto-battle on its own clock: it waits, hops forward, strikes and
 * slides home, with no turns between fighters. StartBattleUpdateInfo must come before StartBattle,
 * as the attack uses the actor and start position it sets. Targets are indexes into the battle
 * window's lists, and a fighter that finds no living opponent ends the battle.
 */
#include "battle/ArenaUnit.h"

#include <cmath>

#include "battle/CampBattleWindow.h"
#include "battle/Enemy.h"
#include "battle/Hero.h"
#include "core/Helpers.h"
#include "core/RecordMath.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace {
// The hop towards the other side: twelve steps of 0.7 units, 0.01 s apart.
constexpr float hopStep = 0.7f;
constexpr float hopLength = 2.4f;
constexpr float hopCounterStep = 0.2f;
constexpr float slideHomeSeconds = 0.7f;
}  // namespace

void ArenaUnit::StartBattleUpdateInfo(const std::shared_ptr<Actor>& actor) {
    // The fight uses a clone, so damage and the dead flag are not written to the actor passed in.
    currActor = actor->Clone();
    startPos = Mover().position();
    ShowFighter(*currActor);
    currActor->ResetHealth();
    UpdateHealth();
}

void ArenaUnit::StartBattle() {
    FindTarget();
    // FindTarget ends the battle when the other side is empty, and then no attack may start.
    if (!cbw->battleOver) StartRoutine(NormalAttack());
}

void ArenaUnit::FindTarget() {
    const std::vector<int> alive = IsHero() ? cbw->GetAliveEnemies() : cbw->GetAliveHeroes();
    if (alive.empty()) {
        StopAttackingGameOver();
        cbw->EndBattle(IsHero());
        return;
    }
    // The draw picks a place in the list of living fighters, not a fighter: with {0, 2} alive, a
    // draw of 1 gives target 2.
    currentTarget = alive[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(alive.size())))];
}

Routine ArenaUnit::NormalAttack() {
    while (object().shownSelf()) {
        co_await Wait::Seconds(currActor->agility.x);
        co_await MoveToAttack();
    }
}

Routine ArenaUnit::MoveToAttack() {
    const float direction = IsHero() ? 1.f : -1.f;
    for (float t = 0.f; t < hopLength; t += hopCounterStep) {
        object().Translate({0.f, hopStep * direction, 0.f});
        co_await Wait::Seconds(0.01f);
    }
    AttackTarget();
    if (cbw->battleOver) co_return;  // this blow ended the fight: every unit has stopped where it stood
    co_await Helpers::MoveObjectCo(&Mover(), startPos, slideHomeSeconds, nullptr);
}

void ArenaUnit::AttackTarget() {
    if (cbw->battleOver) return;
    ArenaUnit* target = Opponent(currentTarget);
    if (target && !target->IsDead()) {
        const Vec2 range = currActor->attackRange;
        // One of the two ends, with equal chance: a range of {3, 8} deals 3 or 8, nothing between.
        const int damage = TruncToInt(Random::Shared().Range(0, 2) == 1 ? range.y : range.x);
        // A surviving target is kept for the next blow; a fallen or missing one leads to a new
        // choice.
        if (!target->TakeDamage(damage)) return;
    }
    FindTarget();
}

bool ArenaUnit::TakeDamage(int damage) {
    const bool fell = currActor->TakeDamage(damage);
    UpdateHealth();
    if (!fell) return false;
    currActor->dead = true;
    StopAttackingGameOver();
    return true;
}

void ArenaUnit::StopAttackingGameOver() {
    StopAllRoutines();
    // A routine stopped in mid-hop would leave the figure away from its place.
    Mover().SetPosition(startPos);
}

// Half health is yellow, 0.3 orange and 0.2 red; exactly 0.6 is already yellow.
Color ArenaUnit::HealthColor(float fraction) {
    if (fraction > 0.6f) return {0.f, 1.f, 0.f, 1.f};
    if (fraction <= 0.2f) return {1.f, 0.f, 0.f, 1.f};
    if (fraction >= 0.4f) return {1.f, 0.92156863f, 0.015686275f, 1.f};
    return {1.f, 0.55f, 0.f, 1.f};
}

void ArenaUnit::UpdateHealth() {
    // A fighter without a maximum has nothing to show.
    const int maxHealth = currActor->maxHealth;
    // Counted in whole percents: 50 of 120 gives 5000 / 120 = 41, so 0.41.
    const float fraction =
        maxHealth <= 0 ? 0.f : static_cast<float>(currActor->health * 100 / maxHealth) / 100.f;
    healthBar->SetLocalScale(IsHero() ? Vec3{1.f, fraction, 1.f} : Vec3{fraction, 1.f, 1.f});
    if (auto* bar = healthBar->GetComponent<Image>()) bar->color = HealthColor(fraction);
}

ArenaUnit* ArenaUnit::Opponent(int index) const {
    if (index < 0) return nullptr;
    const auto at = static_cast<size_t>(index);
    if (IsHero()) return at < cbw->enemyObjs.size() ? cbw->enemyObjs[at].get() : nullptr;
    return at < cbw->heroObjs.size() ? cbw->heroObjs[at].get() : nullptr;
}

void Hero::ShowFighter(const Actor& actor) {
    faceImage->sprite = SpriteOf(actor.heroFace);
    if (auto* picture = heroAvatar->GetComponent<Image>()) picture->sprite = SpriteOf(actor.heroImage);
}

void Enemy::ShowFighter(const Actor& actor) { avatar->sprite = SpriteOf(actor.heroImage); }
