#include "castle/MonsterView.h"

#include <string>

#include "core/Ability.h"
#include "core/Item.h"
#include "core/RecordMath.h"
#include "platform/SceneObject.h"

namespace {
void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void MonsterView::ShowMonsterView(std::shared_ptr<Actor> actor, bool defActor) {
    monActor = std::move(actor);
    isDefActor = defActor;
    object().SetShown(true);
    if (!monActor) return;
    const Actor& m = *monActor;
    if (monImage) monImage->sprite = SpriteOf(m.GetHeroImage());
    if (itemDrop) {
        itemDrop->object().SetShown(m.item != nullptr);
        if (m.item) itemDrop->sprite = SpriteOf(m.item->itemImage);
    }
    // The defence enemy's own picture, speed and coins come with the defence mode's records.
    if (monDefImage) monDefImage->object().SetShown(false);
    SetText(monStats[0], std::to_string(m.maxHealth));
    SetText(monStats[1], GeneralText((m.physOrMag ? m.attackRange : m.magAttackRange).y));
    if (attackIcon) attackIcon->sprite = attSprites[m.physOrMag ? 0 : 1];
    SetText(monStats[2], GeneralText(m.phyDefence.y));
    SetText(monStats[3], GeneralText(m.magDefence.y));
    SetText(monStats[4], GeneralText(m.agility.y));
    SetText(monStats[5], std::to_string(m.exp));
    if (otherIcon) otherIcon->sprite = otherSprites[0];
    const Ability* skill = !m.abilities.empty() ? m.abilities.front().get() : nullptr;
    if (!skillText) return;
    skillText->object().SetShown(skill != nullptr);
    if (!skill) return;
    skillText->text = skill->GetAbiInfo();
    if (skillImage) skillImage->sprite = SpriteOf(skill->GetMainSprite());
}
