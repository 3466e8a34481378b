#pragma once
#include <functional>
#include <string>
#include <vector>

class QuestLog;
class ScriptedPlayer;

namespace Errands {

// The errands a player runs between the main quests, on the castle's screens and the story map, as the later
// chapters of the line share them: each only taps, walks and waits.

// Taps a building of the castle's town, swiping the town along first when it lies beyond the screen, and reads
// what is said as it opens.
void TapBuilding(ScriptedPlayer& player, const std::string& name);
// Opens the throne room's quest board, checks what it reads of quest `quest`, takes its reward and leaves.
void ClaimAtTheQuestBoard(ScriptedPlayer& player, QuestLog& quests, int quest);
// Every hurt hero the tavern shows healed for gold.
void HealTheParty(ScriptedPlayer& player);
// Out of the castle's gate onto the story map: a new run from the castle with the first three heroes the picker
// offers (a run left on the map is given up).
void SetOut(ScriptedPlayer& player);
// Back to the castle from the map by the top menu's Recall button; the run stays where it stood.
void GoHome(ScriptedPlayer& player);
// From the game-over screen of a fallen party back into the castle.
void ComeBackFromTheFall(ScriptedPlayer& player);
// Heals the party and plays `trip`; a party that falls comes home from the game-over screen and tries again.
void TryUntilNoneFalls(ScriptedPlayer& player, const std::string& where, const std::function<void()>& trip);
// Through the east gate of the level shown onto the next one, whose name is `level`.
void WalkEastTo(ScriptedPlayer& player, const std::string& level, const std::vector<int>& avoid = {});
// Walks between two tiles, fighting what comes, until the top menu counts the quest's goal reached or `rounds`
// walks are done; returns whether the goal was reached.
bool Grind(ScriptedPlayer& player, QuestLog& quests, int from, int to, const std::vector<int>& avoid, int rounds);
// The summed power the tavern's hero sheets show for the party a new run sets out with (its first three heroes).
int PartyPower(ScriptedPlayer& player);
// Swipes the scroll list at `list` until the row at `row` lies inside its frame, for a tap.
void ScrollIntoView(ScriptedPlayer& player, const std::string& list, const std::string& row);
// The name of the story level the hero stands on, as its figure is named.
std::string LevelShown(ScriptedPlayer& player);
}  // namespace Errands
