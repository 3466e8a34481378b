/*
 * Turns a quest's stored data into what the player reads (goal text, summary, dialogue) and sets
 * its starting progress. LoadQuestFirstTime drives the start: it clears goal.x if asked, then runs
 * the item and token check and the release check against the save, so what the player already has
 * counts after the reset.
 */
#include "core/Quest.h"

#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "text/Language.h"

std::string Quest::GetQuestGoalString() const { return FloatText(goal.x) + " / " + FloatText(goal.y); }

// The copy shares the reward Item objects and takes over the current progress in goal.x. The
// dialogue lists and resetOnFirstLoad are not copied, so the copy has no dialogue lines and
// restarts on first load.
std::shared_ptr<Quest> Quest::Clone() const {
    auto copy = std::make_shared<Quest>();
    copy->items = items;
    copy->goldAmount = goldAmount;
    copy->goal = goal;
    copy->questType = questType;
    copy->itemId = itemId;
    copy->summaryTexts = summaryTexts;
    return copy;
}

const std::string& Quest::GetSummaryText() const { return CurrentText(summaryTexts); }

void Quest::LoadQuestFirstTime() {
    if (resetOnFirstLoad) goal.x = 0.f;
    if (!Helpers::staticHelper || !Helpers::staticHelper->sl) return;
    SaveLoad& sl = *Helpers::staticHelper->sl;
    LoadCheckItemQuest(sl);
    CheckQuestOnStart(sl);
}

void Quest::LoadCheckItemQuest(SaveLoad& sl) {
    // An itemId outside the list leaves the progress untouched.
    const auto inRange = [this](const auto& list) { return itemId >= 0 && itemId < static_cast<int>(list.size()); };
    if (questType == QuestType::Item && inRange(sl.inventory) && sl.inventory[static_cast<size_t>(itemId)]) {
        sl.SetCurrentQuestGoal(sl.inventory[static_cast<size_t>(itemId)]->itemQuantity);
    } else if (questType == QuestType::Token && inRange(sl.heroActors) && sl.heroActors[static_cast<size_t>(itemId)]) {
        const auto& token = sl.heroActors[static_cast<size_t>(itemId)]->heroToken;
        sl.SetCurrentQuestGoal(token ? token->itemQuantity : 0);
    }
}

void Quest::CheckQuestOnStart(SaveLoad& sl) {
    if (questType != QuestType::Release) return;
    // The old progress is replaced either way: with itemId 3 and goal.y 1, release 3.5 gives 1 and
    // release 2.9 gives 0.
    goal.x = sl.currentRelease >= static_cast<float>(itemId) ? goal.y : 0.f;
}

std::vector<Dialogue> Quest::GetQuestDialogues() const {
    const std::vector<std::string>& sentences = Language::currLang == 1   ? qSentenceJapanese
                                                : Language::currLang == 2 ? qSentenceKorean
                                                                          : qSentence;
    std::vector<Dialogue> lines;
    // The loader makes the lists as long as the portraits; a shorter one reads as empty lines.
    for (size_t i = 0; i < qSprite.size(); ++i) {
        lines.emplace_back(qSprite[i], i < qName.size() ? qName[i] : std::string{},
                           i < sentences.size() ? sentences[i] : std::string{});
    }
    return lines;
}
