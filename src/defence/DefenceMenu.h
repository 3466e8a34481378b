#pragma once
#include "platform/Component.h"

// The defence mode's menu of kingdoms, levels and the team of a match.
class DefenceMenu : public Component {
public:
    // True while the defence tutorial lends hero 1 and its skill.
    bool archressNotUnlocked = false;
    bool archSkillNotUnlocked = false;

    // Marks the game mode as a defence match.
    void StartDefence();
};
