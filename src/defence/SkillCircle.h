#pragma once
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

class Ability;
class CircleCollider2D;
class DefenceTile;
class SceneObject;
class SkillCollide;
class SpriteRenderer;

// The look of the skill box while a skill is aimed: a long arrow from the hero with a mark at the finger for a
// shot, a shape in front of the hero, or a tinted circle over an area or the whole map. What the aim would meet
// is marked (SkillCollide on the circle and on the shape).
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
    Ref<CircleCollider2D> circleArea;  // the box's own area, on for areas at the finger and the whole map
    Ref<SkillCollide> circleCollide;   // marks what the box's own area touches
    Ref<SceneObject> shootSprite;      // a shot's mark at the finger
    Ref<SceneObject> shapeSprite;      // the area in front of the hero, with its own SkillCollide
    std::vector<Sprite> skillTypeImages;  // 0 an area, 1 a shot's arrow
    Ref<DefenceTile> currTile;
    Color redAlpha{1.f, 0.f, 0.f, 0.55f};

    void InitSkillCircle(std::shared_ptr<Ability> abi, DefenceTile* tile);
    void SetUpSkillBoxType();
    // The aim is put away: every mark is taken off.
    void ReleaseMarks();
    // The bodies marked now, by the circle and the shape.
    std::vector<SceneObject*> Marked() const;
};
