#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// The shown hero buttons of a picker's list (the party's, the ship's crew), the strongest first as their level
// badges read.
std::vector<const SceneObject*> Strongest(ScriptedPlayer& player, const std::string& list);
// The level that a hero button's badge shows.
int LevelOf(ScriptedPlayer& player, const SceneObject& hero);
// The shown hero button of a picker's list (the party's, the ship's) whose face picture starts with `face`
// ("hero6_face"); stops when there is none.
const SceneObject& HeroWithFace(ScriptedPlayer& player, const std::string& list, std::string_view face);
// The summed power the tavern's hero sheets show for the party a new run sets out with (its first three heroes).
int PartyPower(ScriptedPlayer& player);
// Whom the tavern heals: every hero, those left out on the map's run (a fallen one stays there) called home
// first, which ends that run; or only the heroes at home, so that the run can go on.
enum class Heal { Everyone, AtHome };
// The hurt heroes that `heal` names healed at the tavern for gold.
void HealTheParty(ScriptedPlayer& player, Heal heal = Heal::Everyone);

// The ship's crew list, where the sailors of a voyage are chosen.
constexpr const char* shipsCrew = "CastleWindow/ShipMenu/HeroSelectMenu/ChoiceObject/HeroButtonList";
// Opens the ship at the farthest voyage that the castle's power opens, its crew list shown; `what` names the
// voyage's step ("for timber").
void OpenTheFarthestVoyage(ScriptedPlayer& player, const std::string& what);
// The minutes that the voyage shown takes, as its crew list reads them ("1:30"); stops on another text.
int VoyageMinutes(ScriptedPlayer& player);
// Sails with the crew chosen and waits the voyage out with the phone put away, until the reward view shows.
void SailAndComeBack(ScriptedPlayer& player, const std::string& what);
// Out of the ship's menu, from its crew list or its reward view.
void LeaveTheShip(ScriptedPlayer& player);

// Whether a trip goes on with the story run left on the map, where it stood, or gives it up for a new one.
enum class Run { GoOn, Anew };
// Which heroes a new run takes after its leader: the first the picker lists, or the strongest it offers.
enum class Party { FirstListed, Strongest };
// Out of the castle's gate onto the story map: the run left goes on where `run` asks it, or a new one (the only
// choice when none is left) sets out with `leader` in front (the face picture of its button, e.g.
// "hero6_face"), where one is named, and the heroes `party` asks for, three in all.
void SetOut(ScriptedPlayer& player, Run run = Run::Anew, std::string_view leader = {},
            Party party = Party::FirstListed);
// Through the portal into the dungeon with the three strongest heroes, a run left below given up: on its first
// floor, or on the deepest that the start-floor menu offers once a check-point boss is beaten today.
void EnterTheDungeon(ScriptedPlayer& player);
// Back to the castle from the map by the top menu's Recall button; the run stays where it stands.
void GoHome(ScriptedPlayer& player);
// From the game-over screen of a fallen party back into the castle.
void ComeBackFromTheFall(ScriptedPlayer& player);
// Heals the party as `heal` asks and plays `trip`; a party that falls goes home from the game-over screen and
// tries again, stronger each time, up to `tries` times.
void TryUntilNoneFalls(ScriptedPlayer& player, const std::string& where, const std::function<void()>& trip,
                       int tries = 5, Heal heal = Heal::Everyone);

// Crafts the item of the blacksmith's list `kind` ("ToolsButton", "ItemsButton") whose name reads `item`, and
// leaves the blacksmith. While the bag lacks what the recipe takes, `gather` goes out for it (six times at
// most); without it the run stops.
void CraftAtTheBlacksmith(ScriptedPlayer& player, std::string_view kind, std::string_view item,
                          const std::function<void()>& gather = {});
}  // namespace CastleVisits
