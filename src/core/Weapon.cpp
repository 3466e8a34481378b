#include "core/Weapon.h"

#include <algorithm>
#include <cmath>

#include "core/RecordMath.h"
#include "platform/Random.h"

std::array<float, 4> Weapon::GetStatsPerLevel(int lvl, int evolve) const {
    const std::array<float, 4>& a = statIncreaseAmounts;
    const float e = static_cast<float>(evolve);
    std::array<float, 4> stats{};
    for (size_t k = 0; k < 3; ++k)
        stats[k] = a[k] * (static_cast<float>(lvl) + 1.f) + 2.f * (e * 0.5f * 10.f * a[k]);
    stats[3] = a[3] * e;
    return stats;
}

void Weapon::SetLevelStats() {
    const std::array<float, 4> stats = GetStatsPerLevel(level, evolveLevel);
    damage = TruncToInt(std::nearbyint(stats[0]));
    phyDefence = TruncToInt(std::nearbyint(stats[1]));
    magDefence = TruncToInt(std::nearbyint(stats[2]));
    attSpeed = stats[3];
}

int Weapon::FortifyChance() const {
    // The first sword's first fortify always works, so a new player sees the forge succeed.
    if (name == "Sword" && level == 1 && evolveLevel == 0) return 100;
    // Evaluated wide: a level read from a damaged save can be anything.
    return std::max(ClampToInt(100.0 - 5.0 * level - 10.0 * evolveLevel), 5);
}

bool Weapon::FortifyWeapon() {
    // The shared generator is drawn as it stands: reseeding it from the clock would repeat every roll made
    // within the same millisecond.
    const int r = Random::Shared().Range(0, 100);
    if (r >= FortifyChance()) return false;
    if (level > 9 && evolveLevel < 3) {
        level = 1;
        evolveLevel += 1;
    } else {
        level = SaturatingAdd(level, 1);
    }
    SetLevelStats();
    return true;
}

std::array<int, 4> Weapon::GetNextLevelMaterials() const {
    const double stage = evolveLevel;
    const double half = std::ceil(level / 2.0);  // an odd level asks for the larger half
    const int first = ClampToInt((isMagical ? half : level) + 2.0 * stage);
    const int second = ClampToInt((isMagical ? level : half) + 2.0 * stage);
    const int gold = ClampToInt(2.0 * level + (evolveLevel > 0 ? 30.0 * stage : 15.0));
    return {first, second, level, gold};
}

const Picture& Weapon::GetWeaponImage() const {
    static const Picture none;
    if (evolveLevel < 0 || static_cast<size_t>(evolveLevel) >= weapImages.size()) return none;
    return weapImages[static_cast<size_t>(evolveLevel)];
}

std::array<std::string, 4> Weapon::GetWeaponTextInfo() const {
    return {std::to_string(damage), std::to_string(phyDefence), std::to_string(magDefence), FloatText(attSpeed)};
}
