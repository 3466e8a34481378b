// Chapter three of the main quest line: the coast road, Saltend Harbor and its gate, the first defence battles,
// the raider captain, the Knight's first star, the harbour's taxes and the raft.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "play/Battles.h"
#include "play/CastleVisits.h"
#include "play/Chapters.h"
#include "play/MapErrands.h"
#include "play/MapWalk.h"
#include "play/QuestLog.h"
#include "play/ScriptedPlayer.h"

using namespace CastleVisits;
using namespace MapErrands;

namespace {
// The castle's tile and gate on its meadow; the towns of the road, RiverRun's and Thornwick's.
constexpr int castleTile = 42, castleGate = 32, riverRunTown = 12, thornwickTown = 31;
// Saltend Harbor: its town, its gate and the monk who waits by the road, and two tufts of its grass.
constexpr int saltendTown = 26, saltendGate = 47, monkTile = 35, saltendWest = 31, saltendEast = 15;
const std::vector<int> saltendSights = {saltendTown, saltendGate, monkTile};
// The levels of the road east from the castle to the coast and beyond, in the order walked, each walked round
// the castle, Saltend's sights or the towns' tiles.
const std::vector<int> towns = {riverRunTown, thornwickTown};
const Road road = {{"Castle Meadow", {castleTile, castleGate}},
                   {"Old Meadow", towns},
                   {"RiverRun Fields", towns},
                   {"Wolf Den", towns},
                   {"Goblin Hold", towns},
                   {"Troll Bridge", towns},
                   {"Everdawn Monastery", towns},
                   {"Boulder Pass", towns},
                   {"Creepling Nest", towns},
                   {"Webbed Glade", towns},
                   {"Thornwick", towns},
                   {"Kobold Mine", towns},
                   {"Creeper Hollow", towns},
                   {"Raft Landing", towns},
                   {"Saltend Harbor", saltendSights},
                   {"Gull Cliffs", towns}};
// Where the raider captain watches the harbour from Gull Cliffs.
constexpr int captainTile = 44;
// The monk leads the party: he moves the boulder of Boulder Pass.
constexpr const char* monk = "hero6_face";

// Quest 34: eight sea raiders fought in the grass of Saltend Harbor, where all three kinds of them roam.
void FightTheSeaRaiders(ScriptedPlayer& player, QuestLog& quests) {
    quests.ExpectUnderWay(34);
    TryUntilNoneFalls(player, "on the coast road", [&] {
        SetOut(player, Run::Anew, monk);
        WalkTheRoad(player, road, "Saltend Harbor");
        GrindToTheGoal(player, quests, saltendWest, saltendEast, saltendSights);
    }, 5, Heal::AtHome);
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 34);
}

// Saltend Harbor's sights to walk round, but for the one to go to.
std::vector<int> SightsBut(int tile) {
    std::vector<int> sights;
    for (int sight : saltendSights)
        if (sight != tile) sights.push_back(sight);
    return sights;
}

// Quest 35: the gate of Saltend asks for the word of a monk of Everdawn; the monk by the road gives it.
void PassTheSaltendGate(ScriptedPlayer& player, QuestLog& quests) {
    SetOut(player, Run::GoOn, monk);
    WalkTheRoad(player, road, "Saltend Harbor");
    quests.ExpectUnderWay(35);
    TalkTo(player, "Saltend Gate", saltendGate, SightsBut(saltendGate));
    TalkTo(player, "Monk", monkTile, SightsBut(monkTile));
    TalkTo(player, "Saltend Gate", saltendGate, SightsBut(saltendGate));
    if (!quests.GoalReachedOnTheMap()) player.Stop("the gate took the monk's word and the quest did not move");
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 35);
}

constexpr const char* defence = "DefenceWindow/";
constexpr const char* defenceMenu = "CastleWindow/DefenceMenu/";
constexpr int firstKingdom = 0, secondKingdom = 1, levelsOfAKingdom = 5;
// The slot of the second kingdom's map that its road passes on three sides.
constexpr const char* secondKingdomsBend = "Slot 46";

