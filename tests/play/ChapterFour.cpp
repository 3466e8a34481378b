// Chapter four of the main quest line: the sea serpents, Saltend's old Gilford, the misty isle, Glimmerwood and
// its fairies, the house's decoration, the Fairy Queen, the Nightshade, the festival and the goblin fortress.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiRect.h"
#include "play/Battles.h"
#include "play/CastleVisits.h"
#include "play/Chapters.h"
#include "play/MapErrands.h"
#include "play/MapWalk.h"
#include "play/QuestLog.h"
#include "play/ScriptedPlayer.h"
#include "play/Strength.h"

using namespace CastleVisits;
using namespace MapErrands;

namespace {
// The road east from the castle's meadow, level by level, with the tiles of each that a walk past leaves
// alone (the castle, towns, stage series, Glimmerwood's ferry): the castle's meadow first.
constexpr int glimmerwoodFerry = 77;
const Road road = {
    {"Castle Meadow", {42, 32}},
    {"Old Meadow", {}},
    {"RiverRun Fields", {12, 63}},
    {"Wolf Den", {52}},
    {"Goblin Hold", {}},
    {"Troll Bridge", {}},
    {"Everdawn Monastery", {65}},
    {"Boulder Pass", {}},
    {"Creepling Nest", {35}},
    {"Webbed Glade", {}},
    {"Thornwick", {31}},
    {"Kobold Mine", {}},
    {"Creeper Hollow", {}},
    {"Raft Landing", {}},
    {"Saltend Harbor", {26}},
    {"Gull Cliffs", {}},
    {"Wreck Beach", {44}},
    {"Frozen Reef", {}},
    {"Coral Shallows", {}},
    {"Glimmerwood Edge", {glimmerwoodFerry}},
    {"Fairy Ring", {74}},
    {"Nightshade Isle", {}},
    {"Everglow Isle", {}},
    {"Shadow Keep", {}},
};

constexpr int westGate = 40, eastGate = 49;

// Saltend's town and three tufts of the grass north of it, the third just south of the first; two tufts of the
// Fairy Ring's grass, where its hounds and hares come out with planks and nails.
constexpr int saltend = 26, saltendGrassWest = 12, saltendGrassEast = 15, saltendGrassSouth = 22, ringGrassWest = 54,
              ringGrassEast = 56;

// The Nightshade Isle's two tufts of shadowed grass side by side, and the Nightshade's own tile; the Shadow Keep's
// grass in its south, where the fortress guards walk, and the Fairy Queen's tile.
constexpr int isleGrassWest = 66, isleGrassEast = 67, nightshade = 45, keepGrassWest = 84, keepGrassEast = 86,
              fairyQueen = 46;

// The party's power (summed over the three heroes the tavern lists first) that the chapter's stretches ask, as
// measured on the party the line brings, strengthened at the castle before each quest: 795 at quest 43 (the
// Knight at level 22, the Archeress at 10, the Jester at 18) plays on to the Fairy Queen, 1,177 at quest 53
// (37, 19 and 30) through the fortress guards, each falling now and then. Below it the party trains on the
// grass named, ten trips at most between heals, until the tavern shows it: from quest 53 on the shadow sprites'
// own, where the training counts towards their quest.
struct Training {
    int power;
    const char* level;
    int from, to;
};
constexpr int shadowsQuest = 53;
constexpr Training toTheFairyRing{790, "Saltend Harbor", saltendGrassWest, saltendGrassSouth},
    toTheShadowKeep{1150, "Nightshade Isle", isleGrassWest, isleGrassEast};

void TrainFor(ScriptedPlayer& player, int quest) {
    const Training& training = quest < shadowsQuest ? toTheFairyRing : toTheShadowKeep;
    for (int trip = 1; PartyPower(player) < training.power; ++trip) {
        if (trip > 10)
            player.Stop("ten trips of training left the party below power " + std::to_string(training.power));
        TryUntilNoneFalls(player, "in training", [&] {
            SetOut(player);
            WalkTheRoad(player, road, training.level);
            player.Step("training on the grass of " + std::string(training.level));
            WalkBackAndForth(player, training.from, training.to, 30, {westGate, eastGate, saltend, nightshade});
        }, 5, Heal::AtHome);
        GoHome(player);
    }
}

// A main quest played out on the story map: from the castle to `level`, where `there` plays it (tried again
// after a fall), then home to its reward at the quest board.
void OnTheMap(ScriptedPlayer& player, QuestLog& quests, int quest, const std::string& level,
              const std::function<void()>& there) {
    TrainFor(player, quest);
    TryUntilNoneFalls(player, "at quest " + std::to_string(quest), [&] {
        SetOut(player);
        quests.ExpectUnderWay(quest);
        WalkTheRoad(player, road, level);
        there();
    }, 5, Heal::AtHome);
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, quest);
}

