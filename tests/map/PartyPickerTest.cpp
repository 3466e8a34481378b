// The expedition party picker on the castle's page: who has a button, choosing and removing, the order.
#include <gtest/gtest.h>

#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/TavernMenu.h"
#include "core/Actor.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/DungeonMenu.h"
#include "map/DungeonTopUI.h"
#include "map/Dungeon_HeroChoice.h"
#include "map/RandomMapTest.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace {

// Puts heroes 0 to 3 at home, alive and at level 5, so that each of them has a button unless a
// test changes that. Such changes must come before SetUpLevel or OpenHeroSelection, which work out
// the buttons from the heroes' state.
class PartyPickerTest : public GameTest {
protected:
    PartyPickerTest() {
        for (int id = 0; id < 4; ++id) {
            Actor& hero = *sl().heroActors[static_cast<size_t>(id)];
            hero.level = 5;
            hero.health = 10;
            hero.currMode = HeroMode::Castle;
        }
    }
    DungeonMenu& picker() { return *sl().cw->dungeonMenu; }
    Dungeon_HeroChoice& button(int id) { return *picker().heroButtons[static_cast<size_t>(id)]; }
    // The fader on a hero's button marks the hero as chosen. It is checked beside currentActors,
    // since the mark and the party list must change together.
    bool Chosen(int id) { return button(id).fader->shownSelf(); }
};

}  // namespace

TEST_F(PartyPickerTest, OnlyHeroesAtHomeAliveAndHiredHaveAButton) {
    // Each of these three heroes fails just one condition, so a condition that stops working shows
    // up under its own id.
    sl().heroActors[1]->health = 0;
    sl().heroActors[2]->level = 0;
    sl().heroActors[3]->currMode = HeroMode::Story;
    picker().SetUpLevel();
    EXPECT_TRUE(button(0).object().shownSelf());
    for (int id : {1, 2, 3}) EXPECT_FALSE(button(id).object().shownSelf()) << id;
}

TEST_F(PartyPickerTest, AFourthHeroTakesTheThirdSlotAndAChosenHeroLeavesOnASecondClick) {
    picker().SetUpLevel();
    // Heroes 0, 1 and 2 fill the three slots. The click on 3 finds the party full and replaces the
    // last entry, so hero 2 is dropped and must lose its mark too.
    for (int id : {0, 1, 2, 3}) picker().HeroButtons(id);
    EXPECT_EQ(picker().currentActors, (std::vector<int>{0, 1, 3}));
    EXPECT_FALSE(Chosen(2));
    EXPECT_TRUE(Chosen(3));
    picker().HeroButtons(1);
    EXPECT_EQ(picker().currentActors, (std::vector<int>{0, 3}));
    EXPECT_FALSE(Chosen(1));
    // The argument is a slot, not a hero id. With the party at {0, 3}, slot 0 holds hero 0;
    // afterwards hero 3 has moved up and slots 1 and 2 are empty.
    picker().RemoveHeroAvatar(0);
    EXPECT_EQ(picker().currentActors, std::vector<int>{3});
    picker().RemoveHeroAvatar(2);  // an empty slot
    EXPECT_EQ(picker().currentActors, std::vector<int>{3});
}

TEST_F(PartyPickerTest, AnEmptySlotShowsNoPictureBadgeOrBars) {
    picker().SetUpLevel();
    picker().HeroButtons(0);
    for (size_t slot = 0; slot < 3; ++slot) {
        const bool filled = slot == 0;
        EXPECT_EQ(picker().heroAvatars[slot]->object().shownSelf(), filled) << slot;
        // The level text sits inside its badge, so the badge itself is checked through the parent;
        // hiding only the text would leave an empty badge on the slot.
        EXPECT_EQ(picker().levelAmounts[slot]->object().parent()->shownSelf(), filled) << slot;
        EXPECT_EQ(picker().statBarSets[slot]->shownSelf(), filled) << slot;
    }
    EXPECT_EQ(picker().levelAmounts[0]->text, "5");
}

TEST_F(PartyPickerTest, ButtonsAreSortedByLevelKeepingTheOrderOfEqualLevels) {
    // Heroes 0 and 2 share level 5, so only a sort that keeps equal entries in order gives 1, 0,
    // 2, 3 for the levels 12, 5, 5, 1.
    sl().heroActors[0]->level = 5;
    sl().heroActors[1]->level = 12;
    sl().heroActors[2]->level = 5;
    sl().heroActors[3]->level = 1;
    picker().SetUpLevel();
    const auto order = picker().heroButtonList->Children();
    std::vector<int> ids;
    for (const SceneObject* o : order) ids.push_back(o->GetComponent<Dungeon_HeroChoice>()->heroId);
    // Stops the test before begin() + 4 could run past a shorter list. Only the first four buttons
    // are compared, as those are the heroes whose levels are set here.
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{1, 0, 2, 3}));
}

