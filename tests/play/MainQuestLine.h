#pragma once
// The scripted player's road through the main quest line: the fixture that plays each quest from the first start,
// shared by the tests that play the line and those that play on from a point of it.
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "play/Battles.h"
#include "play/BetweenChapters.h"
#include "play/CastleVisits.h"
#include "play/Chapters.h"
#include "play/MapErrands.h"
#include "play/MapWalk.h"
#include "play/PlayTest.h"
#include "play/QuestLog.h"
#include "play/StageSeries.h"

// The places of the road on the story levels: the house's door, a farm plot, the farm's gate to the meadow and
// the castle on the meadow.
constexpr int houseDoor = 94, firstPlot = 53, farmGate = 90, castleTile = 42, castleGate = 32;
// Two ends of the meadow's grass, walked between for its monsters.
constexpr int meadowWest = 21, meadowEast = 27;
constexpr int badgeCount = 20;
// The gate of the castle's meadow and of the old meadow towards RiverRun.
constexpr int eastGate = 49;
// RiverRun's fields: two ends of their grass, the town and the goblin camp.
constexpr int riverRunWest = 53, riverRunEast = 57, riverRunTown = 12, goblinCamp = 63;
// Where the troll keeps his bridge, two tufts of its grass and the level's west gate.
constexpr int trollTile = 57, bridgeGrassWest = 46, bridgeGrassEast = 28, westGate = 40;
// Two tufts of tall grass side by side by the troll's bridge, where every step can meet its goblin brutes, and
// the fishing spot on the way to them.
constexpr int bridgeTallGrassWest = 17, bridgeTallGrassEast = 18, bridgeFishingSpot = 13;
// Two ends of the wolf den's grass in the hills, and the den itself.
constexpr int denGrassWest = 31, denGrassEast = 35, denTile = 52;
// The Everdawn Monastery's gate, where its stage series stands.
constexpr int monasteryGate = 65;
// The Monk's place in the tavern's rows.
constexpr int monk = 6;
constexpr const char* town = "StoryWindow/TownMenu";
constexpr const char* topMenu = "DungeonTopUI/Bar/MenuButton";
constexpr const char* topMenuClose = "DungeonTopUI/UIMenu/CloseButton";

class MainQuestLine : public PlayTest {
protected:
    QuestLog quests{player, folder.path()};

    // The title's language choice (English) and Continue, on to the choice of a new or a loaded game.
    void ContinueInEnglish() {
        player.WaitUntilShown("LanguageMenu/Panel/Accept", 10.0);
        player.Tap("LanguageMenu/Panel/Language0");
        player.Tap("LanguageMenu/Panel/Accept");
        player.Tap("StartWindow/ContinueButton");
    }

    // The title in English and a new game, then the opening story to its end.
    void StartANewGameInEnglish() {
        player.Step("the title");
        ContinueInEnglish();
        player.Tap(player.WaitUntilShown("LoginMenu/Panel/NewGameChoices/New", 5.0).Path());
        player.Step("the opening story");
        player.WaitUntilShown("IntroScene/TapArea", 5.0);
        for (int tap = 0; player.IsShown("IntroScene/TapArea"); ++tap) {
            if (tap > 40) player.Stop("the opening story does not end");
            player.Wait(2.5);  // the scene fades in and its line shows
            player.Tap("IntroScene/TapArea");
        }
        player.WaitUntilShown("StoryWindow", 5.0);
        player.Wait(3.0);  // the guide begins
        ReadDialogue(player);
    }

    // Quest 0: the three rats of the house, each walked into and fought.
    void ChaseTheRats() {
        quests.ExpectUnderWay(0);
        for (int rat = 1; rat <= 3; ++rat) {
            player.Step("the house's rat " + std::to_string(rat));
            WalkTowards(
                player, [this] { return player.At("MapContainer").FindChild("Monster"); },
                [this] { return player.IsShown("BattleWindow"); });
            if (!FightBattle(player)) player.Stop("the rat was not beaten");
            player.Wait(1.0);
        }
        ReadDialogue(player);
        quests.ExpectDone(0);
    }

