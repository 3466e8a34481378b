// The main quest line played from the first start by a scripted player, on the game as the player's build
// assembles it: only taps, keys and waits, and at each quest what a player sees checked against the save on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/SaveLoad.h"
#include "map/StoryMap.h"
#include "play/MainQuestLine.h"

namespace {
// The last main quest of this release, "The story continues in a coming update.": the run ends there. From quest
// 23 the road goes on in the later chapters' files.
constexpr int lastQuest = 57;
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

// The long road: every main quest played in order from the first start to the last.
TEST_F(MainQuestLine, PlaysTheWholeMainQuestLineInOrder) {
    StartANewGameInEnglish();
    for (int quest = 0; quest <= lastQuest; ++quest) Play(quest);
    EXPECT_EQ(quests.Stored("CurrentQuest"), lastQuest);
}
