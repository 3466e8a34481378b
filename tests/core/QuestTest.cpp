/*
 * Checks a quest's progress, texts, cloning and dialogue, mostly on plain objects without a
 * running scene. Progress is goal.x and the target is goal.y. Depending on the quest's type, the
 * load and start calls fill goal.x from the items held, a hero's tokens or the release number, or
 * leave it alone. Tests that change the current language set it back to 0, as it is shared state.
 */
#include <gtest/gtest.h>

#include "core/Item.h"
#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/Helpers.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "text/Language.h"

// Numbers are written without padding or exponent: 0.1f gives "0.1", not its longer stored value,
// and 1e-7f gives "0.0000001".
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
    // False is set here so that the true found in the copy shows that the flag is not carried
    // over.
    quest.resetOnFirstLoad = false;
    quest.questType = Quest::QuestType::Token;
    quest.itemId = 4;
    quest.summaryTexts = {"a", "b", "c", "d"};
    quest.qName = {"Lumino"};
    auto copy = quest.Clone();
    // Comparing shared pointers compares addresses, so the copy holds the same Item objects, not
    // duplicates of them.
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

namespace {

// A SaveLoad made by hand, outside any scene: one inventory item with 4 held, a first hero given
// no token, a second hero with 9 tokens, and one main quest.
struct QuestState {
    QuestState() {
        auto potion = std::make_shared<Item>();
        potion->itemQuantity = 4;
        sl.inventory = {potion};
        auto hero = std::make_shared<Actor>();
        hero->heroToken = std::make_shared<Item>();
        hero->heroToken->itemQuantity = 9;
        sl.heroActors = {std::make_shared<Actor>(), hero};
        sl.mainQuests = {std::make_shared<Quest>()};
    }
    Quest& quest() { return *sl.mainQuests[0]; }
    SaveLoad sl;
};

}  // namespace

// Progress starts at 2, so a case that still reads 2 was left alone. That holds for the Kills
// quest, for item 5 of an inventory of one, and for hero -1. Hero 0 exists but was given no token,
// so its progress becomes 0.
TEST(Quest, ItemAndTokenQuestsStartFromWhatIsHeld) {
    struct Case { Quest::QuestType type; int itemId; float progress; };
    for (auto [type, itemId, progress] :
         {Case{Quest::QuestType::Item, 0, 4.f}, Case{Quest::QuestType::Token, 1, 9.f},
          Case{Quest::QuestType::Token, 0, 0.f}, Case{Quest::QuestType::Kills, 0, 2.f},
          Case{Quest::QuestType::Item, 5, 2.f}, Case{Quest::QuestType::Token, -1, 2.f}}) {
        QuestState state;
        state.quest().goal = {2.f, 10.f};
        state.quest().questType = type;
        state.quest().itemId = itemId;
        state.quest().LoadCheckItemQuest(state.sl);
        EXPECT_EQ(state.quest().goal.x, progress) << static_cast<int>(type) << " " << itemId;
    }
}

// For a Release quest itemId is the release to reach, here 3. The starting 0.5 is neither possible
// result, so it shows whether progress was written: 2.9 sets it to 0, while the Item quest keeps
// 0.5.
TEST(Quest, ReleaseQuestIsCompleteOnceTheReleaseIsReached) {
    struct Case { float release; Quest::QuestType type; float progress; };
    for (auto [release, type, progress] : {Case{3.f, Quest::QuestType::Release, 1.f}, Case{4.5f, Quest::QuestType::Release, 1.f},
                                           Case{2.9f, Quest::QuestType::Release, 0.f}, Case{9.f, Quest::QuestType::Item, 0.5f}}) {
        QuestState state;
        state.sl.currentRelease = release;
        state.quest().questType = type;
        state.quest().itemId = 3;
        state.quest().goal = {0.5f, 1.f};
        state.quest().CheckQuestOnStart(state.sl);
        EXPECT_EQ(state.quest().goal.x, progress) << release;
    }
}

// LoadQuestFirstTime is not handed a SaveLoad, unlike LoadCheckItemQuest, so this test first
// starts a scene that has a SaveLoad and a Helpers pointing to it.
TEST(Quest, BecomingCurrentRestartsAndChecksWhatIsHeld) {
    FakeClock clock;
    Engine engine(clock);
    SceneObject& main = engine.root().CreateChild("Main");
    SaveLoad& sl = main.AddComponent<SaveLoad>();
    Helpers& helpers = main.AddComponent<Helpers>();
    helpers.sl = &sl;
    engine.StartScene();
    auto potion = std::make_shared<Item>();
    potion->itemQuantity = 6;
    sl.inventory = {potion};
    auto quest = std::make_shared<Quest>();
    sl.mainQuests = {quest};
    quest->goal = {3.f, 10.f};
    quest->questType = Quest::QuestType::Kills;
    // The flag is still at its default of true here, so the progress of 3 goes back to 0.
    quest->LoadQuestFirstTime();
    EXPECT_EQ(quest->goal.x, 0.f);
    quest->goal.x = 3.f;
    quest->resetOnFirstLoad = false;
    quest->LoadQuestFirstTime();
    EXPECT_EQ(quest->goal.x, 3.f);
    quest->questType = Quest::QuestType::Item;
    quest->itemId = 0;
    // The reset is still switched off, yet the progress moves from 3 to the 6 held, because an
    // Item quest takes its progress from the inventory.
    quest->LoadQuestFirstTime();
    EXPECT_EQ(quest->goal.x, 6.f);
}

// The lists run in parallel: the entries at one index form one line with its face, name and
// sentence. Language 3 has no list of its own here and gets the sentence from qSentence.
TEST(Quest, DialogueLinesInTheReadersLanguage) {
    Quest quest;
    quest.qSprite = {"face_guide", "face_hero"};
    quest.qName = {"Lumino", "Aria"};
    quest.qSentence = {"Hello.", "Hi."};
    quest.qSentenceJapanese = {"こんにちは。", "やあ。"};
    quest.qSentenceKorean = {"안녕.", "안녕하세요."};
    struct Case { int lang; const char* second; };
    for (auto [lang, second] : {Case{0, "Hi."}, Case{1, "やあ。"}, Case{2, "안녕하세요."}, Case{3, "Hi."}}) {
        Language::currLang = lang;
        const std::vector<Dialogue> lines = quest.GetQuestDialogues();
        // Both lines are indexed below, so a wrong count has to stop the test first.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].sentence, second) << lang;
        EXPECT_EQ(lines[1].charName, "Aria");
        EXPECT_EQ(lines[0].face, "face_guide");
    }
    Language::currLang = 0;
}