TEST_F(PartyPickerTest, TheResumePanelShowsTheRunOutAndStartingOverKeepsPartOfItsGold) {
    // Hero 2 stands in spot 0 and hero 0 in spot 1, the reverse of their ids, so faces listed by
    // id would fail the check below. The third spot stays empty and its face hidden.
    for (int id : {2, 0}) {
        Actor& hero = *sl().heroActors[static_cast<size_t>(id)];
        hero.currMode = HeroMode::Dungeon;
        hero.spotInMap = id == 2 ? 0 : 1;
    }
    sl().lastDungeonLevel = 17;
    sl().lastDungeonGold = 100;
    sl().cw->OpenHeroSelection(false);
    EXPECT_TRUE(picker().loadLastDungeonMenu->shownSelf());
    EXPECT_EQ(picker().title->text, "Dungeon Map");
    EXPECT_EQ(picker().levelText->text, "Level : ");
    EXPECT_EQ(picker().levelAmount->text, "17");
    EXPECT_EQ(picker().goldAmount->text, "100");
    EXPECT_EQ(picker().heroFaces[0]->sprite, SpriteOf(sl().heroActors[2]->GetHeroFace())) << "in spot order";
    EXPECT_TRUE(picker().heroFaces[1]->object().shownSelf());
    EXPECT_FALSE(picker().heroFaces[2]->object().shownSelf());
    // The gold kept grows with the first castle building.
    for (const auto& [building, kept] : std::vector<std::pair<int, std::string>>{{1, "50"}, {2, "65"}, {3, "80"}}) {
        // The confirm panel is opened again for each level because its amount is written on
        // opening. Of 100 gold, levels 1, 2 and 3 keep 50, 65 and 80.
        sl().buildings[0]->buildingLevel = building;
        picker().OpenLoadLastDungeonConfirmMenu();
        EXPECT_TRUE(picker().confirmNewMapMenu->shownSelf());
        EXPECT_EQ(picker().halfGoldAmount->text, kept) << building;
    }
    picker().CloseConfirmLoadLastMenu();
    EXPECT_FALSE(picker().confirmNewMapMenu->shownSelf());
    EXPECT_TRUE(picker().loadLastDungeonMenu->shownSelf()) << "no: back to the resume panel";
    // Back to level 1, so that starting over pays 50 of the 100 gold. The loop left the building
    // at level 3, where 80 would be kept.
    sl().buildings[0]->buildingLevel = 1;
    // Taken before the run is given up, so the check measures only what starting over adds to the
    // storage.
    const int gold = sl().goldStorage;
    picker().OpenLoadLastDungeonConfirmMenu();
    picker().StartNewMapOpenHeroSelection();
    EXPECT_FALSE(picker().loadLastDungeonMenu->shownSelf());
    EXPECT_EQ(sl().goldStorage, gold + 50);
    EXPECT_EQ(sl().lastDungeonGold, 0);
    EXPECT_EQ(sl().heroActors[2]->currMode, HeroMode::Castle);
    EXPECT_TRUE(button(2).object().shownSelf()) << "the heroes home again can be picked";
}

TEST_F(PartyPickerTest, ClosingThePickerClosesItsPanelsAndATavernRecallEndsInTheTavern) {
    sl().heroActors[1]->currMode = HeroMode::Story;
    sl().cw->OpenHeroSelection(true);
    EXPECT_EQ(picker().title->text, "Story Map");
    EXPECT_EQ(picker().levelText->text, "Chapter : ");
    // Leaves a second panel open on purpose: closing the picker has to hide the confirm and resume
    // panels along with the picker itself.
    picker().OpenLoadLastDungeonConfirmMenu();
    picker().CloseDungeonMenu();
    EXPECT_FALSE(picker().object().shownSelf());
    EXPECT_FALSE(picker().confirmNewMapMenu->shownSelf());
    EXPECT_FALSE(picker().loadLastDungeonMenu->shownSelf());
    sl().cw->tavern->heroClicked = 1;  // the tavern's recall of hero 1, away on the story map
    // Refusing comes first because it leaves hero 1 on the story map, ready for the second round;
    // agreeing brings the hero home.
    for (bool agree : {false, true}) {
        // Both answers clear this flag and hide the picker, so each round has to set them up
        // again.
        picker().isRecallingHeroFromTavern = true;
        picker().object().SetShown(true);
        picker().SetUpLoadLastDungeonMenu(true);
        picker().OpenLoadLastDungeonConfirmMenu();
        if (agree) picker().StartNewMapOpenHeroSelection();
        else picker().CloseConfirmLoadLastMenu();
        EXPECT_FALSE(picker().object().shownSelf()) << agree;
        EXPECT_FALSE(picker().isRecallingHeroFromTavern) << agree;
        EXPECT_EQ(sl().heroActors[1]->currMode, agree ? HeroMode::Castle : HeroMode::Story) << agree;
    }
}

