#include "castle/Badges.h"

#include "core/RecordMath.h"

bool Badges::AddToBadgeGoal(int amt) {
    badgeCurrAmount = SaturatingAdd(badgeCurrAmount, amt);
    const bool hasNextLevel = badgeLevel >= 0 && badgeLevel < static_cast<int>(levelGoals.size());
    return hasNextLevel && badgeCurrAmount >= levelGoals[static_cast<size_t>(badgeLevel)];
}
