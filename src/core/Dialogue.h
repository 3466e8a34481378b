#pragma once
#include <string>

#include "core/RecordAssets.h"

// One line of a conversation: who speaks, with which face, and what.
class Dialogue {
public:
    Picture face;  // may be empty
    std::string charName;
    std::string sentence;

    Dialogue(Picture face, std::string charName, std::string sentence)
        : face(std::move(face)), charName(std::move(charName)), sentence(std::move(sentence)) {}
};