// A quest that counts the monsters of a level: its grass walked between two tufts, forty walks a trip and home to
// heal between trips, until the count is reached; then the reward at the quest board.
void Hunt(ScriptedPlayer& player, QuestLog& quests, int quest, const std::string& level, int from, int to,
          std::vector<int> avoid = {}) {
    constexpr int walksATrip = 40, trips = 10;
    avoid.insert(avoid.end(), {westGate, eastGate});
    TrainFor(player, quest);
    bool reached = false;
    for (int trip = 1; !reached; ++trip) {
        if (trip > trips) player.Stop("ten trips did not reach the quest's count");
        TryUntilNoneFalls(player, "at quest " + std::to_string(quest), [&] {
            SetOut(player);
            quests.ExpectUnderWay(quest);
            WalkTheRoad(player, road, level);
            reached = Grind(player, quests, from, to, avoid, walksATrip);
        }, 5, Heal::AtHome);
        GoHome(player);
    }
    ClaimAtTheQuestBoard(player, quests, quest);
}

constexpr const char* town = "StoryWindow/TownMenu/";
const std::vector<int> byTheHarbour = {westGate, eastGate, 47, 35, 75};
constexpr double aDay = 24.0 * 60.0 * 60.0;

// The town's quest board: every quest whose goal is met handed in. Returns how many are still open.
int HandInTheTownQuests(ScriptedPlayer& player) {
    player.Step("Saltend's quest board");
    player.Tap(std::string(town) + "QuestButton");
    ReadDialogue(player);
    int open = 0;
    for (int k = 0; k < 2; ++k) {
        const std::string row = std::string(town) + "QuestMenu/Quest" + std::to_string(k) + "/";
        if (player.CanTap(row + "AcceptButton")) {
            player.Tap(row + "AcceptButton");
            player.Wait(1.0);
            ReadDialogue(player);
        }
        if (player.IsShown(row + "Info")) ++open;
    }
    player.Tap(std::string(town) + "QuestMenu/CloseButton");
    player.Tap(std::string(town) + "ExitButton");
    ReadDialogue(player);
    return open;
}

// Quest 44: old Gilford's four town quests. Saltend's board holds two at a time, and puts up new ones each day:
// the grass walked for the monsters and their spoils, the quests handed in, and a night slept for new ones when
// the board is done or its quests do not move on. Home to heal after every few visits, as the grass wears the
// party down.
void HelpOldGilford(ScriptedPlayer& player, QuestLog& quests) {
    constexpr int visitsATrip = 4, trips = 8;
    std::vector<int> aroundSaltend = byTheHarbour;
    aroundSaltend.push_back(saltend);
    TrainFor(player, 44);
    int sinceNewQuests = 0;
    bool done = false;
    for (int trip = 1; !done; ++trip) {
        if (trip > trips) player.Stop("eight trips to Saltend's board did not finish Gilford's quests");
        TryUntilNoneFalls(player, "at quest 44", [&] {
            SetOut(player);
            quests.ExpectUnderWay(44);
            WalkTheRoad(player, road, "Saltend Harbor");
            for (int visit = 0; visit < visitsATrip; ++visit, ++sinceNewQuests) {
                EnterTheTown(player, "Saltend", saltend, byTheHarbour);
                const int open = HandInTheTownQuests(player);
                if ((done = quests.GoalReachedOnTheMap())) return;
                if (open == 0 || sinceNewQuests >= 3) {
                    player.Step("a night for new town quests");
                    player.Sleep(aDay);
                    player.SwitchAway();
                    sinceNewQuests = 0;
                }
                player.Step("Saltend's grass");
                WalkBackAndForth(player, saltendGrassWest, saltendGrassEast, 6, aroundSaltend);
            }
        }, 5, Heal::AtHome);
        GoHome(player);
    }
    ClaimAtTheQuestBoard(player, quests, 44);
}

