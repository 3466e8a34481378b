/*
 * Fills a skill button from an ability and scales its cooldown fill, which UpdateCoolDownImage can
 * also refresh alone.
 */
#include "battle/SkillButton.h"

#include <algorithm>

#include "core/Ability.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "text/Language.h"

void SkillButton::SetSkillButton(const Ability& ability) {
    if (skillImage) skillImage->sprite = SpriteOf(ability.GetMainSprite());
    if (skillName) skillName->text = ability.GetAbilityName();
    if (manaCost) manaCost->text = CurrentText(Language::magic) + " " + std::to_string(ability.GetManaCost());
    UpdateCoolDownImage(ability);
}

void SkillButton::UpdateCoolDownImage(const Ability& abi) {
    if (!backImage) return;
    SceneObject& fill = backImage->object();
    // Written as a negation so that a NaN counter also hides the fill.
    if (!(abi.CoolDown.x > 0.f)) {
        fill.SetLocalScale({0.f, 0.f, 1.f});
        return;
    }
    // A length of 0 or less has nothing to wait for: the fill shows full.
    const float length = abi.CoolDown.y;
    // A counter of 3 over a length of 4 gives a fill 0.75 high; the clamp below holds a counter
    // above its length at 1.
    const float part = length > 0.f ? abi.CoolDown.x * 100.f / length / 100.f : 1.f;
    fill.SetLocalScale({1.f, std::clamp(part, 0.f, 1.f), 1.f});
}
