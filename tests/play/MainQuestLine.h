#pragma once
// The scripted player's road through the main quest line: the fixture that plays each quest from the first start,
// shared by the tests that play the line and those that play on from a point of it.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "play/Battles.h"
#include "play/BetweenChapters.h"
#include "play/Chapters.h"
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
// The ship's voyages, the nearest first.
constexpr int voyages = 4;
constexpr const char* dialogue = "DisplayWindow/TapArea";
constexpr const char* town = "StoryWindow/TownMenu";
constexpr const char* craft = "CastleWindow/BlackSmithMenu/CraftMenu/";
constexpr const char* topMenu = "DungeonTopUI/Bar/MenuButton";
constexpr const char* topMenuClose = "DungeonTopUI/UIMenu/CloseButton";
constexpr const char* registerOffline = "LoginMenu/Panel/CreateUserChoices/Offline";

class MainQuestLine : public PlayTest {
protected:
    QuestLog quests{player, folder.path()};

    // The title's language choice (English), Continue and a new game, then the opening story to its end.
    void StartANewGameInEnglish() {
        player.Step("the title");
        player.WaitUntilShown("LanguageMenu/Panel/Accept", 10.0);
        player.Tap("LanguageMenu/Panel/Language0");
        player.Tap("LanguageMenu/Panel/Accept");
        player.Tap("StartWindow/ContinueButton");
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

    // Taps a building of the castle's town, swiping the town along first when it lies beyond the screen.
    void TapBuilding(const std::string& name) {
        const std::string path = "CastleWindow/CastleScroll/Town/" + name;
        // The castle asks now and then for an account; the account comes later, offline for now.
        if (player.IsShown(registerOffline)) player.Tap(registerOffline);
        for (int swipe = 0; swipe < 4 && !OnScreen(path); ++swipe) {
            const bool right = player.At(path).position().x > player.At("CastleWindow").position().x;
            player.Swipe({right ? 450.f : 90.f, 350.f}, {right ? 90.f : 450.f, 350.f});
        }
        player.Tap(path);
        player.Wait(1.0);
        ReadDialogue(player);
    }
    bool OnScreen(const std::string& path) {
        const float x = player.ScreenMiddle(path).x;
        return x > 0.f && x < 540.f;
    }

    // Quest 4: the king in the throne room; his quest board hands out the quest's reward.
    void MeetTheKing() {
        player.Step("the throne room");
        TapBuilding("CastleButton");
        ClaimAtTheQuestBoard(4);
    }

    // Opens the throne room's quest board, checks what it reads of quest `quest` and takes its reward.
    void ClaimAtTheQuestBoard(int quest) {
        if (!player.IsShown("CastleWindow/ThroneRoomMenu")) TapBuilding("CastleButton");
        player.Step("the quest board at quest " + std::to_string(quest));
        player.Tap("CastleWindow/ThroneRoomMenu/MenuButton0");
        ReadDialogue(player);
        quests.ExpectOnTheBoard(quest);
        player.Tap("CastleWindow/ThroneRoomMenu/QuestBoard/AcceptButton");
        player.Wait(1.0);
        ReadDialogue(player);
        player.Tap("CastleWindow/ThroneRoomMenu/LeaveButton");
        ReadDialogue(player);
        quests.ExpectDone(quest);
    }

    // The tavern's lesson: the hero's row, its menu and its sheet.
    void VisitTheTavern() {
        player.Step("the tavern");
        TapBuilding("TavernButton");
        player.Tap("CastleWindow/TavernMenu/Owned/UnlockedList/Hero0");
        ReadDialogue(player);
        player.Tap("CastleWindow/TavernMenu/TavernHeroClickMenu/InfoButton");
        ReadDialogue(player);
        player.Tap("CastleWindow/TavernMenu/HeroInfoMenu/CloseButton");
        player.Tap("CastleWindow/TavernMenu/BackButton");
        ReadDialogue(player);
    }

    // Every hurt hero healed at the tavern for gold.
    void HealTheParty() {
        player.Step("healing at the tavern");
        constexpr const char* menu = "CastleWindow/TavernMenu/TavernHeroClickMenu/";
        // Back from a fall the castle may still be fading in and let a tap pass: tap again until it opens.
        player.WaitUntil(
            [this] {
                if (!player.IsShown("CastleWindow/TavernMenu")) TapBuilding("TavernButton");
                return player.IsShown("CastleWindow/TavernMenu");
            },
            15.0, "the tavern to open");
        for (const SceneObject* hero : player.At("CastleWindow/TavernMenu/Owned/UnlockedList").Children()) {
            if (!hero->shownInScene()) continue;
            player.Tap(*hero);
            ReadDialogue(player);
            if (player.IsShown(std::string(menu) + "RecallButton")) CallHome(*hero);
            if (player.CanTap(std::string(menu) + "HealButton")) player.Tap(std::string(menu) + "HealButton");
            player.Wait(1.0);
            ReadDialogue(player);
            if (player.IsShown(std::string(menu) + "CloseButton")) player.Tap(std::string(menu) + "CloseButton");
        }
        player.Tap("CastleWindow/TavernMenu/BackButton");
        ReadDialogue(player);
    }

    // A hero left out on the map's run (a fallen one stays there) called home from its menu, and its menu opened
    // again; the last hero of the run ends the run, once agreed.
    void CallHome(const SceneObject& hero) {
        player.Tap("CastleWindow/TavernMenu/TavernHeroClickMenu/RecallButton");
        constexpr const char* endTheRun = "CastleWindow/DungeonMenu/LoadLastDungeonMenu/ConfirmNewMapMenu/YesButton";
        if (player.IsShown(endTheRun)) player.Tap(endTheRun);
        player.Wait(1.0);
        ReadDialogue(player);
        player.Tap(hero);
        ReadDialogue(player);
    }

    // Out of the castle's gate onto the story map with every hero the picker offers, up to three.
    void SetOut(std::string_view firstInTheParty = {}) {
        player.Step("the castle's gate");
        TapBuilding("GateButton");
        // A story run left on the map could go on; a new one sets out from the castle.
        if (player.IsShown("CastleWindow/DungeonMenu/LoadLastDungeonMenu")) {
            player.Tap("CastleWindow/DungeonMenu/LoadLastDungeonMenu/NewButton");
            player.Tap("CastleWindow/DungeonMenu/LoadLastDungeonMenu/ConfirmNewMapMenu/YesButton");
        }
        PickTheParty(firstInTheParty);
        player.Tap("CastleWindow/DungeonMenu/StartButton");
        player.WaitUntilShown("StoryWindow", 5.0);
        player.Wait(1.0);
        ReadDialogue(player);
    }

    // Quest 5: raw meat from the meadow's monsters, fought on its grass until the top menu counts five.
    void GatherRawMeat() {
        VisitTheTavern();
        SetOut();
        quests.ExpectUnderWay(5);
        Grind(meadowWest, meadowEast, {castleTile, castleGate});
        player.Step("back to the castle");
        WalkToTile(player, castleTile, [this] { return player.IsShown("CastleWindow"); });
        ReadDialogue(player);
        ClaimAtTheQuestBoard(5);
    }

    // Out of the gate and straight back in: the castle's guide speaks again as the castle opens.
    void ComeBackIn() {
        SetOut();
        player.Step("back into the castle");
        WalkToTile(player, castleTile, [this] { return player.IsShown("CastleWindow"); });
        ReadDialogue(player);
    }

    // The Siren Rock's free chest, which holds the ore and the wood for the blacksmith; its purse shows the
    // gold of the save.
    void OpenTheFreeChest() {
        player.Step("the Siren Rock");
        TapBuilding("SirenRockButton");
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
        TapBuilding("BlackSmithButton");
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

    // Taps the heroes of the party picker's list, up to the party's three: first the one whose face shows
    // `first` (none: the list's order), then the others in the list's order.
    void PickTheParty(std::string_view first = {}) {
        std::vector<const SceneObject*> heroes;
        for (const SceneObject* hero : player.At("CastleWindow/DungeonMenu/HeroButtonList").Children())
            if (hero->shownInScene()) heroes.insert(Shows(*hero, first) ? heroes.begin() : heroes.end(), hero);
        if (heroes.size() > 3) heroes.resize(3);
        for (const SceneObject* hero : heroes) player.Tap(*hero);
    }

    // Quest 7: the castle's lessons on the way (the Siren Rock, the blacksmith), then through the portal down to
    // floor 5 of the dungeon, stairs after stairs, and home by the stairs' castle button.
    void ReachFloorFive() {
        ComeBackIn();
        OpenTheFreeChest();
        LearnTheForge();
        player.Step("the portal");
        TapBuilding("PortalButton");
        PickTheParty();
        player.Tap("CastleWindow/DungeonMenu/StartButton");
        player.WaitUntilShown("GameWindow", 5.0);
        player.Wait(1.0);
        ReadDialogue(player);
        quests.ExpectUnderWay(7);
        for (int floor = 1; floor <= 5; ++floor) {
            player.Step("the dungeon's floor " + std::to_string(floor));
            FindTheStairs(player);
            player.Tap(floor < 5 ? "GameWindow/DescendMenu/DescendButton" : "GameWindow/DescendMenu/CastleButton");
            player.Wait(2.0);
            ReadDialogue(player);
        }
        player.WaitUntilShown("CastleWindow", 5.0);
        ReadDialogue(player);
        ClaimAtTheQuestBoard(7);
    }

    // Quest 8: a badge whose mark says it is ready, claimed on the throne room's badge page.
    void ClaimTheFirstBadge() {
        player.Step("the badges");
        constexpr const char* page = "CastleWindow/ThroneRoomMenu/BadgePage/";
        TapBuilding("CastleButton");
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
        ClaimAtTheQuestBoard(8);
    }

    // Quest 9: the Jester, free now, hired from the tavern's locked row.
    void HireTheJester() {
        Hire(2, "Jester");
        ClaimAtTheQuestBoard(9);
    }

    // Hires hero `id` of the tavern's locked row, checking that the hire menu names it `name`.
    void Hire(int id, const std::string& name) {
        if (!OpenTheHire(id, name)) player.Stop("the tavern does not offer to hire the " + name);
        TakeTheHire();
    }

    // The tavern's hire menu of hero `id` of the locked row, checked to name it `name`; whether it offers the hire.
    bool OpenTheHire(int id, const std::string& name) {
        player.Step("the " + name + " at the tavern");
        TapBuilding("TavernButton");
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
        WalkEastTo("Old Meadow", {castleTile, castleGate});
        WalkEastTo("RiverRun Fields");
    }

    // Quest 10: the goblin camp on RiverRun's fields.
    void DefeatTheGoblinCamp() {
        SetOut();
        WalkToRiverRunFields();
        quests.ExpectUnderWay(10);
        TakeTheStages("the goblin camp");
        GoHome();
        ClaimAtTheQuestBoard(10);
    }

    // The stage series of the level shown, walked to and its three stages fought from its menu.
    void TakeTheStages(const std::string& name) {
        OpenTheStages(player, name);
        if (!FightTheStages(player, name)) player.Stop("the stage was lost");
    }

    // Quest 11: goblins fought on RiverRun's fields, walked up and down (clear of the town and the camp) until
    // the top menu counts six.
    void DriveOffTheGoblins() {
        TryUntilNoneFalls("on RiverRun's fields", [this] {
            SetOut();
            WalkToRiverRunFields();
            quests.ExpectUnderWay(11);
            Grind(riverRunWest, riverRunEast, {riverRunTown, goblinCamp});
        });
        GoHome();
        ClaimAtTheQuestBoard(11);
    }

    // Heals the party and plays `trip`; a party that falls goes home from the game-over screen and tries again,
    // stronger each time.
    void TryUntilNoneFalls(const std::string& where, const std::function<void()>& trip) {
        for (int tries = 1;; ++tries) {
            if (tries > 5) player.Stop("the party fell " + where + " five times");
            HealTheParty();
            try {
                return trip();
            } catch (const PartyFell&) {
                ComeBackFromTheFall();
            }
        }
    }

    // Out to RiverRun's fields and onto the town's tile until its screen opens, at quest `quest`.
    void EnterRiverRun(int quest) {
        TryUntilNoneFalls("on the way to RiverRun", [this, quest] {
            SetOut();
            WalkToRiverRunFields();
            quests.ExpectUnderWay(quest);
            player.Step("the town of RiverRun");
            WalkToTile(player, riverRunTown, [this] { return player.IsShown(town); });
            ReadDialogue(player);
        });
    }

    // Out of the town and home to the king's quest board for quest `quest`.
    void LeaveTownForTheBoard(int quest) {
        player.Tap(std::string(town) + "/ExitButton");
        GoHome();
        ClaimAtTheQuestBoard(quest);
    }

    // Quest 12: RiverRun itself, freed by the first visit.
    void VisitRiverRun() {
        EnterRiverRun(12);
        LeaveTownForTheBoard(12);
    }

    // Quest 13: the taxes of freed RiverRun, taken from the town's bag.
    void CollectRiverRunsTaxes() {
        EnterRiverRun(13);
        player.Step("RiverRun's taxes");
        player.Tap(std::string(town) + "/TaxButton");
        player.Wait(1.0);
        ReadDialogue(player);
        LeaveTownForTheBoard(13);
    }

    // Quest 14: the troll under the bridge, who says what he wants.
    void HearTheTroll() {
        TryUntilNoneFalls("on the way to the troll", [this] { WalkToTheTroll(14); });
        GoHome();
        ClaimAtTheQuestBoard(14);
    }

    // East past RiverRun, the Wolf Den and the Goblin Hold to the troll's bridge at quest `quest`, and a word
    // with him.
    void WalkToTheTroll(int quest) {
        SetOut();
        WalkToRiverRunFields();
        quests.ExpectUnderWay(quest);
        WalkEastTo("Wolf Den", {riverRunTown, goblinCamp});
        WalkEastTo("Goblin Hold");
        WalkEastTo("Troll Bridge");
        TalkToTheTroll();
    }

    void TalkToTheTroll() {
        player.Step("the troll");
        WalkToTile(player, trollTile, [this] { return SpeaksNow("Troll"); }, 60, "MapContainer", {westGate, eastGate});
        ReadDialogue(player);
    }

    // Through the east gate of the level shown onto the next one.
    void WalkEastTo(const std::string& level, const std::vector<int>& avoid = {}) {
        player.Step("the way to " + level);
        WalkToTile(player, eastGate, [this, level] { return HeroOnMap(player).name == "Player" + level; }, 60,
                   "MapContainer", avoid);
        ReadDialogue(player);
    }

    // Whether the dialogue shows a line said by `name`.
    bool SpeaksNow(const std::string& name) {
        return player.IsShown("DisplayWindow/CharBorder") && player.ReadText("DisplayWindow/CharBorder/Name") == name;
    }

    // Quest 15: the fishing rod crafted at the blacksmith. Its second stick is found in the brush: the meadow's
    // grass walked up and down until the recipe can be made.
    void CraftTheFishingRod() {
        for (int trip = 1; !OpenTheRodsRecipe(); ++trip) {
            if (trip > 5) player.Stop("five walks through the brush found no second stick");
            LeaveTheBlacksmith();
            SetOut();
            player.Step("sticks in the brush");
            for (int round = 0; round < 12; ++round)
                WalkToTile(player, round % 2 ? meadowEast : meadowWest, {}, 60, "MapContainer",
                           {castleTile, castleGate});
            GoHome();
        }
        player.Tap(std::string(craft) + "CraftItemMenu/CraftButton");
        player.Wait(1.0);
        ReadDialogue(player);
        LeaveTheBlacksmith();
        ClaimAtTheQuestBoard(15);
    }

    // The blacksmith's tool list, which opens on the fishing rod's recipe; whether it can be crafted.
    bool OpenTheRodsRecipe() {
        player.Step("the blacksmith's crafting");
        TapBuilding("BlackSmithButton");
        player.Tap("CastleWindow/BlackSmithMenu/CraftButton");
        ReadDialogue(player);
        player.Tap(std::string(craft) + "TopMenu/ToolsButton");
        ReadDialogue(player);
        return player.CanTap(std::string(craft) + "CraftItemMenu/CraftButton");
    }

    // Out of the crafting and the blacksmith, back to the castle.
    void LeaveTheBlacksmith() {
        player.Tap(std::string(craft) + "CloseButton");
        player.Tap("CastleWindow/BlackSmithMenu/BackButton");
        ReadDialogue(player);
    }

    // Quest 16: two honeycombs for the troll, from the giant bees of his bridge's grass: the grass walked until
    // the troll takes them.
    void BringTheTrollHoney() {
        TryUntilNoneFalls("on the troll's bridge", [this] {
            WalkToTheTroll(16);
            WalkTheBeesGrass();
        });
        GoHome();
        ClaimAtTheQuestBoard(16);
    }

    // Up and down the grass of the troll's bridge and back to the troll, until he has his honeycombs.
    void WalkTheBeesGrass() {
        for (int visit = 1; !quests.GoalReachedOnTheMap(); ++visit) {
            if (visit > 6) player.Stop("the troll had no honeycombs from six walks through his grass");
            player.Step("the giant bees");
            for (int round = 0; round < 10; ++round)
                WalkToTile(player, round % 2 ? bridgeGrassEast : bridgeGrassWest, {}, 60, "MapContainer",
                           {trollTile, westGate, eastGate});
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
            TryUntilNoneFalls("in the wolf den", [&] {
                SetOut();
                WalkToRiverRunFields();
                quests.ExpectUnderWay(17);
                WalkEastTo("Wolf Den", {riverRunTown, goblinCamp});
                GrowUntilAsStrongAsTheStage("the wolf den", denGrassWest, denGrassEast, {denTile});
                cleared = FightTheStages(player, "the wolf den");
                if (!cleared) CloseTheStages(player);
            });
            GoHome();
            if (cleared) break;
        }
        ClaimAtTheQuestBoard(17);
    }

    // Over the hills east of RiverRun to the Goblin Hold.
    void WalkToTheGoblinHold() {
        SetOut();
        WalkToRiverRunFields();
        WalkEastTo("Wolf Den", {riverRunTown, goblinCamp});
        WalkEastTo("Goblin Hold", {denTile});
    }

    // Quest 18: the goblin chieftain who paces the Goblin Hold, walked into and fought.
    void DefeatTheGoblinChieftain() {
        TryUntilNoneFalls("before the goblin chieftain", [this] {
            WalkToTheGoblinHold();
            quests.ExpectUnderWay(18);
            FightTheEnemyOnTheMap("the goblin chieftain", {westGate, eastGate});
        });
        GoHome();
        ClaimAtTheQuestBoard(18);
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
            if (!FightBattle(player)) throw PartyFell();
            player.Wait(1.0);
            ReadDialogue(player);
        }
    }

    // Quest 19: past the Goblin Hold and the troll's bridge to the Everdawn Monastery, whose gate tells of it.
    void VisitTheMonastery() {
        TryUntilNoneFalls("on the way to the monastery", [this] {
            WalkToTheGoblinHold();
            quests.ExpectUnderWay(19);
            WalkEastTo("Troll Bridge");
            WalkEastTo("Everdawn Monastery", {trollTile});
            player.Step("the monastery's gate");
            WalkToTile(player, monasteryGate, {}, 60, "MapContainer", {westGate, eastGate});
            ReadDialogue(player);
        });
        GoHome();
        ClaimAtTheQuestBoard(19);
    }

    // Quest 20: the Monk, hired at the tavern for five Prayer Beads. The goblin brutes by the troll's bridge carry
    // them: its tall grass is walked until the Monk's hire menu offers him.
    void RecruitTheMonk() {
        for (int trip = 1; !OpenTheHire(monk, "Monk"); ++trip) {
            if (trip > 5) player.Stop("five walks by the troll's bridge brought no fifth Prayer Bead");
            player.Tap("CastleWindow/TavernMenu/HeroHireMenu/CloseButton");
            player.Tap("CastleWindow/TavernMenu/BackButton");
            ReadDialogue(player);
            TryUntilNoneFalls("by the troll's bridge", [this] {
                WalkToTheGoblinHold();
                quests.ExpectUnderWay(20);
                WalkEastTo("Troll Bridge");
                player.Step("the goblin brutes");
                for (int walk = 0; walk < 20; ++walk)
                    WalkToTile(player, walk % 2 ? bridgeTallGrassEast : bridgeTallGrassWest, {}, 60,
                               "MapContainer", {trollTile, westGate, eastGate, bridgeFishingSpot});
            });
            GoHome();
        }
        TakeTheHire();
        ClaimAtTheQuestBoard(20);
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
        ClaimAtTheQuestBoard(21);
    }

    // The Monk sent alone on the farthest voyage open to the castle's power, the voyage waited out with the phone
    // in a pocket, and his experience taken at the dock.
    void SailWithTheMonk() {
        player.Step("a voyage for the Monk");
        const std::string ship = "CastleWindow/ShipMenu/";
        TapBuilding("Ship");
        int farthest = voyages - 1;
        while (farthest > 0 && player.IsShown(ship + "Voyages/Voyage" + std::to_string(farthest) + "/Locked"))
            --farthest;
        player.Tap(ship + "Voyages/Voyage" + std::to_string(farthest));
        ReadDialogue(player);
        const std::string choice = ship + "HeroSelectMenu/ChoiceObject/";
        const std::string hours = player.ReadText(choice + "SelectedTime/Text");
        player.Tap(*WithFace(choice + "HeroButtonList", "hero6_face"));
        player.Tap(choice + "StartButton");
        ReadDialogue(player);
        int h = 0, m = 0;
        if (std::sscanf(hours.c_str(), "%d:%d", &h, &m) != 2) player.Stop("the voyage shows no time but " + hours);
        player.Sleep((h * 60 + m) * 60.0);
        player.SwitchAway();
        player.Step("the Monk back from the voyage");
        WaitUntilTheShipDocks();
        TapBuilding("Ship");
        player.WaitUntil([&] { return player.IsShown(ship + "BackButton"); }, 20.0, "the voyage's gains");
        player.Tap(ship + "BackButton");
        player.Tap(ship + "BackButton");
        ReadDialogue(player);
    }

    // Watches the ship sail back in until it lies still at the dock.
    void WaitUntilTheShipDocks() {
        const std::string ship = "CastleWindow/CastleScroll/Town/Ship";
        player.WaitUntilShown(ship, 5.0);
        constexpr double look = 0.25, longest = 20.0;  // game seconds
        for (double waited = 0.0;; waited += look) {
            if (waited > longest) player.Stop("the ship does not come to rest at its dock");
            const float x = player.ScreenMiddle(ship).x;
            player.Wait(look);
            if (player.ScreenMiddle(ship).x == x) return;
        }
    }

    // The shown hero of a picker's list whose face shows `face`; stops when there is none.
    const SceneObject* WithFace(const std::string& list, std::string_view face) {
        for (const SceneObject* hero : player.At(list).Children())
            if (hero->shownInScene() && Shows(*hero, face)) return hero;
        player.Stop("the list " + list + " shows no hero with the face " + std::string(face));
    }

    // Whether a hero's button of a picker shows `face`.
    static bool Shows(const SceneObject& hero, std::string_view face) {
        const SceneObject* picture = hero.FindChild("Face");
        return !face.empty() && picture && picture->GetComponent<Image>()->sprite.name.starts_with(face);
    }

    // The Monk's skill tree at the mage tower, his points spent in turn on the nodes that lead to his first
    // ability; whether it is known now.
    bool SpendTheMonksPoints() {
        player.Step("the Monk's skill tree");
        constexpr const char* tower = "CastleWindow/MageTowerMenu/";
        const std::string tree = std::string(tower) + "SkillTreeMenu/";
        TapBuilding("MageTowerButton");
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
        TryUntilNoneFalls("before the goblin warlord", [this] {
            SetOut();
            quests.ExpectUnderWay(22);
            FightTheEnemyOnTheMap("the goblin warlord", {castleTile, castleGate, westGate, eastGate});
        });
        GoHome();
        ClaimAtTheQuestBoard(22);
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
            for (int walk = 0; walk < 6; ++walk)
                WalkToTile(player, walk % 2 ? to : from, {}, 60, "MapContainer", avoid);
            OpenTheStages(player, name);
        }
    }

