#pragma once
#include <string>
#include <utility>
#include <vector>

#include "FieldValue.h"

// The upper bounds a letter's attachment is checked against: the sizes of the game's own lists.
struct LetterLimits {
    int items = 0;
    int heroes = 0;
    int quests = 0;
    int decorationTypes = 0;
    int storyMaps = 0;
    int buildings = 0;
    int maxAmount = 0;
};

// What a new account starts with: the fourteen records with the values of a new game, and the letter limits.
struct AccountTemplate {
    std::vector<std::pair<std::string, Fields>> records;
    LetterLimits letterLimits;

    // Reads and checks the template file; throws std::runtime_error naming what is wrong.
    static AccountTemplate Load(const std::string& path);
};

// The fourteen pointer names of a player's records, in the account's order.
const std::vector<std::string>& RecordNames();
// The record whose objects make the class "UserData".
inline const char* userDataRecord = "user_userData";
