/*
 * Applies item gains and prepares quest text for the game state. AddItem changes the stock first,
 * because the quest progress, the tool refill and the below-zero log all read the new quantity.
 * The quest it may update is looked up through SaveLoad.
 */
#include "core/RecordRules.h"

#include "core/SaveLoad.h"
#include "text/Language.h"
#include "platform/Log.h"

namespace RecordRules {

void AddItem(Item& item, int qty, SaveLoad& sl) {
    item.itemQuantity += qty;
    if (const Quest* quest = sl.GetCurrentQuest()) {
        const bool countsItem = quest->questType == Quest::QuestType::Item && quest->itemId == item.itemID;
        const bool countsToken = quest->questType == Quest::QuestType::Token && quest->itemId == item.itemSpecialID &&
                                 item.type == Item::token;
        // The goal takes the quantity now held, not qty: 3 held plus 2 sets it to 5, and a loss
        // lowers it.
        if (countsItem || countsToken) sl.SetCurrentQuestGoal(item.itemQuantity);
    }
    if (item.isCraftable && item.itemQuantity >= 1) {
        // A tool worn to 0.4 of 20 goes back to 20; at 1 or more it keeps its wear.
        if (item.toolDurability.x < 1.f) item.toolDurability.x = item.toolDurability.y;
    } else if (item.itemQuantity < 0) {
        Log("Less than zero... " + std::to_string(item.itemQuantity) + " " + item.itemName[0]);
    }
}

std::vector<Dialogue> GetQuestDialogues(const Quest& quest) {
    const auto& sentences = Language::currLang == 1   ? quest.qSentenceJapanese
                            : Language::currLang == 2 ? quest.qSentenceKorean
                                                      : quest.qSentence;
    std::vector<Dialogue> lines;
    // Portraits set the count: 3 portraits with 2 sentences give a third line with empty text.
    for (size_t i = 0; i < quest.qSprite.size(); ++i)
        lines.emplace_back(quest.qSprite[i], i < quest.qName.size() ? quest.qName[i] : std::string{},
                           i < sentences.size() ? sentences[i] : std::string{});
    return lines;
}

void LoadQuestFirstTime(Quest& quest) {
    if (quest.resetOnFirstLoad) quest.goal.x = 0.f;
}

}  // namespace RecordRules