// The slots of a kingdom's map in the order its heroes take them: the second kingdom's bend first (the team's
// first hero stands there), then the others in the map's order.
std::vector<const SceneObject*> SlotsInOrder(ScriptedPlayer& player, int kingdom) {
    std::vector<const SceneObject*> slots;
    for (const SceneObject* slot : player.At(std::string(defence) + "DefButtons").Children())
        slots.insert(kingdom == secondKingdom && slot->name == secondKingdomsBend ? slots.begin() : slots.end(), slot);
    return slots;
}

// The team's heroes placed in the team's order on the match's free slots, each on the first slot left, while the
// coins pay for them; `placed` keeps the slots taken. Whether the whole team stands.
bool PlaceTheTeam(ScriptedPlayer& player, int kingdom, std::set<std::string>& placed) {
    const std::string choices = std::string(defence) + "HeroChoiceMenu";
    for (const SceneObject* slot : SlotsInOrder(player, kingdom)) {
        if (!slot->shownInScene() || placed.contains(slot->name)) continue;
        player.Tap(*slot);
        if (!player.IsShown(choices)) return false;  // the slot offers nothing now
        const SceneObject* choice = nullptr;
        for (const SceneObject* hero : player.At(choices).Children())
            if (!choice && hero->name.starts_with("Choice") && player.CanTap(hero->Path())) choice = hero;
        player.Tap(choice ? *choice : player.At(choices + "/CloseButton"));
        if (!choice) return true;
        player.Wait(0.3);
        if (player.IsShown(choices)) {  // too few coins yet
            player.Tap(choices + "/CloseButton");
            return false;
        }
        placed.insert(slot->name);
    }
    return true;
}

// Each placed hero upgraded once where the coins pay for it (the menu shakes where they do not).
void UpgradeTheTeam(ScriptedPlayer& player, const std::set<std::string>& placed) {
    const std::string menu = std::string(defence) + "UpgradeMenu/Images/";
    for (const std::string& slot : placed) {
        player.Tap(std::string(defence) + "DefButtons/" + slot);
        if (!player.CanTap(menu + "UpgradeButton")) continue;
        player.Tap(menu + "UpgradeButton");
        if (player.CanTap(menu + "CloseButton")) player.Tap(menu + "CloseButton");
    }
}

// Follows the guide's pointer and swipe hint where they show, reads what is said, places and upgrades the team
// where the coins allow and waits out the waves until the result screen, then leaves it for the castle; whether
// the match was won.
bool WaitOutTheMatch(ScriptedPlayer& player, bool placeTheTeam, int kingdom = firstKingdom) {
    const std::string over = std::string(defence) + "BattleOverMenu/Panel/";
    std::set<std::string> placed;
    if (placeTheTeam) {
        PlaceTheTeam(player, kingdom, placed);
        player.Tap(std::string(defence) + "StartButton");
    }
    double sinceLastLook = 0.0;
    player.WaitUntil([&] {
        ReadDialogue(player);
        for (const char* hint : {"TutClickHelper", "TutSwipeHelper"})
            if (player.CanTap(std::string(defence) + hint)) player.Tap(std::string(defence) + hint);
        if (placeTheTeam && (sinceLastLook += 1.0 / 60.0) > 5.0 && !player.IsShown(over + "LeaveButton")) {
            sinceLastLook = 0.0;
            // Coins go to the heroes still to place before any upgrade.
            if (PlaceTheTeam(player, kingdom, placed)) UpgradeTheTeam(player, placed);
        }
        return player.CanTap(over + "LeaveButton");
    }, 900.0, "the match to end");
    const bool won = player.IsShown(over + "WinSwords");
    player.Tap(over + "LeaveButton");
    player.WaitUntil([&] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 15.0, "the castle");
    ReadDialogue(player);
    return won;
}

// The team picker: the Jester first where he can defend (the area hero, whom the guide's lesson sets against the
// crowds), then the first heroes of its row, up to the kingdom's team, and the match begun.
void PickTheDefenceTeam(ScriptedPlayer& player) {
    constexpr size_t teamSize = 3;
    const std::string row = std::string(defenceMenu) + "HeroChoiceMenu/Panel/HeroScroll/HeroButtonList";
    player.Tap(std::string(defenceMenu) + "LevelMenu/Panel/ToHeroButton");
    player.Wait(1.0);
    ReadDialogue(player);
    std::vector<const SceneObject*> team;
    for (const SceneObject* hero : player.At(row).Children())
        if (hero->shownInScene()) team.push_back(hero);
    std::ranges::stable_partition(team, [](const SceneObject* hero) { return hero->name == "Hero2"; });
    if (team.size() > teamSize) team.resize(teamSize);
    for (const SceneObject* hero : team) player.Tap(*hero);
    player.Tap(std::string(defenceMenu) + "HeroChoiceMenu/Panel/StartDefButton");
    player.WaitUntilShown(std::string(defence) + "StartButton", 5.0);
}

