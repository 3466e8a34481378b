#pragma once
#include <memory>

#include "core/A_Defense.h"
#include "core/Actor.h"
#include "platform/Component.h"

// An enemy of a defence match, walking (or flying) along the path to the castle. A wave holds one as the
// template of the copies it releases.
class DefenceEnemy : public Component {
public:
    // The enemy's own record: name, picture, stats; on a template, def_level counts a level's copies.
    std::shared_ptr<Actor> enemyActor;
    // Flies over every tile kind on its own path.
    bool canFly = false;
    // Seconds per step.
    float moveSpeed = 1.f;
    std::shared_ptr<A_Defense> defSkill;
};
