#pragma once
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

class Ability;
class DefenceTile;
class SpriteRenderer;

// The look of the skill box while a skill is aimed: an arrow for a shot, a tinted area for the rest.
class SkillCircle : public Component {
public:
    // Defined where the tile's type is complete.
    SkillCircle();
    SkillCircle(const SkillCircle& other);
    ~SkillCircle() override;

    std::shared_ptr<Ability> currAbility;
    int skillType = 0;
    bool targetHeroOrEnemy = false;  // true: the skill works on the heroes
    Ref<SpriteRenderer> mainSprite;
    std::vector<Sprite> skillTypeImages;  // 0 an area, 1 a shot's arrow
    Ref<DefenceTile> currTile;
    Color redAlpha{1.f, 0.f, 0.f, 0.55f};

    void InitSkillCircle(std::shared_ptr<Ability> abi, DefenceTile* tile);
    void SetUpSkillBoxType();
};
