#pragma once
#include <string>

// One line of a conversation: who speaks and what.
struct Dialogue {
    std::string charName;
    std::string sentence;

    Dialogue(std::string charName, std::string sentence)
        : charName(std::move(charName)), sentence(std::move(sentence)) {}
};
