/*
 * Resolves one basic attack from roll to health loss. Action finds the window's abilities, rolls
 * raw damage and a critical, and then sends the hit either to the guarding knight or to the chosen
 * target. It returns nothing: the outcome stays in fields such as dmg, didMiss and guardedAttack,
 * which hold until the next call.
 */
#include "battle/AttackBattleAction.h"

#include <algorithm>

#include "battle/BattleAbilities.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "platform/Random.h"

namespace {

constexpr int knightHero = 0, reducingHero = 2;
constexpr long long leastHit = 1, mostHit = 9999;

int ClampHit(long long value) { return static_cast<int>(std::clamp(value, leastHit, mostHit)); }

// The game state, when the scene has one.
SaveLoad* GameState() {
    Helpers* helper = Helpers::staticHelper.get();
    return helper ? helper->sl.get() : nullptr;
}

// A hero record of the game state, whether or not it fights in this battle.
Actor* HeroRecord(int id) {
    SaveLoad* sl = GameState();
    if (!sl || id >= static_cast<int>(sl->heroActors.size())) return nullptr;
    return sl->heroActors[static_cast<size_t>(id)].get();
}

// The truncated amount of a hero's ability, 0 when it has none.
int AbilityAmount(const Actor& hero, size_t ability) {
    if (ability >= hero.abilities.size() || !hero.abilities[ability]) return 0;
    return TruncToInt(hero.abilities[ability]->GetAmountOrPerc());
}

float Defence(const Actor& target, bool physical) { return physical ? target.phyDefence.x : target.magDefence.x; }

// Takes a hit from the health of the game mode: the defence health during a tower-defence match.
void TakeHit(Actor& target, int damage) {
    if (SaveLoad::currGameMode == GameMode::Defence) target.TakeDefDamage(damage);
    else target.TakeDamage(damage);
}

}  // namespace

// Even a raw damage of 0 counts as a hit and costs 1 health, since a miss is a negative raw value
// and never gets here from Action.
int AttackBattleAction::HitDamage(int raw, float defence) {
    return ClampHit(Actor::GetDamageThrough(static_cast<float>(raw), defence));
}

int AttackBattleAction::GuardDamage(int raw, float knightDefence, int guardAmount) {
    // The guard amount is a percentage of the raw damage added back after the defence. With raw
    // 100, 80 through the defence and guard 50, the knight takes 80 - 100 + 50 = 30; with guard 10
    // the sum is -10 and is lifted to 1.
    const long long through = Actor::GetDamageThrough(static_cast<float>(raw), knightDefence);
    return ClampHit(through - raw + static_cast<long long>(raw) * guardAmount / 100);
}

int AttackBattleAction::RawDamage(const Actor& attacker, const Actor& target) const {
    if (target.isHero && ba && ba->IsUniqueActive(BattleAbilities::reductionUnique)) {
        const Actor* reducer = HeroRecord(reducingHero);
        // The subtraction may go below 0, which Action then treats as a miss.
        return attacker.GetDistractedAttack() - (reducer ? AbilityAmount(*reducer, 1) : 0);
    }
    return attacker.GetAttackDamage();
}

void AttackBattleAction::Action(Actor& attacker, Actor& target2, SceneObject& window) {
    if (abilitiesWindow.get() != &window) {
        ba = window.GetComponentInChildren<BattleAbilities>(true);
        abilitiesWindow = &window;
    }
    guardedAttack = false;
    int raw = RawDamage(attacker, target2);
    // The critical roll draws from the same generator as the hit roll, in turn.
    isCritical = Random::Shared().Range(0.f, 15.f) < attacker.luck;
    if (isCritical) raw = ClampToInt(static_cast<double>(raw) * 1.25);
    const float perc = attPerc;
    // The multiplier serves one attack. It is reset before the miss check, so a miss uses it up
    // too.
    attPerc = 1.f;
    if (raw < 0) {
        didMiss = true;
        dmg = 0;
        return;
    }
    didMiss = false;
    Actor* knight = target2.isHero && ba && ba->IsUniqueActive(BattleAbilities::guardUnique) ? HeroRecord(knightHero)
                                                                                              : nullptr;
    if (knight) {
        dmg = GuardDamage(raw, Defence(*knight, attacker.physOrMag), AbilityAmount(*knight, 0));
        if (SaveLoad* sl = GameState()) sl->BadgeAddToGoal(14, dmg);
        TakeHit(*knight, dmg);
        guardedAttack = true;
        knightBID = knight->battleIndex;
        return;
    }
    dmg = HitDamage(raw, Defence(target2, attacker.physOrMag));
    // Scaling follows the defence and needs a second clamp: 80 at 0.5 becomes 40, while 1 at 0.5
    // truncates to 0 and is lifted back to 1.
    if (!target2.isHero && perc != 1.f) dmg = ClampHit(TruncToInt(perc * static_cast<float>(dmg)));
    TakeHit(target2, dmg);
}
