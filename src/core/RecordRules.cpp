#include "core/RecordRules.h"

#include "core/SaveLoad.h"
#include "core/Weapon.h"
#include "platform/Log.h"

namespace RecordRules {

void AddItem(Item& item, int qty, SaveLoad& sl) {
    item.itemQuantity += qty;
    if (const Quest* quest = sl.GetCurrentQuest()) {
        const bool countsItem = quest->questType == Quest::QuestType::Item && quest->itemId == item.itemID;
        const bool countsToken = quest->questType == Quest::QuestType::Token && quest->itemId == item.itemSpecialID &&
                                 item.type == Item::token;
        if (countsItem || countsToken) sl.SetCurrentQuestGoal(item.itemQuantity);
    }
    if (item.isCraftable && item.itemQuantity >= 1) {
        if (item.toolDurability.x < 1.f) item.toolDurability.x = item.toolDurability.y;
    } else if (item.itemQuantity < 0) {
        Log("Less than zero... " + std::to_string(item.itemQuantity) + " " + item.itemName[0]);
    }
}

std::vector<Dialogue> GetQuestDialogues(const Quest& quest) {
    std::vector<Dialogue> lines;
    for (size_t i = 0; i < quest.qSprite.size(); ++i)
        lines.emplace_back(quest.qSprite[i], i < quest.qName.size() ? quest.qName[i] : std::string{},
                           i < quest.qSentence.size() ? quest.qSentence[i] : std::string{});
    return lines;
}

void LoadQuestFirstTime(Quest& quest) {
    if (quest.resetOnFirstLoad) quest.goal.x = 0.f;
}

int GetPower(const Actor& actor) {
    const float highest = actor.physOrMag ? actor.attackRange.y : actor.magAttackRange.y;
    const Weapon* weapon = actor.weapon.get();
    const float weaponDamage = weapon ? static_cast<float>(weapon->damage) : 0.f;
    const float weaponSpeed = weapon ? weapon->attSpeed : 0.f;
    const float weaponDefences = weapon ? static_cast<float>(weapon->phyDefence + weapon->magDefence) : 0.f;
    auto term = [](float value) { return static_cast<int>(value); };
    return term(1.5f * static_cast<float>(actor.maxHealth)) + term(1.5f * static_cast<float>(actor.maxMagic)) +
           term(3.f * (highest + weaponDamage)) + term(2.f * actor.phyDefence.y) + term(2.f * actor.magDefence.y) +
           term(5.f * actor.agility.y) + term(5.f * weaponSpeed) + term(2.f * (actor.accuracy.y - 80.f)) +
           term(3.f * actor.luck) + term(2.f * weaponDefences);
}

}  // namespace RecordRules
