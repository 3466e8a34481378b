#pragma once
#include <vector>

#include "platform/Component.h"

// One badge of the throne room: a running amount that reaches level goals.
class Badges : public Component {
public:
    int badgeLevel = 0;
    // The running amount counted towards the next level.
    int badgeCurrAmount = 0;
    // The amount each level needs, by level.
    std::vector<int> levelGoals;

    // Counts an amount; true when a further level exists and its goal is now reached.
    bool AddToBadgeGoal(int amt);
};
