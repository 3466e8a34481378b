// The main quest line played from the first start by a scripted player, on the game as the player's build
// assembles it: only taps, keys and waits, and at each quest what a player sees checked against the save on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/SaveLoad.h"
#include "map/StoryMap.h"
#include "play/Battles.h"
#include "play/MapWalk.h"
#include "play/PlayTest.h"
#include "play/QuestLog.h"

namespace {
// The places of the road on the story levels: the house's door, a farm plot, the farm's gate to the meadow and
// the castle on the meadow.
constexpr int houseDoor = 94, firstPlot = 53, farmGate = 90, castleTile = 42;
constexpr const char* dialogue = "DisplayWindow/TapArea";
constexpr const char* topMenu = "DungeonTopUI/Bar/MenuButton";
constexpr const char* topMenuClose = "DungeonTopUI/UIMenu/CloseButton";

class MainQuestLine : public PlayTest {
protected:
    QuestLog quests{player, folder.path()};

    // The title's language choice (English), Continue and a new game, then the opening story to its end.
    void StartANewGameInEnglish() {
        player.Step("the title");
        player.WaitUntilShown("StartWindow/LanguageMenu/Panel/Accept", 10.0);
        player.Tap("StartWindow/LanguageMenu/Panel/Language0");
        player.Tap("StartWindow/LanguageMenu/Panel/Accept");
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
        player.Tap("FarmMenu/FarmButton0");  // plant
        player.Tap("FarmMenu/PlantSelectMenu/Seed0");
        player.Wait(2.0);
        player.Tap("FarmMenu/FarmButton1");  // water
        player.Wait(2.0);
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

    // From the first start into the castle.
    void PlayToTheCastle() {
        StartANewGameInEnglish();
        ChaseTheRats();
        EatTheBread();
        PlantAndWater();
        WalkToTheCastle();
    }
};
}  // namespace

// The shorter road: from the first start to the castle, where the defence walls still say when they open.
TEST_F(MainQuestLine, FromTheFirstStartToTheCastleAndItsDefenceWalls) {
    PlayToTheCastle();
    player.Step("the castle's defence walls");
    player.Swipe({450.f, 350.f}, {90.f, 350.f});  // the walls stand right of the hub
    player.Tap("CastleWindow/CastleScroll/Town/WallsButton");
    player.WaitUntil([this] { return !player.ReadText("OutputWindow/Notice").empty(); }, 3.0, "a notice");
    player.Wait(2.0);  // typed out
    EXPECT_EQ(player.ReadText("OutputWindow/Notice"), "Unlocked after Quest 36");
    EXPECT_FALSE(player.IsShown("DefenceWindow"));
}

// With a hook of the assembled game left empty (the farm's plots open nothing), the run stops where the player
// meets it, naming the quest, the step and the window, and leaves the picture of that screen.
TEST_F(MainQuestLine, StopsNamingTheQuestTheStepAndTheWindowWhereTheGameFails) {
    scenes.core()->scene().saveLoad->sm->seams.enterFarm = {};
    try {
        PlayToTheCastle();
        FAIL() << "the farm opened without its hook";
    } catch (const PlayStopped& stop) {
        const std::string message = stop.what();
        EXPECT_NE(message.find("main quest 2, step \"the farm\", with StoryWindow shown"), std::string::npos)
            << message;
        EXPECT_NE(message.find("the hero stands on Tile 53 and nothing comes of it"), std::string::npos) << message;
        const std::string picture = std::string(PLAY_SHOT_FOLDER) + "/the-farm.png";
        EXPECT_NE(message.find(picture), std::string::npos) << message;
        EXPECT_TRUE(std::filesystem::exists(picture));
    }
}