    // Quest 1: the bread eaten from the top menu. The guide's line about the menu lies under it until it closes.
    void EatTheBread() {
        quests.ExpectUnderWay(1);
        player.Step("the bread");
        player.Tap(topMenu);
        player.Tap("DungeonTopUI/UIMenu/Slot");
        player.Tap("DungeonTopUI/UIMenu/ItemChoiceMenu/StoryItems/KindButton");
        player.Tap("DungeonTopUI/UIMenu/ItemChoiceMenu/ChooseItemMenu/Potions/PotionSlot");
        player.Tap(topMenuClose);
        ReadDialogue(player);
        quests.ExpectDone(1);
    }

    // Quest 2: out of the door to the farm, a seed planted and watered.
    void PlantAndWater() {
        quests.ExpectUnderWay(2);
        player.Step("the house's door");
        WalkToTile(player, houseDoor, [this] { return HeroOnMap(player).name == "PlayerFarm"; });
        ReadDialogue(player);
        player.Step("the farm");
        WalkToTile(player, firstPlot, [this] { return player.IsShown("FarmMenu"); });
        ReadDialogue(player);  // the guide explains the farm over it
        player.Tap("FarmMenu/FarmButton0");  // plant
        player.Tap("FarmMenu/PlantSelectMenu/Seed0");
        player.Wait(2.0);
        ReadDialogue(player);
        player.Tap("FarmMenu/FarmButton1");  // water
        player.Wait(2.0);
        ReadDialogue(player);
        player.Tap("FarmMenu/CloseButton");
        ReadDialogue(player);
        quests.ExpectDone(2);
    }

    // Quest 3: over the meadow to the castle.
    void WalkToTheCastle() {
        quests.ExpectUnderWay(3);
        player.Step("the farm's gate");
        WalkToTile(player, farmGate, [this] { return HeroOnMap(player).name == "PlayerCastle Meadow"; });
        ReadDialogue(player);
        player.Step("the castle on the meadow");
        WalkToTile(player, castleTile, [this] { return player.IsShown("CastleWindow"); });
        player.Wait(1.0);
        ReadDialogue(player);
        quests.ExpectDone(3);
    }