// The castle's defence walls opened on the world map, a kingdom unlocked where it is still clouded, and its level
// panel opened.
void OpenTheKingdom(ScriptedPlayer& player, int kingdom) {
    player.Step("the castle's defence walls");
    TapBuilding(player, "WallsButton");
    ReadDialogue(player);
    const std::string world = std::string(defenceMenu) + "WorldMapMenu/Kingdom" + std::to_string(kingdom) + "/";
    if (player.IsShown(world + "UnlockButton")) player.Tap(world + "UnlockButton");
    player.Tap(player.WaitUntilShown(world + "LevelButton", 10.0));
    ReadDialogue(player);
}

// The energy for matches, when the level panel shows none: the phone put away until all five points have come
// back (two hours each), and the kingdom opened again.
void RestForEnergy(ScriptedPlayer& player, int kingdom) {
    constexpr double fullEnergySeconds = 5 * 2 * 60 * 60 + 60;
    player.Step("waiting for the defence energy");
    player.SwitchAwayFor(fullEnergySeconds);
    player.Tap(std::string(defenceMenu) + "LevelMenu/Panel/BackButton");
    player.Tap(std::string(defenceMenu) + "WorldMapMenu/CloseButton");
    OpenTheKingdom(player, kingdom);
    if (!player.IsShown(std::string(defenceMenu) + "LevelMenu/Panel/ToHeroButton"))
        player.Stop("ten hours away brought no defence energy back");
}

// The levels of the kingdom won in turn from the one the level panel shows, up to its last; the kingdom is open.
void WinTheKingdomsLevels(ScriptedPlayer& player, int kingdom) {
    const std::string panel = std::string(defenceMenu) + "LevelMenu/Panel/";
    const std::string last = "Lv " + std::to_string(levelsOfAKingdom);
    for (int match = 1;; ++match) {
        if (match > 2 * levelsOfAKingdom) player.Stop("the kingdom's levels were not won in ten matches");
        if (!player.IsShown(panel + "ToHeroButton")) RestForEnergy(player, kingdom);
        const std::string level = player.ReadText(panel + "LevelText");
        player.Step("the defence of kingdom " + std::to_string(kingdom + 1) + ", " + level);
        PickTheDefenceTeam(player);
        const bool won = WaitOutTheMatch(player, true, kingdom);
        if (won && level == last) return;
        if (won) player.Tap(panel + "NextLevel");
    }
}

// The castle's defence walls closed again.
void LeaveTheWalls(ScriptedPlayer& player) {
    player.Tap(std::string(defenceMenu) + "LevelMenu/Panel/BackButton");
    player.Tap(std::string(defenceMenu) + "WorldMapMenu/CloseButton");
    ReadDialogue(player);
}

// Quest 36: the first kingdom's border held, its last level won, from the castle's defence walls: the guide's
// lesson first, with the heroes it lends, then the other levels with a team of the player's own.
void DefendTheFirstBorder(ScriptedPlayer& player, QuestLog& quests) {
    quests.ExpectUnderWay(36);
    OpenTheKingdom(player, firstKingdom);
    player.Step("the guide's defence lesson");
    player.Tap(std::string(defenceMenu) + "LevelMenu/Panel/ToHeroButton");
    constexpr const char* hint = "CastleWindow/DefenceMenu/HeroChoiceMenu/Panel/TutClickHelper";
    player.WaitUntil([&] {
        ReadDialogue(player);
        if (player.CanTap(hint)) player.Tap(hint);
        return player.IsShown("DefenceWindow");
    }, 60.0, "the match");
    if (!WaitOutTheMatch(player, false)) player.Stop("the guide's lesson was lost");
    player.Tap(std::string(defenceMenu) + "LevelMenu/Panel/NextLevel");
    WinTheKingdomsLevels(player, firstKingdom);
    LeaveTheWalls(player);
    ClaimAtTheQuestBoard(player, quests, 36);
}

