#include <algorithm>
#include <cmath>

#include "core/Ability.h"
#include "core/Actor.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "core/Weapon.h"
#include "platform/Random.h"

namespace {

// value - taken, never below 0, without overflow for any two ints.
int LowerToZero(int value, int taken) {
    return static_cast<int>(std::max<long long>(static_cast<long long>(value) - taken, 0));
}

}  // namespace

void Actor::DecreaseMagic(int value) { magic = LowerToZero(magic, value); }

bool Actor::TakeDamage(int value) {
    health = LowerToZero(health, value);
    return health == 0;
}

bool Actor::TakeDefDamage(int value) {
    def_health = LowerToZero(def_health, value);
    return def_health == 0;
}

int Actor::GetAttackDamage() const {
    // The shared generator is drawn as it stands: reseeding it from the clock before each roll would repeat
    // every roll made within the same millisecond.
    Random& random = Random::Shared();
    const int r = random.Range(0, 200);
    if (!(accuracy.x + 100.f > static_cast<float>(r))) return -1;
    const Vec2& range = physOrMag ? attackRange : magAttackRange;
    int lowest = TruncToInt(range.x);
    int highest = TruncToInt(range.y);
    // An ability can raise the lowest damage above the highest; the draw then runs between the two the other way.
    if (lowest > highest) std::swap(lowest, highest);
    return random.Range(lowest, highest) + (weapon ? weapon->damage : 0);
}

int Actor::GetDistractedAttack() const { return TruncToInt(physOrMag ? attackRange.x : magAttackRange.x); }

int Actor::GetDefenseAmount(bool phyOrMagAttack) const {
    if (phyOrMagAttack) return (weapon ? weapon->phyDefence : 0) + TruncToInt(phyDefence.x);
    return (weapon ? weapon->magDefence : 0) + TruncToInt(magDefence.x);
}

int Actor::GetDamageThrough(float v, float d) {
    // With no defence and attack to share, the whole attack gets through (and nothing is divided by zero).
    if (!(d + v > 0.f)) return TruncToInt(v);
    return CeilToInt(v / (d + v) * v);
}

int Actor::GetDefAmount(bool phyOrMag, int attValue) const {
    const float d = phyOrMag ? phyDefence.x : magDefence.x;
    const int through = GetDamageThrough(static_cast<float>(attValue), d);
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(attValue) - through, INT32_MIN, INT32_MAX));
}

void Actor::AddRecurringAbility(std::shared_ptr<Ability> ability) { recurAbilities.push_back(std::move(ability)); }

void Actor::ReduceAbilityCoolDowns() {
    for (const auto& ability : abilities) {
        if (ability && ability->CoolDown.x != ability->CoolDown.y) ability->CoolDown.x += 1.f;
    }
}

void Actor::ResetAbilityCoolDown() {
    for (const auto& ability : abilities) {
        if (ability) ability->ResetCoolDown();
    }
}

int& Actor::ModeHealth() { return SaveLoad::currGameMode == GameMode::Defence ? def_health : health; }

void Actor::AlterStat(int stat, float amt, int /*MinOrMax*/) {
    switch (stat) {
        case 0: {
            int& changed = ModeHealth();
            changed = static_cast<int>(std::clamp<long long>(static_cast<long long>(changed) + TruncToInt(amt), 0,
                                                             std::max(maxHealth, 0)));
            break;
        }
        case 1:
            magic = static_cast<int>(
                std::clamp<long long>(static_cast<long long>(magic) + TruncToInt(amt), 0, std::max(maxMagic, 0)));
            break;
        case 2: agility.x += amt; break;
        case 3: luck += amt; break;
        case 4: attackRange.x += amt; break;
        case 5: phyDefence.x += amt; break;
        case 6: magAttackRange.x += amt; break;
        case 7: magDefence.x += amt; break;
        case 10: accuracy.x += amt; break;
        default: break;  // 8, 9 and unknown codes change nothing
    }
}

bool Actor::ReduceRecurAbilityTurns() {
    for (auto entry = recurAbilities.begin(); entry != recurAbilities.end();) {
        if (!*entry) {
            entry = recurAbilities.erase(entry);
            continue;
        }
        Ability& effect = **entry;
        effect.turns -= 1;
        if (effect.everyTurnOrOnce) AlterStat(effect.attribute, effect.recurAmount);
        if (effect.turns <= 0) {
            if (!effect.everyTurnOrOnce) AlterStat(effect.attribute, -effect.recurAmount);
            entry = recurAbilities.erase(entry);
        } else {
            ++entry;
        }
    }
    return ModeHealth() <= 0;
}
