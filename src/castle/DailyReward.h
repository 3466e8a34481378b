#pragma once
#include <vector>

// What a daily quest or a daily chest pays, as authored; a quest also has its goal.
struct DailyReward {
    int goal = 0;
    int gold = 0;
    int gems = 0;
    // Item ids and their amounts, by position.
    std::vector<int> items;
    std::vector<int> itemAmounts;
};
