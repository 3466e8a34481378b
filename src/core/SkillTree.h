#pragma once
#include <vector>

#include "platform/Vec.h"

// A hero's skill tree: 25 nodes of (x points taken, y maximum, z stat code). Only the points change in play.
class SkillTree {
public:
    static constexpr int nodeCount = 25;

    std::vector<Vec3> nodePoints;
};