    // Quest 4: the king in the throne room; his quest board hands out the quest's reward.
    void MeetTheKing() {
        player.Step("the throne room");
        CastleVisits::TapBuilding(player, "CastleButton");
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 4);
    }

    // The tavern's lesson: the hero's row, its menu and its sheet.
    void VisitTheTavern() {
        player.Step("the tavern");
        CastleVisits::TapBuilding(player, "TavernButton");
        player.Tap("CastleWindow/TavernMenu/Owned/UnlockedList/Hero0");
        ReadDialogue(player);
        player.Tap("CastleWindow/TavernMenu/TavernHeroClickMenu/InfoButton");
        ReadDialogue(player);
        player.Tap("CastleWindow/TavernMenu/HeroInfoMenu/CloseButton");
        player.Tap("CastleWindow/TavernMenu/BackButton");
        ReadDialogue(player);
    }

    // Quest 5: raw meat from the meadow's monsters, fought on its grass until the top menu counts five.
    void GatherRawMeat() {
        VisitTheTavern();
        CastleVisits::SetOut(player);
        quests.ExpectUnderWay(5);
        MapErrands::GrindToTheGoal(player, quests, meadowWest, meadowEast, {castleTile, castleGate});
        player.Step("back to the castle");
        WalkToTile(player, castleTile, [this] { return player.IsShown("CastleWindow"); });
        ReadDialogue(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 5);
    }

    // Out of the gate and straight back in: the castle's guide speaks again as the castle opens.
    void ComeBackIn() {
        CastleVisits::SetOut(player);
        player.Step("back into the castle");
        WalkToTile(player, castleTile, [this] { return player.IsShown("CastleWindow"); });
        ReadDialogue(player);
    }

    // The Siren Rock's free chest, which holds the ore and the wood for the blacksmith; its purse shows the
    // gold of the save.
    void OpenTheFreeChest() {
        player.Step("the Siren Rock");
        CastleVisits::TapBuilding(player, "SirenRockButton");
        quests.ExpectStoredGold(player.ReadText("CastleWindow/TreasureMenu/Gold/Amount"));
        player.Tap("CastleWindow/TreasureMenu/SingleButton");
        constexpr const char* take = "CastleWindow/TreasureMenu/TreasureConfirmMenu/OkButton";
        player.WaitUntil([this] { ReadDialogue(player); return player.IsShown(take); }, 15.0, "the chest to open");
        player.Tap(take);
        ReadDialogue(player);
        player.Tap("CastleWindow/TreasureMenu/BackButton");
        ReadDialogue(player);
    }

    // The blacksmith's lesson: the forge, the sword fortified with the chest's ore and wood, the inventory.
    void LearnTheForge() {
        player.Step("the blacksmith");
        constexpr const char* forge = "CastleWindow/BlackSmithMenu/ForgeMenu/";
        CastleVisits::TapBuilding(player, "BlackSmithButton");
        player.Tap("CastleWindow/BlackSmithMenu/ForgeButton");
        ReadDialogue(player);
        player.Tap(std::string(forge) + "GoToFortifyButton");
        ReadDialogue(player);
        player.Tap(std::string(forge) + "FortifyMenu/FortifyButton");
        player.Wait(2.0);
        ReadDialogue(player);
        player.Tap(std::string(forge) + "FortifyMenu/CloseButton");
        player.Tap(std::string(forge) + "CloseButton");
        player.Tap("CastleWindow/BlackSmithMenu/InventoryButton");
        ReadDialogue(player);
        player.Tap("CastleWindow/BlackSmithMenu/InventoryMenu/CloseButton");
        player.Tap("CastleWindow/BlackSmithMenu/BackButton");
        ReadDialogue(player);
    }

    // Quest 7: the castle's lessons on the way (the Siren Rock, the blacksmith), then through the portal down to
    // floor 5 of the dungeon, stairs after stairs, and home by the stairs' castle button.
    void ReachFloorFive() {
        ComeBackIn();
        OpenTheFreeChest();
        LearnTheForge();
        CastleVisits::EnterTheDungeon(player);
        quests.ExpectUnderWay(7);
        MapErrands::Descend(player, 5);
        player.Step("the dungeon's floor 5");
        FindTheStairs(player);
        player.Tap("GameWindow/DescendMenu/CastleButton");
        player.Wait(2.0);
        ReadDialogue(player);
        player.WaitUntilShown("CastleWindow", 5.0);
        ReadDialogue(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 7);
    }

    // Quest 8: a badge whose mark says it is ready, claimed on the throne room's badge page.
    void ClaimTheFirstBadge() {
        player.Step("the badges");
        constexpr const char* page = "CastleWindow/ThroneRoomMenu/BadgePage/";
        CastleVisits::TapBuilding(player, "CastleButton");
        player.Tap("CastleWindow/ThroneRoomMenu/MenuButton1");
        ReadDialogue(player);
        int ready = 0;
        while (!player.IsShown(std::string(page) + "Badge" + std::to_string(ready) + "/Ready"))
            if (++ready == badgeCount) player.Stop("no badge is marked ready");
        player.Tap(std::string(page) + "Badge" + std::to_string(ready));
        ReadDialogue(player);
        player.Tap(std::string(page) + "ClaimWindow/AcceptButton");  // which closes the claim window
        player.Wait(1.0);
        ReadDialogue(player);
        player.Tap(std::string(page) + "CloseButton");
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 8);
    }

    // Quest 9: the Jester, free now, hired from the tavern's locked row.
    void HireTheJester() {
        Hire(2, "Jester");
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 9);
    }

    // Hires hero `id` of the tavern's locked row, checking that the hire menu names it `name`.
    void Hire(int id, const std::string& name) {
        if (!OpenTheHire(id, name)) player.Stop("the tavern does not offer to hire the " + name);
        TakeTheHire();
    }

    // The tavern's hire menu of hero `id` of the locked row, checked to name it `name`; whether it offers the hire.
    bool OpenTheHire(int id, const std::string& name) {
        player.Step("the " + name + " at the tavern");
        CastleVisits::TapBuilding(player, "TavernButton");
        player.Tap("CastleWindow/TavernMenu/Locked/LockedList/Hero" + std::to_string(id));
        ReadDialogue(player);
        if (player.ReadText("CastleWindow/TavernMenu/HeroHireMenu/Name") != name)
            player.Stop("the tavern's locked hero " + std::to_string(id) + " is not the " + name);
        return player.CanTap("CastleWindow/TavernMenu/HeroHireMenu/HireButton");
    }

    // Hires the hero of the hire menu shown, and out of the tavern.
    void TakeTheHire() {
        player.Tap("CastleWindow/TavernMenu/HeroHireMenu/HireButton");
        player.Wait(2.0);
        ReadDialogue(player);
        player.Tap("PopUps/HeroUnlock/Close");
        if (player.IsShown("CastleWindow/TavernMenu/HeroHireMenu"))
            player.Tap("CastleWindow/TavernMenu/HeroHireMenu/CloseButton");
        player.Tap("CastleWindow/TavernMenu/BackButton");
        ReadDialogue(player);
    }

    // Over the meadows to RiverRun's fields: the meadow's east gate, then the old meadow's.
    void WalkToRiverRunFields() {
        MapErrands::WalkThroughGate(player, "Old Meadow", true, {castleTile, castleGate});
        MapErrands::WalkThroughGate(player, "RiverRun Fields");
    }

    // Quest 10: the goblin camp on RiverRun's fields.
    void DefeatTheGoblinCamp() {
        CastleVisits::SetOut(player);
        WalkToRiverRunFields();
        quests.ExpectUnderWay(10);
        TakeTheStages("the goblin camp");
        CastleVisits::GoHome(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 10);
    }

    // The stage series of the level shown, walked to and its three stages fought from its menu.
    void TakeTheStages(const std::string& name) {
        OpenTheStages(player, name);
        if (!FightTheStages(player, name)) player.Stop("the stage was lost");
    }

    // Quest 11: goblins fought on RiverRun's fields, walked up and down (clear of the town and the camp) until
    // the top menu counts six.
    void DriveOffTheGoblins() {
        CastleVisits::TryUntilNoneFalls(player, "on RiverRun's fields", [this] {
            CastleVisits::SetOut(player);
            WalkToRiverRunFields();
            quests.ExpectUnderWay(11);
            MapErrands::GrindToTheGoal(player, quests, riverRunWest, riverRunEast, {riverRunTown, goblinCamp});
        });
        CastleVisits::GoHome(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 11);
    }

    // Out to RiverRun's fields and onto the town's tile until its screen opens, at quest `quest`.
    void EnterRiverRun(int quest) {
        CastleVisits::TryUntilNoneFalls(player, "on the way to RiverRun", [this, quest] {
            CastleVisits::SetOut(player);
            WalkToRiverRunFields();
            quests.ExpectUnderWay(quest);
            MapErrands::EnterTheTown(player, "RiverRun", riverRunTown);
        });
    }

    // Out of the town and home to the king's quest board for quest `quest`.
    void LeaveTownForTheBoard(int quest) {
        player.Tap(std::string(town) + "/ExitButton");
        CastleVisits::GoHome(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, quest);
    }

    // Quest 12: RiverRun itself, freed by the first visit.
    void VisitRiverRun() {
        EnterRiverRun(12);
        LeaveTownForTheBoard(12);
    }

    // Quest 13: the taxes of freed RiverRun, taken from the town's bag.
    void CollectRiverRunsTaxes() {
        EnterRiverRun(13);
        MapErrands::CollectTheTaxes(player, "RiverRun");
        CastleVisits::GoHome(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 13);
    }

    // Quest 14: the troll under the bridge, who says what he wants.
    void HearTheTroll() {
        CastleVisits::TryUntilNoneFalls(player, "on the way to the troll", [this] { WalkToTheTroll(14); });
        CastleVisits::GoHome(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 14);
    }

    // East past RiverRun, the Wolf Den and the Goblin Hold to the troll's bridge at quest `quest`, and a word
    // with him.
    void WalkToTheTroll(int quest) {
        CastleVisits::SetOut(player);
        WalkToRiverRunFields();
        quests.ExpectUnderWay(quest);
        MapErrands::WalkThroughGate(player, "Wolf Den", true, {riverRunTown, goblinCamp});
        MapErrands::WalkThroughGate(player, "Goblin Hold");
        MapErrands::WalkThroughGate(player, "Troll Bridge");
        TalkToTheTroll();
    }

    void TalkToTheTroll() {
        MapErrands::TalkTo(player, "Troll", trollTile, {westGate, eastGate});
    }

    // Quest 15: the fishing rod crafted at the blacksmith. Its second stick is found in the brush: the meadow's
    // grass walked up and down until the recipe can be made.
    void CraftTheFishingRod() {
        CastleVisits::CraftAtTheBlacksmith(player, "ToolsButton", "Simple Fishing Rod", [this] {
            CastleVisits::SetOut(player);
            player.Step("sticks in the brush");
            MapErrands::WalkBackAndForth(player, meadowWest, meadowEast, 12, {castleTile, castleGate});
            CastleVisits::GoHome(player);
        });
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 15);
    }

    // Quest 16: two honeycombs for the troll, from the giant bees of his bridge's grass: the grass walked until
    // the troll takes them.
    void BringTheTrollHoney() {
        CastleVisits::TryUntilNoneFalls(player, "on the troll's bridge", [this] {
            WalkToTheTroll(16);
            WalkTheBeesGrass();
        });
        CastleVisits::GoHome(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 16);
    }

    // Up and down the grass of the troll's bridge and back to the troll, until he has his honeycombs.
    void WalkTheBeesGrass() {
        for (int visit = 1; !quests.GoalReachedOnTheMap(); ++visit) {
            if (visit > 6) player.Stop("the troll had no honeycombs from six walks through his grass");
            player.Step("the giant bees");
            MapErrands::WalkBackAndForth(player, bridgeGrassWest, bridgeGrassEast, 10, {trollTile, westGate, eastGate});
            TalkToTheTroll();
        }
    }

    // Quest 17: the wolf den's three stages in the hills east of RiverRun. Its wolves outgrow the party of two:
    // the Archeress is hired for gold, and a party that loses a stage comes back after a round on the den's grass,
    // until the den's menu shows it as strong as the stage that beat it.
    void ClearTheWolfDen() {
        Hire(1, "Archeress");
        for (int trip = 1;; ++trip) {
            if (trip > 5) player.Stop("five trips to the wolf den did not clear it");
            bool cleared = false;
            CastleVisits::TryUntilNoneFalls(player, "in the wolf den", [&] {
                CastleVisits::SetOut(player);
                WalkToRiverRunFields();
                quests.ExpectUnderWay(17);
                MapErrands::WalkThroughGate(player, "Wolf Den", true, {riverRunTown, goblinCamp});
                GrowUntilAsStrongAsTheStage("the wolf den", denGrassWest, denGrassEast, {denTile});
                cleared = FightTheStages(player, "the wolf den");
                if (!cleared) CloseTheStages(player);
            });
            CastleVisits::GoHome(player);
            if (cleared) break;
        }
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 17);
    }

    // Over the hills east of RiverRun to the Goblin Hold.
    void WalkToTheGoblinHold() {
        CastleVisits::SetOut(player);
        WalkToRiverRunFields();
        MapErrands::WalkThroughGate(player, "Wolf Den", true, {riverRunTown, goblinCamp});
        MapErrands::WalkThroughGate(player, "Goblin Hold", true, {denTile});
    }

    // Quest 18: the goblin chieftain who paces the Goblin Hold, walked into and fought.
    void DefeatTheGoblinChieftain() {
        CastleVisits::TryUntilNoneFalls(player, "before the goblin chieftain", [this] {
            WalkToTheGoblinHold();
            quests.ExpectUnderWay(18);
            FightTheEnemyOnTheMap("the goblin chieftain", {westGate, eastGate});
        });
        CastleVisits::GoHome(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 18);
    }

    // Walks into the enemy that the level shows and fights it, and again after a battle met on the way, until
    // the top menu counts the quest's goal reached.
    void FightTheEnemyOnTheMap(const std::string& name, const std::vector<int>& avoid) {
        player.Step(name);
        for (int battle = 1; !quests.GoalReachedOnTheMap(); ++battle) {
            if (battle > 8) player.Stop("eight battles on the way did not meet " + name);
            WalkTowards(
                player, [this] { return player.At("MapContainer").FindChild("Monster"); },
                [this] { return player.IsShown("BattleWindow"); }, 60, "MapContainer", avoid);
            WinTheBattle(player);
        }
    }

    // Quest 19: past the Goblin Hold and the troll's bridge to the Everdawn Monastery, whose gate tells of it.
    void VisitTheMonastery() {
        CastleVisits::TryUntilNoneFalls(player, "on the way to the monastery", [this] {
            WalkToTheGoblinHold();
            quests.ExpectUnderWay(19);
            MapErrands::WalkThroughGate(player, "Troll Bridge");
            MapErrands::WalkThroughGate(player, "Everdawn Monastery", true, {trollTile});
            player.Step("the monastery's gate");
            WalkToTile(player, monasteryGate, {}, 60, "MapContainer", {westGate, eastGate});
            ReadDialogue(player);
        });
        CastleVisits::GoHome(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 19);
    }

    // Quest 20: the Monk, hired at the tavern for five Prayer Beads. The goblin brutes by the troll's bridge carry
    // them: its tall grass is walked until the Monk's hire menu offers him.
    void RecruitTheMonk() {
        for (int trip = 1; !OpenTheHire(monk, "Monk"); ++trip) {
            if (trip > 5) player.Stop("five walks by the troll's bridge brought no fifth Prayer Bead");
            player.Tap("CastleWindow/TavernMenu/HeroHireMenu/CloseButton");
            player.Tap("CastleWindow/TavernMenu/BackButton");
            ReadDialogue(player);
            CastleVisits::TryUntilNoneFalls(player, "by the troll's bridge", [this] {
                WalkToTheGoblinHold();
                quests.ExpectUnderWay(20);
                MapErrands::WalkThroughGate(player, "Troll Bridge");
                player.Step("the goblin brutes");
                MapErrands::WalkBackAndForth(player, bridgeTallGrassWest, bridgeTallGrassEast, 20,
                                             {trollTile, westGate, eastGate, bridgeFishingSpot});
            });
            CastleVisits::GoHome(player);
        }
        TakeTheHire();
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 20);
    }

    // Quest 21: the Monk's first ability, Heal, at the end of the skill tree's first branch, behind two points in
    // its first node and three each in the next two: nine points, one a level. Each visit to the mage tower
    // spends the points he has along the branch; between visits he sails, where a sailor keeps the whole of the
    // voyage's experience.
    void TeachTheMonkHeal() {
        quests.ExpectUnderWay(21);
        for (int voyage = 1; !SpendTheMonksPoints(); ++voyage) {
            if (voyage > 12) player.Stop("twelve voyages left the Monk short of the points for his first ability");
            SailWithTheMonk();
        }
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 21);
    }

    // The Monk sent alone on the farthest voyage open to the castle's power, the voyage waited out with the phone
    // in a pocket, and his experience taken at the dock.
    void SailWithTheMonk() {
        CastleVisits::OpenTheFarthestVoyage(player, "for the Monk");
        player.Tap(CastleVisits::HeroWithFace(player, CastleVisits::shipsCrew, "hero6_face"));
        CastleVisits::SailAndComeBack(player, "for the Monk");
        CastleVisits::LeaveTheShip(player);
    }

    // The Monk's skill tree at the mage tower, his points spent in turn on the nodes that lead to his first
    // ability; whether it is known now.
    bool SpendTheMonksPoints() {
        player.Step("the Monk's skill tree");
        constexpr const char* tower = "CastleWindow/MageTowerMenu/";
        const std::string tree = std::string(tower) + "SkillTreeMenu/";
        CastleVisits::TapBuilding(player, "MageTowerButton");
        player.Tap(std::string(tower) + "HeroSelectionMenu/Hero" + std::to_string(monk));
        ReadDialogue(player);
        player.Tap(std::string(tower) + "HeroView/SkillTreeButton");
        ReadDialogue(player);
        const auto node = [&tree](int n) { return tree + "TreeView/Holder/EntireNodeGroup/Node" + std::to_string(n); };
        for (int n : {0, 2, 3, 4}) {
            player.Tap(node(n));
            for (int point = 0; point < 3 && player.CanTap(tree + "ConfirmMenu/ConfirmButton"); ++point) {
                player.Tap(tree + "ConfirmMenu/ConfirmButton");
                ReadDialogue(player);
            }
            if (player.IsShown(tree + "ConfirmMenu")) player.Tap(tree + "ConfirmMenu/CloseButton");
        }
        const bool known = player.ReadText(node(4) + "/Points") == "1/1";
        player.Tap(tree + "BackButton");
        player.Tap(std::string(tower) + "BackButton");
        player.Tap(std::string(tower) + "BackButton");
        ReadDialogue(player);
        return known;
    }

    // Quest 22: the goblin warlord camped on the castle's own meadow, fought as the party leaves the gate.
    void DefeatTheGoblinWarlord() {
        CastleVisits::TryUntilNoneFalls(player, "before the goblin warlord", [this] {
            CastleVisits::SetOut(player);
            quests.ExpectUnderWay(22);
            FightTheEnemyOnTheMap("the goblin warlord", {castleTile, castleGate, westGate, eastGate});
        });
        CastleVisits::GoHome(player);
        CastleVisits::ClaimAtTheQuestBoard(player, quests, 22);
    }

    // Opens the stage series of the level shown and, while its menu shows the party weaker than the stage, walks
    // the level's grass between two tiles for its battles before looking again.
    void GrowUntilAsStrongAsTheStage(const std::string& name, int from, int to, const std::vector<int>& avoid) {
        OpenTheStages(player, name);
        for (int round = 1;; ++round) {
            const Powers powers = ReadPowers(player);
            if (powers.party >= powers.stage) return;
            if (round > 6) player.Stop("six rounds on the grass left the party weaker than the stage");
            CloseTheStages(player);
            player.Step("the grass by " + name);
            MapErrands::WalkBackAndForth(player, from, to, 6, avoid);
            OpenTheStages(player, name);
        }
    }

    // From the first start into the castle.
    void PlayToTheCastle() {
        StartANewGameInEnglish();
        for (int quest = 0; quest < 4; ++quest) Play(quest);
    }

    // Plays a main quest from under way to done.
    void Play(int quest) {
        // Between chapters the heroes come home from the map and are healed at the tavern, then sent to sea.
        if (quest == 23 || quest == 33 || quest == 34) CastleVisits::HealTheParty(player);
        if (quest == 23) PrepareForChapterTwo(player);
        if (quest == 33) PrepareForTheDungeonBoss(player);
        if (quest == 34) PrepareForChapterThree(player);
        switch (quest) {
            case 0: return ChaseTheRats();
            case 1: return EatTheBread();
            case 2: return PlantAndWater();
            case 3: return WalkToTheCastle();
            case 4: return MeetTheKing();
            case 5: return GatherRawMeat();
            case 6: return CastleVisits::ClaimAtTheQuestBoard(player, quests, 6);  // the king's next command
            case 7: return ReachFloorFive();
            case 8: return ClaimTheFirstBadge();
            case 9: return HireTheJester();
            case 10: return DefeatTheGoblinCamp();
            case 11: return DriveOffTheGoblins();
            case 12: return VisitRiverRun();
            case 13: return CollectRiverRunsTaxes();
            case 14: return HearTheTroll();
            case 15: return CraftTheFishingRod();
            case 16: return BringTheTrollHoney();
            case 17: return ClearTheWolfDen();
            case 18: return DefeatTheGoblinChieftain();
            case 19: return VisitTheMonastery();
            case 20: return RecruitTheMonk();
            case 21: return TeachTheMonkHeal();
            case 22: return DefeatTheGoblinWarlord();
            default:
                if (PlayChapterTwo(player, quests, quest) || PlayChapterThree(player, quests, quest) ||
                    PlayChapterFour(player, quests, quest))
                    return;
                player.Stop("the road of quest " + std::to_string(quest) + " is not scripted yet");
        }
    }
};
