#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/RecordAssets.h"
#include "platform/Vec.h"

class Dialogue;
class Item;
class SaveLoad;

// A main quest: a goal to reach, a reward, a summary and the dialogue that opens it.
class Quest {
public:
    enum class QuestType : int {
        Item = 0, Monster = 1, Kills = 2, Level = 3, Hero = 4, Other = 5, MapMode = 6, MapEnemy = 7, Release = 8,
        Token = 9,
    };

    std::vector<std::shared_ptr<Item>> items;  // reward: one of each
    int goldAmount = 0;
    Vec2 goal{0.f, 0.f};  // x progress, y target
    bool resetOnFirstLoad = true;
    QuestType questType = QuestType::Item;
    int itemId = 0;
    LangTexts summaryTexts;
    std::vector<Picture> qSprite;  // speaker portrait of each dialogue line
    std::vector<std::string> qName;
    std::vector<std::string> qSentence;  // English, also read by German players
    std::vector<std::string> qSentenceJapanese;
    std::vector<std::string> qSentenceKorean;

    // When the quest becomes current: progress restarted if asked, then the start checks.
    void LoadQuestFirstTime();
    // Item and token quests: progress = what the player already holds.
    void LoadCheckItemQuest(SaveLoad& sl);
    // Release quests: complete at once when the game's release has reached theirs.
    void CheckQuestOnStart(SaveLoad& sl);
    // The lines of the quest's dialogue in the current language (German players read the English ones).
    std::vector<Dialogue> GetQuestDialogues() const;
    // "progress / target", e.g. "3 / 10".
    std::string GetQuestGoalString() const;
    // The one-line summary in the current language.
    const std::string& GetSummaryText() const;
    // A fresh record with the reward, goal, type, target and summaries of this one.
    std::shared_ptr<Quest> Clone() const;
};
