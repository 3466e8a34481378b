#include "defence/SkillCircle.h"

#include "core/Ability.h"
#include "core/Helpers.h"
#include "defence/DefenceTile.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

SkillCircle::SkillCircle() = default;
SkillCircle::SkillCircle(const SkillCircle& other) = default;
SkillCircle::~SkillCircle() = default;

void SkillCircle::InitSkillCircle(std::shared_ptr<Ability> abi, DefenceTile* tile) {
    currAbility = std::move(abi);
    skillType = currAbility->def_SkillType;
    targetHeroOrEnemy = currAbility->aTeamOrEnemy;
    currTile = tile;
    SetUpSkillBoxType();
}

void SkillCircle::SetUpSkillBoxType() {
    if (skillType < 0 || skillType > 4 || !mainSprite || skillTypeImages.size() < 2) return;
    SpriteRenderer& look = *mainSprite;
    float scale = 1.f;
    look.sprite = skillTypeImages[skillType == 0 ? 1 : 0];
    look.color = redAlpha;
    if (skillType == 0) scale = 1.2f;
    // An area at the finger covers the skill's own size, in world pixels.
    if (skillType == 2 && currAbility->def_SkillSize > 0) scale = static_cast<float>(currAbility->def_SkillSize) / 16.f;
    if (Helpers::GetDeviceType() == 1) scale *= 0.5f;
    object().SetLocalScale({scale, scale, 1.f});
}
