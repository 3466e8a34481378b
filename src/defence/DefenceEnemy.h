#pragma once
#include <memory>

#include "core/A_Defense.h"
#include "platform/Component.h"

// An enemy of a defence match, walking (or flying) along the path to the castle.
class DefenceEnemy : public Component {
public:
    // Flies over every tile kind on its own path.
    bool canFly = false;
    // Seconds per step.
    float moveSpeed = 1.f;
    std::shared_ptr<A_Defense> defSkill;
};