// Quest 37: the second kingdom, unlocked now that the first one's last level has its star, won to its last level.
void DefendTheSecondKingdom(ScriptedPlayer& player, QuestLog& quests) {
    quests.ExpectUnderWay(37);
    HealTheParty(player);  // the coast road leaves heroes fainted, and a fainted hero cannot defend
    OpenTheKingdom(player, secondKingdom);
    WinTheKingdomsLevels(player, secondKingdom);
    LeaveTheWalls(player);
    ClaimAtTheQuestBoard(player, quests, 37);
}

// Quest 38: round Saltend's gate to Gull Cliffs, where the raider captain keeps watch, and the captain fought.
void DefeatTheRaiderCaptain(ScriptedPlayer& player, QuestLog& quests) {
    TryUntilNoneFalls(player, "against the raider captain", [&] {
        SetOut(player, Run::GoOn, monk);
        quests.ExpectUnderWay(38);
        WalkTheRoad(player, road, "Gull Cliffs");
        player.Step("the raider captain");
        WalkToTile(player, captainTile, [&] { return player.IsShown("BattleWindow"); });
        WinTheBattle(player);
    }, 5, Heal::AtHome);
    if (!quests.GoalReachedOnTheMap()) player.Stop("the raider captain fell and the quest did not move");
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 38);
}

constexpr const char* sirenRock = "CastleWindow/TreasureMenu/";
constexpr const char* tavern = "CastleWindow/TavernMenu/";
constexpr int tokenGems = 5, starGold = 100;

// A number the screen shows, the first of "3/5" or "350"; stops on a text without one.
int ShownNumber(ScriptedPlayer& player, const std::string& path) {
    const std::string text = player.ReadText(path);
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        player.Stop(path + " reads \"" + text + "\", no number");
    }
}

// One purchase at the Siren Rock, tokens for gems while the gems last, then chests for gold while the gold keeps
// the star's price; false when neither can be paid.
bool BuyAtTheSirenRock(ScriptedPlayer& player) {
    player.Step("hero tokens at the Siren Rock");
    TapBuilding(player, "SirenRockButton");
    const int gems = ShownNumber(player, std::string(sirenRock) + "Gems/Amount");
    const int gold = ShownNumber(player, std::string(sirenRock) + "Gold/Amount");
    const int chests = ShownNumber(player, std::string(sirenRock) + "MultipleButton/Price");
    const char* buy = gems >= tokenGems ? "TokenButton" : gold >= chests + starGold ? "MultipleButton" : nullptr;
    if (buy) {
        player.Tap(std::string(sirenRock) + buy);
        const std::string take = std::string(sirenRock) + "TreasureConfirmMenu/OkButton";
        player.WaitUntil([&] { ReadDialogue(player); return player.IsShown(take); }, 15.0, "the purchase");
        player.Tap(take);
    }
    player.Tap(std::string(sirenRock) + "BackButton");
    ReadDialogue(player);
    return buy != nullptr;
}

// Every badge of the throne room whose mark says it is ready claimed, for its gold.
void ClaimTheReadyBadges(ScriptedPlayer& player) {
    constexpr int badgeCount = 20;
    const std::string page = "CastleWindow/ThroneRoomMenu/BadgePage/";
    player.Step("the badges' gold");
    TapBuilding(player, "CastleButton");
    player.Tap("CastleWindow/ThroneRoomMenu/MenuButton1");
    ReadDialogue(player);
    for (int badge = 0; badge < badgeCount; ++badge) {
        const std::string path = page + "Badge" + std::to_string(badge);
        // A badge's next level may be ready at once: claimed until its mark goes.
        for (int level = 0; player.IsShown(path + "/Ready") && level < 4; ++level) {
            player.Tap(path);
            ReadDialogue(player);
            player.Tap(page + "ClaimWindow/AcceptButton");
            player.Wait(1.0);
            ReadDialogue(player);
        }
    }
    player.Tap(page + "CloseButton");
    player.Tap("CastleWindow/ThroneRoomMenu/LeaveButton");
    ReadDialogue(player);
}

