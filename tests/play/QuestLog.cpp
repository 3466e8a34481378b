/*
 * Checks three accounts of a main quest against each other: the authored quests.json, the words on
 * the screen and the save on disk. Stored values are read from a temporary copy of the save
 * folder, after the game was put into the background so that it has saved. ExpectUnderWay and
 * ExpectOnTheBoard note the stored gold, and ExpectDone measures the reward from it, so one of
 * them has to run first. A mismatch ends the run through the player's Stop.
 */
#include "play/QuestLog.h"

#include <cstdlib>
#include <fstream>
#include <utility>

#include "play/Battles.h"
#include "play/ScriptedPlayer.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"

namespace {
constexpr const char* topMenu = "DungeonTopUI/Bar/MenuButton";
}  // namespace

QuestLog::QuestLog(ScriptedPlayer& player, std::filesystem::path saveFolder)
    : player(player), folder(std::move(saveFolder)) {
    std::ifstream in(std::filesystem::path(LUMINO_DATA_DIR) / "quests.json");
    // The quests are the first element of the file's top value, and a quest's number is its index
    // there, from 0. A missing or malformed file makes parse throw.
    authored = nlohmann::json::parse(in).front();
}

int QuestLog::Stored(const std::string& key) const { return Stored(std::vector{key}).front(); }

std::vector<int> QuestLog::Stored(const std::vector<std::string>& keys) const {
    // The running game keeps its store to itself: a copy of the folder is what the next start would find.
    TempFolder copy;
    // The whole folder is copied because the store's key lies in it too when no pass phrase is
    // set; the store's file alone could not be decrypted.
    std::filesystem::copy(folder, copy.path(), std::filesystem::copy_options::recursive);
    PreferenceStore plain(copy.path() / PreferenceStore::fileName);
    const EncryptedPreferenceStore save(plain, EncryptedPreferenceStore::PassPhrase(copy.path(), plain));
    std::vector<int> values;
    for (const std::string& key : keys) values.push_back(save.GetInt(key));
    return values;
}

void QuestLog::ExpectStoredQuest(int quest) {
    // Going to the background makes the game save; without it the copy could still hold an older
    // quest. The callers' later reads of gold and items rely on this save as well.
    player.SwitchAway();
    const int stored = Stored("CurrentQuest");
    if (stored != quest)
        player.Stop("the save on disk stands at quest " + std::to_string(stored) + ", the screen at quest " +
                    std::to_string(quest));
}

void QuestLog::ExpectUnderWay(int quest) {
    const nlohmann::json& record = authored.at(static_cast<size_t>(quest));
    ReadDialogue(player);
    if (player.CanTap(topMenu)) {
        player.Tap(topMenu);
        const std::string text = player.ReadText("DungeonTopUI/UIMenu/QuestText");
        const std::string goal = player.ReadText("DungeonTopUI/UIMenu/QuestGoal");
        player.Tap("DungeonTopUI/UIMenu/CloseButton");
        ReadDialogue(player);
        const std::string summary = record.at("summaryTexts").at(0);
        if (text != summary) player.Stop("the top menu reads \"" + text + "\" for quest \"" + summary + "\"");
        // The separator belongs to the compared ending: for a target of 5, "3 / 5" ends with " /
        // 5" while "3 / 15" does not.
        const std::string target = " / " + std::to_string(record.at("goal").at(1).get<int>());
        if (!goal.ends_with(target)) player.Stop("the top menu's goal reads \"" + goal + "\", not of" + target);
    }
    ExpectStoredQuest(quest);
    goldUnderWay = Stored("Gold");
}

namespace {
// The two numbers of a goal's text ("3 / 5").
std::pair<int, int> GoalOf(const std::string& text) {
    const size_t slash = text.find('/');
    // Text without a slash becomes 0 of -1, which both callers' comparisons take as a goal
    // reached.
    if (slash == std::string::npos) return {0, -1};
    return {std::atoi(text.substr(0, slash).c_str()), std::atoi(text.substr(slash + 1).c_str())};
}
}  // namespace

void QuestLog::ExpectOnTheBoard(int quest) {
    const nlohmann::json& record = authored.at(static_cast<size_t>(quest));
    constexpr const char* board = "CastleWindow/ThroneRoomMenu/QuestBoard/";
    const std::string number = player.ReadText(std::string(board) + "QuestNum");
    const std::string summary = player.ReadText(std::string(board) + "Summary");
    const std::string gold = player.ReadText(std::string(board) + "Gold");
    const auto [done, target] = GoalOf(player.ReadText(std::string(board) + "Goal"));
    if (number != "#" + std::to_string(quest) || summary != record.at("summaryTexts").at(0).get<std::string>())
        player.Stop("the quest board reads " + number + " \"" + summary + "\"");
    if (gold != std::to_string(record.at("goldAmount").get<int>()))
        player.Stop("the quest board offers " + gold + " gold");
    if (done < target) player.Stop("the quest board counts " + std::to_string(done) + " of " + std::to_string(target));
    ExpectStoredQuest(quest);
    // Replaces the amount noted by ExpectUnderWay, so gold earned since then is not mistaken for
    // the reward.
    goldUnderWay = Stored("Gold");
}

bool QuestLog::GoalReachedOnTheMap() {
    ReadDialogue(player);
    player.Tap(topMenu);
    const auto [done, target] = GoalOf(player.ReadText("DungeonTopUI/UIMenu/QuestGoal"));
    player.Tap("DungeonTopUI/UIMenu/CloseButton");
    ReadDialogue(player);
    return done >= target;
}

void QuestLog::ExpectStoredGold(const std::string& shown) {
    player.SwitchAway();
    const std::string stored = std::to_string(Stored("Gold"));
    if (stored != shown) player.Stop("the screen shows " + shown + " gold, the save on disk " + stored);
}

void QuestLog::ExpectDone(int quest) {
    const nlohmann::json& record = authored.at(static_cast<size_t>(quest));
    ExpectStoredQuest(quest + 1);
    const int gold = Stored("Gold"), reward = record.at("goldAmount").get<int>();
    // More gold than expected passes: with 100 noted and a reward of 50, any 150 or above will do.
    if (gold < goldUnderWay + reward)
        player.Stop("the save on disk holds " + std::to_string(gold) + " gold: the quest's " +
                    std::to_string(reward) + " were not added to " + std::to_string(goldUnderWay));
    for (int item : record.at("items").get<std::vector<int>>())
        if (Stored("Item" + std::to_string(item)) < 1)
            player.Stop("the save on disk holds no item " + std::to_string(item) + " of the quest's reward");
}