// The shown figure on the map whose picture is `picture` (a story object placed for the quest), or none.
const SceneObject* Figure(ScriptedPlayer& player, const std::string& picture) {
    for (const SceneObject* child : player.At("MapContainer").Children()) {
        const SpriteRenderer* look = child->GetComponent<SpriteRenderer>();
        if (child->name == "Monster" && child->shownInScene() && look && look->sprite.name.starts_with(picture))
            return child;
    }
    return nullptr;
}

// Walks into the figure with that picture and fights it, until it has left the map.
void Defeat(ScriptedPlayer& player, const std::string& name, const std::string& picture) {
    player.Step(name);
    if (!Figure(player, picture)) player.Stop("the map shows no " + name);
    WalkTowards(
        player, [&] { return Figure(player, picture); },
        [&] { return !player.IsShown("BattleWindow") && !Figure(player, picture); }, 60, "MapContainer",
        {westGate, eastGate});
    ReadDialogue(player);
}

// A boss of the map, at quest `quest` on `level`.
void DefeatTheBoss(ScriptedPlayer& player, QuestLog& quests, int quest, const std::string& level,
                   const std::string& name, const std::string& picture) {
    OnTheMap(player, quests, quest, level, [&] { Defeat(player, name, picture); });
}

// Whether the glowing fairy has flown on from where it was: gone from the wood, or to another spot.
bool FlownOn(ScriptedPlayer& player, Vec3 from) {
    const SceneObject* fairy = Figure(player, "map_fairy_glow");
    return !fairy || fairy->position().x != from.x || fairy->position().y != from.y;
}

// Quest 46: the glowing fairy, touched spot after spot as it flits between the Fairy Ring and Glimmerwood's
// edge, until it joins the party.
void FollowTheGlowingFairy(ScriptedPlayer& player, QuestLog& quests) {
    SetOut(player);
    quests.ExpectUnderWay(46);
    WalkTheRoad(player, road, "Fairy Ring");
    for (int touch = 1; !quests.GoalReachedOnTheMap(); ++touch) {
        if (touch > 12) player.Stop("the glowing fairy did not join after twelve touches");
        if (!Figure(player, "map_fairy_glow"))  // flown to the other wood
            WalkTheRoad(player, road, LevelShown(player) == "Fairy Ring" ? "Glimmerwood Edge" : "Fairy Ring");
        player.Step("the glowing fairy, touch " + std::to_string(touch));
        const SceneObject* fairy = Figure(player, "map_fairy_glow");
        if (!fairy) player.Stop("the glowing fairy is on neither wood");
        const Vec3 from = fairy->position();
        WalkTowards(
            player, [&] { return Figure(player, "map_fairy_glow"); },
            [&] { return FlownOn(player, from) || player.IsShown("DisplayWindow/TapArea"); }, 60, "MapContainer",
            {westGate, eastGate, glimmerwoodFerry});
        player.Wait(1.0);  // on to its next spot
        ReadDialogue(player);
        if (player.IsShown("PopUps/HeroUnlock/Close")) player.Tap("PopUps/HeroUnlock/Close");
    }
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 46);
}

// Two tufts of the Frozen Reef's grass, where its sea serpents come up, and two of the brambles in the north of
// Glimmerwood's edge, where its thorn sprites live.
constexpr int reefGrassWest = 61, reefGrassEast = 66, edgeBrambleWest = 13, edgeBrambleEast = 16;
constexpr const char* smith = "CastleWindow/BlackSmithMenu/";
constexpr const char* crafting = "CastleWindow/BlackSmithMenu/CraftMenu/";
constexpr const char* recipe = "CastleWindow/BlackSmithMenu/CraftMenu/CraftDecoMenu/DecoCraftMenu/";
// The crate and the chair of the wooden set.
constexpr int crate = 13, chair = 0;