    // From the game-over screen of a fallen party back into the castle.
    void ComeBackFromTheFall() {
        player.Tap(player.WaitUntilShown("GameOverWindow/NextButton", 10.0));
        player.WaitUntil([this] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 10.0,
                         "the castle after the fall");
    }

    // Walks between two tiles, fighting what comes, until the top menu counts the quest's goal reached.
    void Grind(int from, int to, const std::vector<int>& avoid) {
        player.Step("the monsters of the fields");
        for (int round = 0; !quests.GoalReachedOnTheMap(); ++round) {
            if (round > 40) player.Stop("the quest's goal was not reached by walking the fields");
            WalkToTile(player, round % 2 ? to : from, {}, 60, "MapContainer", avoid);
        }
    }

    // Back to the castle from the map by the top menu's Recall button.
    void GoHome() {
        player.Step("home by the top menu");
        ReadDialogue(player);
        player.Tap(topMenu);
        player.Tap("DungeonTopUI/UIMenu/ExitMapButton");
        player.WaitUntil([this] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 10.0, "the castle");
        ReadDialogue(player);
    }

    // From the first start into the castle.
    void PlayToTheCastle() {
        StartANewGameInEnglish();
        for (int quest = 0; quest < 4; ++quest) Play(quest);
    }

    // Plays a main quest from under way to done.
    void Play(int quest) {
        // Between chapters the heroes come home from the map and are healed at the tavern, then sent to sea.
        if (quest == 23 || quest == 33 || quest == 34) HealTheParty();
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
            case 6: return ClaimAtTheQuestBoard(6);  // the king's next command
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
