/*
 * Fills the information panel from one actor, in one of two ways. With a defence enemy, that
 * enemy's own record supplies the figure, speed, coins and skill. Otherwise the actor's agility,
 * experience and first ability fill the same places, and the icon beside the shared line changes
 * with them.
 */
#include "castle/MonsterView.h"

#include <string>

#include "core/A_Defense.h"
#include "core/Ability.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/RecordMath.h"
#include "defence/DefenceEnemy.h"
#include "platform/SceneObject.h"

void MonsterView::ShowMonsterView(std::shared_ptr<Actor> actor, bool defActor) {
    monActor = std::move(actor);
    isDefActor = defActor;
    object().SetAsLastSibling();  // over the book or the defence level that asked for it
    object().SetShown(true);
    // Without an actor the panel still opens, with whatever it held before.
    if (!monActor) return;
    const Actor& m = *monActor;
    // A defence enemy is known by its own record; a record with no enemy shows as a normal monster.
    const std::shared_ptr<const DefenceEnemy> enemy = defActor ? m.defEnemy.lock() : nullptr;
    if (monImage) monImage->sprite = SpriteOf(m.GetHeroImage());
    // Without an item the old sprite stays in the image, so hiding it is what keeps a former drop
    // out of sight.
    if (itemDrop) {
        itemDrop->object().SetShown(m.item != nullptr);
        if (m.item) itemDrop->sprite = SpriteOf(m.item->itemImage);
    }
    if (monDefImage) {
        monDefImage->object().SetShown(enemy != nullptr);
        if (enemy) monDefImage->sprite = enemy->FigureSprite();
    }
    SetText(monStats[0], std::to_string(m.maxHealth));
    // physOrMag picks the value here and the icon on the next line; both have to follow the same
    // flag.
    SetText(monStats[1], GeneralText((m.physOrMag ? m.attackRange : m.magAttackRange).y));
    if (attackIcon) attackIcon->sprite = attSprites[m.physOrMag ? 0 : 1];
    SetText(monStats[2], GeneralText(m.phyDefence.y));
    SetText(monStats[3], GeneralText(m.magDefence.y));
    SetText(monStats[4], GeneralText(enemy ? enemy->moveSpeed : m.agility.y));
    SetText(monStats[5], std::to_string(enemy ? enemy->defCoinReward : m.exp));
    if (otherIcon) otherIcon->sprite = otherSprites[enemy ? 1 : 0];
    // At most one of the two arguments is set, so the order in which ShowSkill tests them does not
    // matter here.
    ShowSkill(enemy ? nullptr : (!m.abilities.empty() ? m.abilities.front().get() : nullptr),
              enemy ? enemy->defSkill.get() : nullptr);
}

void MonsterView::ShowSkill(const Ability* ability, const A_Defense* defSkill) {
    if (!skillText) return;
    skillText->object().SetShown(ability || defSkill);
    if (ability) {
        skillText->text = ability->GetAbiInfo();
        if (skillImage) skillImage->sprite = SpriteOf(ability->GetMainSprite());
    } else if (defSkill) {
        skillText->text = defSkill->GetSkillInfo();
        if (skillImage) skillImage->sprite = SpriteOf(defSkill->skillImage);
    }
}