// Swipes the scroll list at `list` until the row at `row` lies inside its frame, for a tap.
void ScrollIntoView(ScriptedPlayer& player, const std::string& list, const std::string& row) {
    constexpr float reach = 160.f;
    const Vec2 frame = player.ScreenMiddle(list);
    // The row's middle lies that far from the frame's at most while all of the row shows.
    const auto height = [&](const std::string& path) { return player.At(path).GetComponent<UiRect>()->size().y; };
    const float half = (height(list) - height(row)) / 2.f;
    for (int swipe = 0; swipe < 12; ++swipe) {
        const float offset = player.ScreenMiddle(row).y - frame.y;
        if (offset > -half && offset < half) return;
        // The finger moves the list the way it slides: up to bring a row from below.
        const float way = offset < 0.f ? reach : -reach;
        player.Swipe({frame.x, frame.y - way / 2.f}, {frame.x, frame.y + way / 2.f});
        player.Wait(0.5);
    }
    player.Stop("twelve swipes did not bring " + row + " into its list");
}

// The blacksmith's recipe of a decoration of the wooden set, opened through the crafting's decoration sets.
void OpenTheDecorationsRecipe(ScriptedPlayer& player, int decoration) {
    player.Step("the blacksmith's decorations");
    TapBuilding(player, "BlackSmithButton");
    player.Tap(std::string(smith) + "CraftButton");
    ReadDialogue(player);
    player.Tap(std::string(crafting) + "TopMenu/DecorButton");
    ReadDialogue(player);
    player.Tap(std::string(crafting) + "CraftDecoMenu/DecoTopMenu/SetButton0");
    const std::string list = std::string(crafting) + "CraftDecoMenu/DecoChoiceMenu/DecoScroll";
    const std::string row = list + "/Content/Wood" + std::to_string(decoration);
    ScrollIntoView(player, list, row);
    player.Tap(row);
    ReadDialogue(player);
}

// Out of the decoration recipe and the blacksmith, back to the castle.
void LeaveTheRecipe(ScriptedPlayer& player) {
    player.Tap(std::string(crafting) + "CraftDecoMenu/BackButton");
    player.Tap(std::string(crafting) + "CraftDecoMenu/DecoTopMenu/BackButton");
    player.Tap(std::string(crafting) + "CloseButton");
    player.Tap(std::string(smith) + "BackButton");
    ReadDialogue(player);
}

// Out to the Fairy Ring and its grass walked, for the planks and nails its monsters drop, and home.
void GatherPlanksAndNails(ScriptedPlayer& player, int quest) {
    TrainFor(player, quest);
    TryUntilNoneFalls(player, "in the Fairy Ring", [&] {
        SetOut(player);
        WalkTheRoad(player, road, "Fairy Ring");
        player.Step("planks and nails in the Fairy Ring");
        WalkBackAndForth(player, ringGrassWest, ringGrassEast, 12, {westGate, eastGate, 74});
    }, 5, Heal::AtHome);
    GoHome(player);
}

// Crafts `count` of a decoration of the wooden set at the blacksmith at quest `quest`, out for its planks and
// nails between tries. The nails come slowly: the Moon Hare that drops them only ever joins a battle.
void CraftDecorations(ScriptedPlayer& player, int quest, int decoration, int count) {
    for (int crafted = 0, trip = 0; crafted < count; ++trip) {
        if (trip > 20) player.Stop("twenty trips for planks and nails did not pay for the decorations");
        OpenTheDecorationsRecipe(player, decoration);
        for (; crafted < count && player.CanTap(std::string(recipe) + "CraftButton"); ++crafted) {
            player.Tap(std::string(recipe) + "CraftButton");
            player.Wait(1.0);
            ReadDialogue(player);
        }
        LeaveTheRecipe(player);
        if (crafted < count) GatherPlanksAndNails(player, quest);
    }
}

// Quest 49: a decoration for the house; until quest 51 the blacksmith lets a crate be the first.
void CraftADecoration(ScriptedPlayer& player, QuestLog& quests) {
    quests.ExpectUnderWay(49);
    CraftDecorations(player, 49, crate, 1);
    ClaimAtTheQuestBoard(player, quests, 49);
}
constexpr const char* editor = "StoryWindow/DecoEditor/";
// The castle's meadow, its gate to the farm, and the farm's door of the house.
constexpr int castleTile = 42, castleSign = 32, farmDoor = 24;