// The Knight's sheet in the tavern; whether his crests pay for the star.
bool KnightsCrestsSuffice(ScriptedPlayer& player) {
    player.Step("the Knight's crests");
    TapBuilding(player, "TavernButton");
    player.Tap(std::string(tavern) + "Owned/UnlockedList/Hero0");
    ReadDialogue(player);
    player.Tap(std::string(tavern) + "TavernHeroClickMenu/InfoButton");
    ReadDialogue(player);
    if (player.ReadText(std::string(tavern) + "HeroInfoMenu/Name") != "Knight")
        player.Stop("the first hero is not the Knight");
    const std::string crests = player.ReadText(std::string(tavern) + "HeroInfoMenu/TokenGroup/Tokens");
    const auto slash = crests.find('/');
    if (slash == std::string::npos) player.Stop("the Knight's crests read \"" + crests + "\"");
    if (std::stoi(crests) >= std::stoi(crests.substr(slash + 1))) return true;
    player.Tap(std::string(tavern) + "HeroInfoMenu/CloseButton");
    player.Tap(std::string(tavern) + "BackButton");
    ReadDialogue(player);
    return false;
}

// Quest 39: the Knight's crests bought at the Siren Rock until they pay for his first star, raised in the tavern;
// the gold of the ready badges taken first, since the crests come dear.
void RaiseTheKnightsFirstStar(ScriptedPlayer& player, QuestLog& quests) {
    quests.ExpectUnderWay(39);
    ClaimTheReadyBadges(player);
    while (!KnightsCrestsSuffice(player))
        if (!BuyAtTheSirenRock(player)) player.Stop("the gems and the gold ran out before the Knight had his crests");
    player.Step("the Knight's first star");
    player.Tap(std::string(tavern) + "HeroInfoMenu/UpgradeStarButton");
    player.Tap(player.WaitUntilShown("PopUps/UpStatMenu/Close", 5.0));  // the stats the star raised
    ReadDialogue(player);
    if (player.IsShown(std::string(tavern) + "HeroInfoMenu"))
        player.Tap(std::string(tavern) + "HeroInfoMenu/CloseButton");
    player.Tap(std::string(tavern) + "BackButton");
    ReadDialogue(player);
    ClaimAtTheQuestBoard(player, quests, 39);
}

// Quest 40: Saltend Harbor's taxes, taken from the town's bag.
void CollectSaltendsTaxes(ScriptedPlayer& player, QuestLog& quests) {
    SetOut(player, Run::GoOn, monk);
    WalkTheRoad(player, road, "Saltend Harbor");
    quests.ExpectUnderWay(40);
    EnterTheTown(player, "Saltend", saltendTown, SightsBut(saltendTown));
    CollectTheTaxes(player, "Saltend");
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 40);
}

// RiverRun's fields, where the goblins who carry twine roam: two ends of their grass, the town and the goblin camp.
constexpr int riverRunWest = 53, riverRunEast = 57, goblinCamp = 63;

// A walk through RiverRun's grass, fighting the goblins there, whose packs hold twine now and then.
void HuntGoblinsForTwine(ScriptedPlayer& player) {
    TryUntilNoneFalls(player, "on RiverRun's fields", [&] {
        SetOut(player);
        WalkTheRoad(player, road, "RiverRun Fields");
        player.Step("twine from the goblins");
        WalkBackAndForth(player, riverRunWest, riverRunEast, 12, {riverRunTown, goblinCamp});
    }, 5, Heal::AtHome);
    GoHome(player);
}

// Crafts a raft, hunting for what the recipe lacks first.
void CraftARaft(ScriptedPlayer& player) {
    CraftAtTheBlacksmith(player, "ToolsButton", "Raft", [&] { HuntGoblinsForTwine(player); });
}

// Quest 41: the raft crafted at the blacksmith.
void CraftTheRaft(ScriptedPlayer& player, QuestLog& quests) {
    quests.ExpectUnderWay(41);
    CraftARaft(player);
    ClaimAtTheQuestBoard(player, quests, 41);
}