TEST_F(PartyPickerTest, LeavingAMapForTheCastleKeepsThePartyOutAndItsRun) {
    sl().cw->rmt->SetCurrentActors({0});
    manager().Open(WindowIndex(Windows::GameWindow), true);
    RunFrames(2);
    // Set once the map window is open and has run, so the value checked at the end is the one the
    // party had when it left.
    sl().lastDungeonGold = 30;
    const int floor = sl().lastDungeonLevel;
    picker().CloseDungeonToCastle();
    EXPECT_TRUE(sl().cw->object().shownSelf());
    EXPECT_FALSE(sl().dti->object().shownSelf());
    EXPECT_EQ(sl().heroActors[0]->currMode, HeroMode::Dungeon);
    EXPECT_EQ(sl().lastDungeonLevel, floor);
    EXPECT_EQ(sl().lastDungeonGold, 30);
}

// Recall is tapped in the top bar's open menu, over its dimmer: the dimmer goes with the menu, and does not lie
// over the top bar of the next map the party enters (where it would take every tap).
TEST_F(PartyPickerTest, RecallFromTheOpenMenuTakesItsDimmerAlong) {
    sl().tutorial = 30;
    // The party is set before the game window is opened, as that window starts the map with the
    // current actors.
    sl().cw->rmt->SetCurrentActors({0});
    manager().Open(WindowIndex(Windows::GameWindow), true);
    RunFrames(2);
    DungeonTopUI& bar = *sl().dti;
    bar.object().Find("Bar/MenuButton")->GetComponent<Button>()->Click();
    // Without this guard the last check would also pass if the menu had never shown its dimmer at
    // all.
    ASSERT_TRUE(bar.topFader->shownSelf()) << "the open menu dims the map";
    bar.object().Find("UIMenu/ExitMapButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(sl().cw->object().shownSelf());
    // Another hero goes in this time, because hero 0 is still out on the map that was left.
    sl().cw->rmt->SetCurrentActors({1});
    manager().Open(WindowIndex(Windows::GameWindow), true);
    RunFrames(2);
    EXPECT_FALSE(bar.topFader->shownInScene());
}

TEST_F(PartyPickerTest, AtTheDungeonTutorialStepThePickerExplainsAndMovesTheStepOn) {
    sl().tutorial = 13;
    picker().SetUpLevel();
    EXPECT_EQ(sl().tutorial, 14);
    EXPECT_TRUE(window(Windows::DisplayWindow).object().shownSelf());
    // The helper may not exist at all, which counts as not shown; the null check comes first so
    // that it is not followed.
    EXPECT_FALSE(sl().cw->clickHelper && sl().cw->clickHelper->shownSelf());
    // The step is already 14, so setting up again must not push it to 15.
    picker().SetUpLevel();
    EXPECT_EQ(sl().tutorial, 14) << "once";
}

TEST_F(PartyPickerTest, EachLevelIsCentredOnItsBadgeUnderTheFace) {
    picker().SetUpLevel();
    for (int id : {0, 1}) {
        const Text& level = *button(id).heroLevel;
        // The badge is the text's parent. Checking text inside badge and badge inside button
        // covers both nestings, so a level cannot stick out of either.
        const SceneObject& badge = *level.object().parent();
        EXPECT_EQ(level.alignment, TextAnchor::MiddleCenter) << "a level at the badge's edge reads as part of the face";
        EXPECT_TRUE(WhollyInside(level.object(), badge)) << id;
        EXPECT_TRUE(WhollyInside(badge, button(id).object())) << id;
    }
}
