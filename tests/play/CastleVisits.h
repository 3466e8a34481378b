#pragma once
#include <functional>
#include <string>
#include <string_view>

class QuestLog;
class SceneObject;
class ScriptedPlayer;

namespace CastleVisits {

// The castle as a player goes about it between trips: its buildings, the king's quest board, the tavern's
// healing, the blacksmith's crafting, and the gate out onto the story map and the Recall button back.

// Taps a building of the castle's town, swiping the town along first when it lies beyond the screen, and reads
// what is said as it opens.
void TapBuilding(ScriptedPlayer& player, const std::string& name);
// Opens the throne room's quest board, checks what it reads of quest `quest`, takes its reward and leaves.
void ClaimAtTheQuestBoard(ScriptedPlayer& player, QuestLog& quests, int quest);
// The shown hero button of a picker's list (the party's, the ship's) whose face picture starts with `face`
// ("hero6_face"); stops when there is none.
const SceneObject& HeroWithFace(ScriptedPlayer& player, const std::string& list, std::string_view face);
// Every hurt hero at home healed at the tavern for gold.
void HealTheParty(ScriptedPlayer& player);

// What the castle's gate does with a story run left on the map: go on with it, or give it up for a new one.
enum class Run { GoOn, Anew };
// Out of the castle's gate onto the story map. A run left on the map goes on where `run` asks it; a new one sets
// out with the three strongest heroes the picker offers, `leader` (the face picture of its button, e.g.
// "hero6_face") in front where one is named.
void SetOut(ScriptedPlayer& player, Run run = Run::Anew, std::string_view leader = {});
// Through the portal into the dungeon with the three strongest heroes, a run left below given up: on its first
// floor, or on the deepest that the start-floor menu offers once a check-point boss is beaten today.
void EnterTheDungeon(ScriptedPlayer& player);
// Back to the castle from the map by the top menu's Recall button; the run stays where it stands.
void GoHome(ScriptedPlayer& player);
// From the game-over screen of a fallen party back into the castle.
void ComeBackFromTheFall(ScriptedPlayer& player);
// Heals the party and plays `trip`; a party that falls goes home from the game-over screen and tries again,
// stronger each time, up to `tries` times.
void TryUntilNoneFalls(ScriptedPlayer& player, const std::string& where, const std::function<void()>& trip,
                       int tries = 5);

// Opens the blacksmith's crafting at its list `kind` ("ToolsButton", ...) and turns it to the recipe whose name
// reads `item`; whether the bag holds what it takes.
bool OpenTheRecipe(ScriptedPlayer& player, std::string_view kind, std::string_view item);
// Crafts the recipe the blacksmith shows, and leaves.
void CraftTheRecipeShown(ScriptedPlayer& player);
// Out of the crafting and the blacksmith, back to the castle.
void LeaveTheBlacksmith(ScriptedPlayer& player);
// Crafts the item of the blacksmith's list `kind` whose name reads `item`, and leaves the blacksmith; stops when
// the recipe is not there or cannot be made.
void CraftAtTheBlacksmith(ScriptedPlayer& player, std::string_view kind, std::string_view item);
}  // namespace CastleVisits
