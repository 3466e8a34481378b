#pragma once
#include <functional>
#include <string>
#include <vector>

class QuestLog;
class ScriptedPlayer;

namespace CastleErrands {

// What a player does between the castle and the story map, shared by the chapters of the main quest line.

// Taps a building of the castle's town, swiping the town along first when it lies beyond the screen, and reads
// what is said as it opens.
void TapBuilding(ScriptedPlayer& player, const std::string& name);
// Every hurt hero at home healed at the tavern for gold.
void HealTheParty(ScriptedPlayer& player);
// Out of the castle's gate onto the story map with up to three heroes the picker offers, the one with the face
// picture `leader` ("hero6_face") first where it is offered. A run left on the map goes on where `resume` asks
// it; otherwise a new run starts at the castle.
void SetOut(ScriptedPlayer& player, const std::string& leader = "", bool resume = false);
// Opens the throne room's quest board, checks what it reads of quest `quest` and takes its reward.
void ClaimAtTheQuestBoard(ScriptedPlayer& player, QuestLog& quests, int quest);
// Back to the castle from the map by the top menu's Recall button; the run stays on the map.
void GoHome(ScriptedPlayer& player);
// From the game-over screen of a fallen party back into the castle.
void ComeBackFromTheFall(ScriptedPlayer& player);
// Heals the party and plays `trip`; a party that falls goes home from the game-over screen and tries again.
void TryUntilNoneFalls(ScriptedPlayer& player, const std::string& where, const std::function<void()>& trip);
// Through the east (or west) gate of the level shown onto the level named.
void WalkThroughGate(ScriptedPlayer& player, const std::string& level, bool east = true,
                     const std::vector<int>& avoid = {});
// Walks between two tiles, fighting what comes, until the top menu counts the quest's goal reached.
void Grind(ScriptedPlayer& player, QuestLog& quests, int from, int to, const std::vector<int>& avoid = {});
}  // namespace CastleErrands
