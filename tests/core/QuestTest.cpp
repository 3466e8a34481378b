#include <gtest/gtest.h>

#include "core/Item.h"
#include "core/Quest.h"
#include "text/Language.h"

TEST(Quest, GoalTextReadsShortestNumbers) {
    struct Case { Vec2 goal; const char* text; };
    for (auto [goal, text] : {Case{{0.f, 3.f}, "0 / 3"}, Case{{2.5f, 10.f}, "2.5 / 10"}, Case{{0.1f, 1.f}, "0.1 / 1"},
                              Case{{-1.f, 100000.f}, "-1 / 100000"}, Case{{1e-7f, 3e9f}, "0.0000001 / 3000000000"}}) {
        Quest quest;
        quest.goal = goal;
        EXPECT_EQ(quest.GetQuestGoalString(), text);
    }
}

TEST(Quest, CloneCarriesRewardGoalAndSummaryOnly) {
    Quest quest;
    quest.items = {std::make_shared<Item>()};
    quest.goldAmount = 40;
    quest.goal = {2.f, 5.f};
    quest.resetOnFirstLoad = false;
    quest.questType = Quest::QuestType::Token;
    quest.itemId = 4;
    quest.summaryTexts = {"a", "b", "c", "d"};
    quest.qName = {"Lumino"};
    auto copy = quest.Clone();
    EXPECT_EQ(copy->items, quest.items);
    EXPECT_EQ(copy->goldAmount, 40);
    EXPECT_EQ(copy->goal, quest.goal);
    EXPECT_EQ(copy->questType, Quest::QuestType::Token);
    EXPECT_EQ(copy->itemId, 4);
    EXPECT_TRUE(copy->resetOnFirstLoad);
    EXPECT_TRUE(copy->qName.empty());
    Language::currLang = 1;
    EXPECT_EQ(copy->GetSummaryText(), "b");
    Language::currLang = 0;
}
