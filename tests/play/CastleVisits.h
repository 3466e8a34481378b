#pragma once
#include <functional>
#include <string>
#include <string_view>

class QuestLog;
class ScriptedPlayer;

namespace CastleVisits {

// The castle as a player goes about it between trips: its buildings, the king's quest board, the tavern's
// healing, the blacksmith's crafting, and the gate out onto the story map and the Recall button back.

// Taps a building of the castle's town, swiping the town along first when it lies beyond the screen.
void TapBuilding(ScriptedPlayer& player, const std::string& name);
// Opens the throne room's quest board, checks what it reads of quest `quest`, takes its reward and leaves.
void ClaimAtTheQuestBoard(ScriptedPlayer& player, QuestLog& quests, int quest);
// Every hurt hero at home healed at the tavern for gold.
void HealTheParty(ScriptedPlayer& player);
// Whether a trip goes on with the story run left on the map, where it stood, or gives it up for a new one.
enum class Run { GoOn, Anew };
// Out of the castle's gate onto the story map: the run left goes on, or a new one (the only choice when none
// is left) sets out with `leader` in front (the face picture of its button, e.g. "hero6_face"), where one is
// named, and the strongest heroes the picker offers, three in all.
void SetOut(ScriptedPlayer& player, Run run = Run::GoOn, std::string_view leader = {});
// Through the portal into the dungeon with the three strongest heroes, a run left below given up: on its first
// floor, or on the deepest that the start-floor menu offers once a check-point boss is beaten today.
void EnterTheDungeon(ScriptedPlayer& player);
// Back to the castle from the map by the top menu's Recall button; the run stays where it stands.
void GoHome(ScriptedPlayer& player);
// Heals the party and plays `trip`; a party that falls goes home from the game-over screen and tries again,
// stronger each time, up to `tries` times.
void TryUntilNoneFalls(ScriptedPlayer& player, const std::string& where, const std::function<void()>& trip,
                       int tries = 5);
// Crafts the item of the blacksmith's list `kind` ("ToolsButton", "ItemsButton") whose name reads `item`, and
// leaves the blacksmith. While the bag lacks what the recipe takes, `gather` goes out for it (five times at
// most); without it the run stops.
void CraftAtTheBlacksmith(ScriptedPlayer& player, std::string_view kind, std::string_view item,
                          const std::function<void()>& gather = {});
}  // namespace CastleVisits
