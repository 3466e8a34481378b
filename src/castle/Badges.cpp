/*
 * Tracks one badge's progress. badgeLevel indexes the goal and reward lists, so it names the next
 * level to claim, and a level equal to the number of goals means complete.
 */
#include "castle/Badges.h"

#include <algorithm>

#include "core/RecordMath.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

bool Badges::AddToBadgeGoal(int amt) {
    badgeCurrAmount = SaturatingAdd(badgeCurrAmount, amt);
    return IsReadyToLevel();
}

// Takes a total, not an increment, and never lowers the progress.
void Badges::RaiseTo(int value) { badgeCurrAmount = std::max(badgeCurrAmount, value); }

bool Badges::IsComplete() const { return badgeLevel >= static_cast<int>(goalAmounts.size()); }

bool Badges::IsReadyToLevel() const { return !IsComplete() && badgeCurrAmount >= GetCurrLevelGoal(); }

int Badges::GetCurrLevelGoal() const {
    // With goals {10, 50}, level 1 needs 50; a complete badge gives 0.
    return IsComplete() || badgeLevel < 0 ? 0 : goalAmounts[static_cast<size_t>(badgeLevel)];
}

int Badges::GetCurrRewardAmount() const {
    if (IsComplete() || badgeLevel < 0 || badgeLevel >= static_cast<int>(rewardAmounts.size())) return 0;
    return rewardAmounts[static_cast<size_t>(badgeLevel)];
}

std::string Badges::GetGoalXandY() const {
    return std::to_string(badgeCurrAmount) + " / " + std::to_string(GetCurrLevelGoal());
}

void Badges::SetLoadedProgress(int level, int amount) {
    // Keeps a loaded level inside the goal list, its size included; the amount is taken as given.
    badgeLevel = std::clamp(level, 0, static_cast<int>(goalAmounts.size()));
    badgeCurrAmount = amount;
}

void Badges::SetBadgeInfo() {
    if (badgeText) badgeText->text = std::to_string(badgeLevel);
    if (upImage) upImage->SetShown(IsReadyToLevel());
}