// Out of the castle over the meadow and the farm into the house.
void GoIntoTheHouse(ScriptedPlayer& player) {
    SetOut(player);
    player.Step("the way to the farm");
    WalkToTile(player, westGate, [&] { return LevelShown(player) == "Farm"; }, 60, "MapContainer",
               {castleTile, castleSign});
    ReadDialogue(player);
    player.Step("the way into the house");
    WalkToTile(player, farmDoor, [&] { return player.IsShown("StoryWindow/DecorButton"); });
    player.Wait(1.0);
    ReadDialogue(player);
}

// The house's decorate button, which opens its decorating with the fancy points it holds.
void StartDecorating(ScriptedPlayer& player) {
    player.Step("the house's decorating");
    player.Tap("StoryWindow/DecorButton");
    ReadDialogue(player);
    player.WaitUntilShown(std::string(editor) + "TopButtonMenu", 3.0);
}

// The fancy points the decorating shows for the house.
int FancyPoints(ScriptedPlayer& player) {
    return std::atoi(player.ReadText(std::string(editor) + "TotalPoints").c_str());
}

// A crate of the stock set in the house: chosen from the wooden set, the cursor moved round from the middle of the
// floor until the Set button shows that it fits, and set. Back to the decorating's first choices.
void PlaceACrate(ScriptedPlayer& player) {
    player.Step("a crate placed in the house");
    player.Tap(std::string(editor) + "TopButtonMenu/DecorateButton");
    player.Tap(std::string(editor) + "DecorTypeChoiceMenu/SetButton0");
    player.Tap(std::string(editor) + "DecorChoiceMenu/Content/Wood" + std::to_string(crate));
    const char* const round[] = {"RightButton", "DownButton", "LeftButton", "LeftButton", "UpButton",
                                 "UpButton",    "RightButton", "RightButton", "RightButton"};
    for (const char* move : round) {
        if (player.IsShown(std::string(editor) + "SetDecoButton")) break;
        player.Tap(std::string(editor) + "DecoMoveButtons/" + move);
    }
    const int before = FancyPoints(player);
    player.Tap(std::string(editor) + "SetDecoButton");
    player.Wait(1.0);
    // The last one of the stock set, the list comes back; with more, the next waits on the cursor.
    if (player.IsShown(std::string(editor) + "BackPlaceButton")) player.Tap(std::string(editor) + "BackPlaceButton");
    if (FancyPoints(player) <= before) player.Stop("the house's fancy points did not grow with the crate");
    player.Tap(std::string(editor) + "DecorChoiceMenu/BackButton");
    player.Tap(std::string(editor) + "DecorTypeChoiceMenu/BackButton");
}

void StopDecorating(ScriptedPlayer& player) {
    player.Tap(std::string(editor) + "TopButtonMenu/ExitButton");
    ReadDialogue(player);
}

// Quest 50: a crate crafted and set in the house.
void FurnishTheHouse(ScriptedPlayer& player, QuestLog& quests) {
    quests.ExpectUnderWay(50);
    CraftDecorations(player, 50, crate, 1);
    GoIntoTheHouse(player);
    StartDecorating(player);
    PlaceACrate(player);
    StopDecorating(player);
    if (!quests.GoalReachedOnTheMap()) player.Stop("the crate crafted and placed did not reach the quest's goal");
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 50);
}

// Quest 51: sixty fancy points, which the house's decorating counts as it opens.
void ReachSixtyFancyPoints(ScriptedPlayer& player, QuestLog& quests) {
    constexpr int wanted = 60;
    quests.ExpectUnderWay(51);
    GoIntoTheHouse(player);
    StartDecorating(player);
    const int points = FancyPoints(player);
    if (points < wanted) player.Stop("the house shows " + std::to_string(points) + " fancy points");
    StopDecorating(player);
    if (!quests.GoalReachedOnTheMap())
        player.Stop("the house's " + std::to_string(points) + " fancy points do not count");
    GoHome(player);
    ClaimAtTheQuestBoard(player, quests, 51);
}