constexpr const char* travel = "StoryWindow/TravelMenu/TravelTopMenu/";
constexpr const char* waterMenu = "StoryWindow/TravelOrFishMenu";
// Where the raft is put in on each level it sails from and the harbour it sails to next (the farther harbours
// open later in the story); RiverRun's town and camp are walked round.
struct Shore {
    std::string level, sailTo;
    int waterSpot;
    std::vector<int> avoid;
};
const std::vector<Shore> shores = {{"RiverRun Fields", "Raft Landing", 81, {riverRunTown, goblinCamp}},
                                   {"Raft Landing", "Old Meadow", 74, {}}};

// The destination button of the travel menu that reads `harbour`; stops when none does.
const SceneObject& HarbourButton(ScriptedPlayer& player, const std::string& harbour) {
    for (const SceneObject* button : player.At(std::string(travel) + "Destinations").Children())
        if (const Text* label = button->GetComponentInChildren<Text>();
            label && button->shownInScene() && label->text == harbour)
            return *button;
    player.Stop("the raft sails to no harbour named " + harbour);
}

// One trip by raft from the water spot of the level the hero stands on (a run that goes on where it stood at the
// water finds the spot's menu open); false when no raft was left to take.
bool SailOnce(ScriptedPlayer& player) {
    const std::string here = LevelShown(player);
    const auto shore = std::find_if(shores.begin(), shores.end(), [&](const Shore& s) { return s.level == here; });
    if (shore == shores.end()) player.Stop("no water spot known on " + here);
    player.Step("the raft from " + here);
    if (!player.IsShown(waterMenu))
        WalkToTile(player, shore->waterSpot, [&] { return player.IsShown(waterMenu); }, 60, "MapContainer",
                   shore->avoid);
    player.Tap(std::string(waterMenu) + "/TravelButton");
    if (player.ReadText(std::string(travel) + "RaftAmount") == "0") {
        player.Tap(std::string(travel) + "BackButton");
        return false;
    }
    player.Tap(HarbourButton(player, shore->sailTo));
    player.WaitUntil([&] { ReadDialogue(player); return player.IsShown("MapContainer/Player" + shore->sailTo); },
                     30.0, "the raft to land at " + shore->sailTo);
    player.Wait(2.0);  // the landing fades out
    ReadDialogue(player);
    return true;
}

// Along the road to the nearest level with a water spot for the raft, unless the hero stands on one.
void WalkToAShore(ScriptedPlayer& player) {
    const std::string here = LevelShown(player);
    if (std::any_of(shores.begin(), shores.end(), [&](const Shore& s) { return s.level == here; })) return;
    const auto from = [&](const std::string& level) {
        return std::abs(static_cast<int>(PlaceOnTheRoad(player, road, level)) -
                        static_cast<int>(PlaceOnTheRoad(player, road, here)));
    };
    const std::string west = "RiverRun Fields", east = "Raft Landing";
    WalkTheRoad(player, road, from(west) <= from(east) ? west : east);
}

// Quest 42: three trips by raft between the harbours, each from the nearest water spot; a raft that breaks on
// the way is crafted anew at home.
void MakeThreeRaftTrips(ScriptedPlayer& player, QuestLog& quests) {
    SetOut(player, Run::GoOn);
    quests.ExpectUnderWay(42);
    for (int trip = 1; player.IsShown(waterMenu) || !quests.GoalReachedOnTheMap(); ++trip) {
        if (trip > 6) player.Stop("six times at the water and three trips were not made");
        WalkToAShore(player);
        if (SailOnce(player)) continue;
        GoHome(player);
        CraftARaft(player);
        SetOut(player, Run::GoOn);
    }
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 42);
}
}  // namespace

bool PlayChapterThree(ScriptedPlayer& player, QuestLog& quests, int quest) {
    switch (quest) {
        case 34: FightTheSeaRaiders(player, quests); return true;
        case 35: PassTheSaltendGate(player, quests); return true;
        case 36: DefendTheFirstBorder(player, quests); return true;
        case 37: DefendTheSecondKingdom(player, quests); return true;
        case 38: DefeatTheRaiderCaptain(player, quests); return true;
        case 39: RaiseTheKnightsFirstStar(player, quests); return true;
        case 40: CollectSaltendsTaxes(player, quests); return true;
        case 41: CraftTheRaft(player, quests); return true;
        case 42: MakeThreeRaftTrips(player, quests); return true;
        default: return false;
    }
}
