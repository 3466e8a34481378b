#pragma once
#include "core/RecordAssets.h"

// A tower-defence enemy's special skill: shoot back, summon, untargetable, untargetable by ranged heroes, poison.
class A_Defense {
public:
    ObjectTemplate skillPrefab;  // the projectile of kind 0, the summoned enemy of kind 1
    Picture skillImage;
    int skillType = -1;  // -1 none, 0 shoot, 1 summon, 2 untargetable, 3 untargetable by ranged heroes, 4 poison
    int skillDelay = 0;  // tiles walked between casts
    bool isActiveSkill = false;
    LangTexts skillInfo;

    // The skill's description in the current language.
    const std::string& GetSkillInfo() const { return CurrentText(skillInfo); }
};