// The Fairy Queen of the Shadow Keep, walked to until she speaks, and listened to.
void SpeakWithTheQueen(ScriptedPlayer& player) {
    player.Step("the Fairy Queen");
    WalkTowards(player, [&] { return Figure(player, "npc_queen"); }, [&] { return SpeaksNow(player, "Fairy Queen"); },
                60, "MapContainer", {westGate});
    ReadDialogue(player);
}

// Quest 52: Glimmerwood's ferry over to the isles, on to the Shadow Keep and a word with the Fairy Queen.
void MeetTheFairyQueen(ScriptedPlayer& player, QuestLog& quests) {
    OnTheMap(player, quests, 52, "Glimmerwood Edge", [&] {
        player.Step("the Everglow Ferry");
        WalkToTile(player, glimmerwoodFerry, [&] { return LevelShown(player) == "Nightshade Isle"; }, 60,
                   "MapContainer", {westGate, eastGate});
        ReadDialogue(player);
        WalkTheRoad(player, road, "Shadow Keep");
        SpeakWithTheQueen(player);
    });
}
// Quest 55: three crates for the fairies' festival.
void CraftCratesForTheFestival(ScriptedPlayer& player, QuestLog& quests) {
    quests.ExpectUnderWay(55);
    CraftDecorations(player, 55, crate, 3);
    ClaimAtTheQuestBoard(player, quests, 55);
}

// Quest 57, where this release's story ends: the quest board reads it with its number and text and offers
// nothing to claim, and the save on disk stands at it.
void SeeTheStoryContinueInAComingUpdate(ScriptedPlayer& player, QuestLog& quests) {
    constexpr const char* board = "CastleWindow/ThroneRoomMenu/QuestBoard/";
    quests.ExpectUnderWay(57);
    player.Step("the story's end at the quest board");
    TapBuilding(player, "CastleButton");
    player.Tap("CastleWindow/ThroneRoomMenu/MenuButton0");
    ReadDialogue(player);
    const std::string number = player.ReadText(std::string(board) + "QuestNum");
    const std::string text = player.ReadText(std::string(board) + "Summary");
    if (number != "#57" || text != "The story continues in a coming update.")
        player.Stop("the quest board reads " + number + " \"" + text + "\" at the story's end");
    if (player.CanTap(std::string(board) + "AcceptButton")) player.Stop("the story's end offers a reward to claim");
}
}  // namespace

bool PlayChapterFour(ScriptedPlayer& player, QuestLog& quests, int quest) {
    if (quest < 43 || quest > 57) return false;
    if (quest < 57) Strength::StrengthenTheParty(player);
    switch (quest) {
        case 43: Hunt(player, quests, 43, "Frozen Reef", reefGrassWest, reefGrassEast); return true;
        case 44: HelpOldGilford(player, quests); return true;
        case 45: DefeatTheBoss(player, quests, 45, "Coral Shallows", "Coral Guardian", "mon_107"); return true;
        case 46: FollowTheGlowingFairy(player, quests); return true;
        case 47:
            Hunt(player, quests, 47, "Glimmerwood Edge", edgeBrambleWest, edgeBrambleEast, {glimmerwoodFerry});
            return true;
        case 48: DefeatTheBoss(player, quests, 48, "Fairy Ring", "Bramble King", "mon_108"); return true;
        case 49: CraftADecoration(player, quests); return true;
        case 50: FurnishTheHouse(player, quests); return true;
        case 51: ReachSixtyFancyPoints(player, quests); return true;
        case 52: MeetTheFairyQueen(player, quests); return true;
        case 53: Hunt(player, quests, 53, "Nightshade Isle", isleGrassWest, isleGrassEast, {nightshade}); return true;
        case 54: DefeatTheBoss(player, quests, 54, "Nightshade Isle", "Nightshade", "mon_110"); return true;
        case 55: CraftCratesForTheFestival(player, quests); return true;
        case 56: Hunt(player, quests, 56, "Shadow Keep", keepGrassWest, keepGrassEast, {fairyQueen}); return true;
        case 57: SeeTheStoryContinueInAComingUpdate(player, quests); return true;
        default: return false;
    }
}
