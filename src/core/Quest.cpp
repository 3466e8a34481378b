#include "core/Quest.h"

#include "core/RecordMath.h"

std::string Quest::GetQuestGoalString() const { return FloatText(goal.x) + " / " + FloatText(goal.y); }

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
