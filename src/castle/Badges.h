#pragma once
#include <string>
#include <vector>

#include "castle/BadgeRecord.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// One badge of the throne room (index = badge id): a running amount that reaches level goals, each claimed for
// gold.
class Badges : public Component, public BadgeRecord {
public:
    // Levels claimed so far; saved.
    int badgeLevel = 0;
    // The running amount; never reset on a claim; saved.
    int badgeCurrAmount = 0;
    // The level shown on the badge in the list, and its ready mark.
    Ref<Text> badgeText;
    Ref<SceneObject> upImage;

    // Counts an amount (held at the int range); true when the badge is now ready to level.
    bool AddToBadgeGoal(int amt);
    // A badge that follows a record rather than a count (the deepest dungeon floor): the running amount
    // becomes the value when it is higher, and never falls.
    void RaiseTo(int value);
    // Every level claimed.
    bool IsComplete() const;
    // Not complete, and the running amount reaches the current level's goal.
    bool IsReadyToLevel() const;
    // The goal and the gold of the current level; 0 for a complete badge.
    int GetCurrLevelGoal() const;
    int GetCurrRewardAmount() const;
    // "amount / goal".
    std::string GetGoalXandY() const;
    std::string GetBadgeName() const { return CurrentText(badgeNames); }
    std::string GetBadgeInfo() const { return CurrentText(badgeTexts); }
    Picture GetBadgeImage() const { return badgeImage; }
    // Holds a loaded level within 0 and the number of goals, so a save from other content never reads past them.
    void SetLoadedProgress(int level, int amount);
    // The list entry: level text, ready mark shown exactly when ready.
    void SetBadgeInfo();
};
