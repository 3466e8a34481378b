#pragma once

// One level of a defence kingdom.
class Def_Levels {
public:
    // Stars earned on the level (0 to 3).
    int stars = 0;
};
