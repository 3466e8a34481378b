/*
 * Dresses the aiming box for the skill in hand and reports what the aim touches. InitSkillCircle
 * stores the skill, gives both SkillCollide parts the side to look for, and ends in
 * SetUpSkillBoxType, which picks picture, tint, scale and the visible parts. The marks themselves
 * live in those two parts; ReleaseMarks and Marked only pass through to them.
 */
#include "defence/SkillCircle.h"

#include "core/Ability.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "defence/DefenceTile.h"
#include "defence/SkillCollide.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {
SkillCollide* CollideOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<SkillCollide>() : nullptr;
}
}  // namespace

SkillCircle::SkillCircle() = default;
SkillCircle::SkillCircle(const SkillCircle& other) = default;
SkillCircle::~SkillCircle() = default;

void SkillCircle::InitSkillCircle(std::shared_ptr<Ability> abi, DefenceTile* tile) {
    currAbility = std::move(abi);
    // The ability is read without a test, so abi must not be null.
    skillType = currAbility->def_SkillType;
    targetHeroOrEnemy = currAbility->aTeamOrEnemy;
    if (SkillCollide* shape = CollideOf(shapeSprite)) shape->doesTargetPlayer = targetHeroOrEnemy;
    if (circleCollide) circleCollide->doesTargetPlayer = targetHeroOrEnemy;
    currTile = tile;
    SetUpSkillBoxType();
}

void SkillCircle::SetUpSkillBoxType() {
    // Both pictures, 0 and 1, must be there before either is chosen; otherwise the box keeps its
    // earlier look and its marks.
    if (skillType < 0 || skillType > 4 || !mainSprite || skillTypeImages.size() < 2) return;
    // A new kind of aim starts with nothing marked.
    ReleaseMarks();
    SpriteRenderer& look = *mainSprite;
    float scale = 1.f;
    look.sprite = skillTypeImages[skillType == 0 ? 1 : 0];
    // For kind 1 the box's own picture turns clear, leaving shapeSprite to show the area.
    look.color = skillType == 1 ? Color::Clear() : redAlpha;
    if (skillType == 0) scale = 1.2f;
    // An area at the finger covers the skill's own size, in world pixels.
    if (skillType == 2 && currAbility->def_SkillSize > 0) scale = static_cast<float>(currAbility->def_SkillSize) / 16.f;
    if (circleArea) circleArea->SetEnabled(skillType >= 2);
    Show(shootSprite, skillType == 0);
    Show(shapeSprite, skillType == 1);
    if (SceneObject* shape = shapeSprite.get()) shape->SetLocalScale({2.f, 2.f, 1.f});
    // Halving comes last and so applies to each kind: a kind 2 skill of size 32 has scale 2, or 1
    // on device type 1.
    if (Helpers::GetDeviceType() == 1) scale *= 0.5f;
    object().SetLocalScale({scale, scale, 1.f});
}

void SkillCircle::ReleaseMarks() {
    if (circleCollide) circleCollide->Release();
    if (SkillCollide* shape = CollideOf(shapeSprite)) shape->Release();
}

// The two lists are simply joined, so a body touched by both areas appears twice.
std::vector<SceneObject*> SkillCircle::Marked() const {
    std::vector<SceneObject*> all = circleCollide ? circleCollide->Marked() : std::vector<SceneObject*>{};
    if (const SkillCollide* shape = CollideOf(shapeSprite))
        for (SceneObject* body : shape->Marked()) all.push_back(body);
    return all;
}
