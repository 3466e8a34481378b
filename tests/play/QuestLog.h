#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class ScriptedPlayer;

// The main quests as the authored data tells them, checked against what the screen shows and against the save
// that the game wrote to disk (read back through a store of its own, as the next start would read it).
class QuestLog {
public:
    QuestLog(ScriptedPlayer& player, std::filesystem::path saveFolder);

    // Quest `quest` is the one under way: the map's top menu (where it shows) reads its text and goal, and once
    // the player has put the phone away the save on disk stands at it.
    void ExpectUnderWay(int quest);
    // The throne room's quest board reads quest `quest` with its number, text and gold, its goal reached, and
    // the save on disk stands at it.
    void ExpectOnTheBoard(int quest);
    // Whether the map's top menu counts the quest's goal as reached.
    bool GoalReachedOnTheMap();
    // Quest `quest` is done: once the phone was put away the save on disk stands at the next one, with the
    // quest's gold added since it was under way and its reward items in the bag.
    void ExpectDone(int quest);
    // Once the phone was put away, the save on disk holds the gold that a screen shows.
    void ExpectStoredGold(const std::string& shown);
    // An integer of the save on disk (0 when missing).
    int Stored(const std::string& key) const;
    // Integers of the save on disk, read at once (0 for each missing).
    std::vector<int> Stored(const std::vector<std::string>& keys) const;

private:
    // Stops unless the save on disk stands at a quest.
    void ExpectStoredQuest(int quest);

    ScriptedPlayer& player;
    std::filesystem::path folder;
    nlohmann::json authored;
    int goldUnderWay = 0;
};
