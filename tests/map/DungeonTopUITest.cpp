// The map top bar in the real scene: the floor text, the item panel's kinds and what they use.
#include <gtest/gtest.h>

#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "castle/CastleWindow.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/Item.h"
#include "core/Modes.h"
#include "core/OutputWindow.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/DungeonTopUI.h"
#include "map/ItemChoices.h"
#include "map/MapMovementController.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "platform/Button.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"

namespace {

// These numbers are positions in the inventory list, since item() uses the id directly as the
// vector index.
constexpr int repel = 2, revive = 4, torch = 43;

// Each test starts from an open dungeon run with hero 0 as the whole party, so the bar is live
// before the body runs. Tests about the story map switch the static game mode themselves, set a
// party there and drive the same bar again.
class DungeonTopUITest : public GameTest {
protected:
    DungeonTopUITest() {
        // The party and the seed come before the window opens, so whatever opening draws from the
        // shared generator repeats from run to run. The two frames then let the opened scene
        // settle.
        dungeon().SetCurrentActors({0});
        Random::Shared().InitState(1);
        manager().Open(WindowIndex(Windows::GameWindow), true);
        RunFrames(2);
    }
    // The mode is static and outlives the fixture. Without this reset, a test that switched to
    // Story would hand that mode to the next one.
    ~DungeonTopUITest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    RandomMapTest& dungeon() { return *sl().cw->rmt; }
    DungeonTopUI& bar() { return *sl().dti; }
    Item& item(int id) { return *sl().inventory[static_cast<size_t>(id)]; }
    Actor& hero() { return *sl().heroActors[0]; }
    // A null reference counts as not shown. Declaring this name hides the base class's Shown,
    // which is why questions about a window are written GameTest::Shown.
    bool Shown(const Ref<SceneObject>& o) { return o && o->shownSelf(); }
    // The story map's item panel for the first hero.
    void OpenStoryItems() {
        // This way in hands the hero straight to the bar and skips the menu button, so the panel
        // can be tested without opening the bar's menu or setting a party on the story map.
        SaveLoad::currGameMode = GameMode::Story;
        bar().LoadHeroData(0, {sl().heroActors[0]});
        bar().OpenUseItemMenu(0);
    }
    // The first hero's list of health potions, opened from the story map's bar as the player opens it.
    void OpenHealthPotions() {
        SaveLoad::currGameMode = GameMode::Story;
        // The party must be in place before the menu button is pressed, as the bar is then asked
        // for the hero at party position 0. The last call picks the health kind, which fills
        // itemChoices.
        sl().cw->storyMap->SetCurrentActors({0});
        bar().OnTopUIMenuButton(true);
        bar().OpenUseItemMenu(0);
        bar().ItemButtonChoices(0);
    }
};

}  // namespace

TEST_F(DungeonTopUITest, TheBarShowsTheFloorAndFollowsTheDescent) {
    EXPECT_TRUE(bar().object().shownSelf());
    EXPECT_EQ(bar().topUITextDungeon->GetComponent<Text>()->text, "Lvl 1");
    // The text is read again two frames after the descent, so the test allows the bar a short
    // delay in following the floor.
    dungeon().DescendToNextLevel(false);
    RunFrames(2);
    EXPECT_EQ(bar().topUITextDungeon->GetComponent<Text>()->text, "Lvl 2");
}

// Opening the panel decides which buttons show, so the panel is opened anew after each change of
// the quantities or the health.
TEST_F(DungeonTopUITest, RepelAndReviveShowOnlyWhileTheirOwnItemsAreHeld) {
    struct Case {
        int repels, revives, health;
        bool repelShown, reviveShown;
    };
    // The last row separates the two conditions: a revive is held there too, but the hero has 10
    // health, so its button stays hidden. The repel button shows with a fallen hero as well as
    // with a standing one.
    for (const Case& c : {Case{0, 0, 0, false, false}, Case{1, 0, 0, true, false}, Case{0, 1, 0, false, true},
                          Case{1, 1, 10, true, false}}) {
        item(repel).itemQuantity = c.repels;
        item(revive).itemQuantity = c.revives;
        hero().health = c.health;
        OpenStoryItems();
        // The button's place in itemMenuButtons is the same number that ItemButtonChoices takes: 2
        // for the repel and 3 for the revive.
        EXPECT_EQ(Shown(bar().itemMenuButtons[2]), c.repelShown) << c.repels << "/" << c.revives;
        EXPECT_EQ(Shown(bar().itemMenuButtons[3]), c.reviveShown) << c.repels << "/" << c.revives;
    }
    // A press with no item 2 left uses nothing.
    item(repel).itemQuantity = 0;
    // The panel was last opened with one repel in hand, so this is a press on a button that is out
    // of date. The count must stay at 0 and not fall to -1.
    bar().ItemButtonChoices(2);
    EXPECT_EQ(item(repel).itemQuantity, 0);
}

TEST_F(DungeonTopUITest, ARepelAddsItsStepsAndAReviveAQuarterOfTheHealth) {
    item(repel).itemQuantity = 1;
    item(repel).itemAmount = 50;
    // Starting from 10 steps shows that a repel adds to what is left instead of replacing it: 10 +
    // 50 = 60.
    sl().repelStepsLeft = 10;
    OpenStoryItems();
    bar().ItemButtonChoices(2);
    EXPECT_EQ(sl().repelStepsLeft, 60);
    EXPECT_EQ(item(repel).itemQuantity, 0);
    EXPECT_FALSE(Shown(bar().itemChoiceMenu));
    // A quarter of 45 is 11.25, and health is a whole number, so the hero stands up with 11. His
    // health has to be 0 first, as the revive is offered to a fallen hero.
    hero().maxHealth = 45;
    hero().health = 0;
    item(revive).itemQuantity = 1;
    OpenStoryItems();
    bar().ItemButtonChoices(3);
    EXPECT_EQ(hero().health, 11);
    EXPECT_EQ(item(revive).itemQuantity, 0);
}

TEST_F(DungeonTopUITest, TheTorchShowsWhileOneIsHeldAndLiftsAllFog) {
    item(torch).itemQuantity = 0;
    // This test stays in dungeon mode, where the panel has its own button row,
    // dungItemMenuButtons, and the party comes from the dungeon map.
    bar().LoadHeroData(0, dungeon().currDungeonActors);
    bar().OpenUseItemMenu(0);
    EXPECT_FALSE(Shown(bar().dungItemMenuButtons[0]));
    item(torch).itemQuantity = 1;
    // The panel is opened a second time because the torch button is brought up to date on opening,
    // not when the quantity changes.
    bar().OpenUseItemMenu(0);
    EXPECT_TRUE(Shown(bar().dungItemMenuButtons[0]));
    bar().UseTorchButton();
    EXPECT_EQ(item(torch).itemQuantity, 0);
    for (const Tile& t : dungeon().map->tiles) EXPECT_TRUE(t.visited);
}

// A potion on a hero, through the list of its kind: the amount, a share of the maximum for a percentage potion,
// the leader's passive, and the refusals that use nothing.
TEST_F(DungeonTopUITest, PotionsRestoreTheirAmountOrShareAndTheLeadersBonus) {
    struct Case {
        int kindButton;  // 0 health, 1 magic
        int leader;      // the hero healed, leading the story party
        bool passive;
        int amount, percent, maximum, current;
        int expected;    // -1: refused
        // An empty notice means that the output window must stay silent, which is expected of each
        // successful use.
        std::string notice;
    };
    const std::string atMax = "Hero stat is at maximum!", fallen = "Hero has fallen, use a revive item.";
    // A plain potion gives 50 + 30 = 80. With percent set, 25 is a share of the maximum, so 40
    // gives 10. The passive adds a fifth to the gain: 30 becomes 36 and the result 86, while 10
    // becomes 12.
    for (const Case& c : {Case{0, 4, false, 30, 0, 100, 50, 80, ""}, Case{0, 4, true, 30, 0, 100, 50, 86, ""},
                          Case{1, 7, false, 25, 1, 40, 0, 10, ""}, Case{1, 7, true, 25, 1, 40, 0, 12, ""},
                          Case{0, 4, false, 30, 0, 100, 0, -1, fallen}, Case{0, 4, false, 30, 0, 100, 100, -1, atMax},
                          Case{1, 7, false, 25, 1, 40, 40, -1, atMax}}) {
        const std::string label = std::to_string(c.kindButton) + " leader " + std::to_string(c.leader) +
                                  (c.passive ? " passive" : "") + " from " + std::to_string(c.current);
        // With the rest of the inventory emptied, the potion under test is the sole entry of its
        // kind and must land in slot 0. Two are held, so a use leaves 1 and a refusal leaves 2.
        for (const auto& it : sl().inventory) it->itemQuantity = 0;
        Item& potion = item(c.kindButton == 0 ? 0 : 1);
        potion.itemQuantity = 2;
        potion.itemAmount = c.amount;
        potion.itemSpecialID = c.percent;
        Actor& healed = *sl().heroActors[static_cast<size_t>(c.leader)];
        // Heroes 4 and 7 come back in later rows, so their level, passive, maximum and current
        // value are written anew each time. The resize makes sure that node 19 exists before it is
        // set.
        healed.level = 5;
        healed.skillTree.nodePoints.resize(25);
        healed.skillTree.nodePoints[19].x = c.passive ? 1.f : 0.f;
        (c.kindButton == 0 ? healed.maxHealth : healed.maxMagic) = c.maximum;
        (c.kindButton == 0 ? healed.health : healed.magic) = c.current;
        // A fallen hero is refused with a different notice, so the magic rows need a hero who is
        // standing.
        if (c.kindButton == 1) healed.health = healed.maxHealth;
        SaveLoad::currGameMode = GameMode::Story;
        // The window keeps its text between rows, and a notice left from an earlier one would
        // spoil the comparison below.
        static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text.clear();
        sl().cw->storyMap->SetCurrentActors({c.leader});
        bar().OnTopUIMenuButton(true);
        bar().OpenUseItemMenu(0);
        bar().ItemButtonChoices(c.kindButton);
        // This has to be an ASSERT, as the next lines read slot 0 and an empty list would make
        // that an invalid access.
        ASSERT_FALSE(bar().itemChoices.empty()) << label;
        EXPECT_TRUE(bar().itemChoices[0]->object().shownSelf()) << label;
        EXPECT_EQ(Shown(bar().leaderBonusObject), c.passive) << label;
        // The click goes through the slot's own button, so the wiring from slot to bar is tested
        // along with the arithmetic.
        bar().itemChoices[0]->object().GetComponent<Button>()->Click();
        const int now = c.kindButton == 0 ? healed.health : healed.magic;
        EXPECT_EQ(now, c.expected < 0 ? c.current : c.expected) << label;
        EXPECT_EQ(potion.itemQuantity, c.expected < 0 ? 2 : 1) << label;
        EXPECT_EQ(static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text, c.notice) << label;
        EXPECT_EQ(bar().currGold->text, std::to_string(sl().lastStoryGold)) << "the run's gold stays shown";
        // The hero is put back in the castle before the next row sends a party out, since the same
        // heroes are used again.
        healed.currMode = HeroMode::Castle;
    }
}

TEST_F(DungeonTopUITest, TheListHoldsEveryHeldPotionOfTheKindInInventoryOrder) {
    for (const auto& it : sl().inventory) it->itemQuantity = 0;
    // The ids are given out of order, so a list built in the order of these writes would fail.
    // Each quantity is the id plus one, which ties a shown count to its item.
    for (int id : {13, 0, 12, 8}) item(id).itemQuantity = id + 1;
    hero().health = 1;
    OpenHealthPotions();
    // Hidden slots are left out because the bar keeps slots from longer lists, so the size of
    // itemChoices does not tell how many potions are listed.
    std::vector<int> listed;
    for (const auto& slot : bar().itemChoices)
        if (slot->object().shownSelf()) listed.push_back(slot->itemId);
    EXPECT_EQ(listed, (std::vector<int>{0, 8, 12, 13}));
    // Slot 2 holds id 12, whose gain is shown with a percent sign, and its count is 12 + 1 = 13.
    EXPECT_EQ(bar().itemChoices[2]->itemAmount->text, "+" + std::to_string(item(12).itemAmount) + "%");
    EXPECT_EQ(bar().itemChoices[2]->itemQtyText->text, "x13");
    EXPECT_EQ(bar().imHeroStatText->text, "HP 1 / " + std::to_string(hero().maxHealth));
    // A shorter list hides the slots it does not need; the slots are kept.
    item(13).itemQuantity = item(12).itemQuantity = 0;
    // Only ids 0 and 8 are still held, so slots 0 and 1 are used again while slots 2 and 3 remain
    // in the vector, hidden.
    bar().ItemButtonChoices(0);
    EXPECT_EQ(bar().itemChoices.size(), 4u);
    EXPECT_FALSE(bar().itemChoices[2]->object().shownSelf());
    bar().OnUseItemMenuBackButton();
    EXPECT_FALSE(Shown(bar().chooseItemMenu));
}

TEST_F(DungeonTopUITest, TheOpenBarShowsTheRunTheQuestAndTheMaterials) {
    sl().lastDungeonGold = 37;
    // Items 5, 6 and 7 fill the three material texts in that order. The zero in the middle checks
    // that a material the player has none of is written as 0 and not left blank.
    item(5).itemQuantity = 4;
    item(6).itemQuantity = 0;
    item(7).itemQuantity = 12;
    Quest& quest = *sl().GetCurrentQuest();
    // The goal's x is the progress and its y the target, and both are floats that the bar must
    // print as whole numbers.
    quest.goal = {2.f, 5.f};
    bar().OnTopUIMenuButton(true);
    EXPECT_TRUE(Shown(bar().UIMenu));
    EXPECT_EQ(bar().currGold->text, "37");
    EXPECT_EQ(bar().questText->text, quest.GetSummaryText());
    EXPECT_EQ(bar().currQuestGoal->text, "2 / 5");
    EXPECT_EQ(bar().materials[0]->text, "4");
    EXPECT_EQ(bar().materials[1]->text, "0");
    EXPECT_EQ(bar().materials[2]->text, "12");
    EXPECT_TRUE(bar().heroAvatar[0]->object().shownSelf());
    EXPECT_TRUE(Shown(bar().heroHealth[0]));
    EXPECT_FALSE(bar().heroAvatar[1]->object().shownSelf()) << "a party of one";
    EXPECT_FALSE(Shown(bar().heroMagic[1]));
    // The open bar switches off the walker component on the figure, and closing must switch it on
    // again, or the player could no longer move.
    EXPECT_FALSE(dungeon().player->GetComponent<MapMovementController>()->IsActive()) << "walking stops";
    bar().OnTopUIMenuButton(false);
    EXPECT_FALSE(Shown(bar().UIMenu));
    EXPECT_FALSE(Shown(bar().topFader));
    EXPECT_TRUE(dungeon().player->GetComponent<MapMovementController>()->IsActive());
}

// At the tutorial's eating step the open bar hands over a bread, and eating it on the map completes the quest.
TEST_F(DungeonTopUITest, TheTutorialsBreadIsGivenOnOpeningAndEatingItMovesTheStoryOn) {
    // The bread count starts at 0, so the single bread found after opening can only have come from
    // the bar. It is also the first entry of the health list, which is why slot 0 is used below.
    for (const auto& it : sl().inventory) it->itemQuantity = 0;
    sl().tutorial = 3;
    const int quest = sl().currentQuest;
    // The hero must be hurt but standing, as both a full and a fallen hero are refused.
    hero().health = 1;
    SaveLoad::currGameMode = GameMode::Story;
    sl().cw->storyMap->SetCurrentActors({0});
    bar().OnTopUIMenuButton(true);
    EXPECT_EQ(item(8).itemQuantity, 1);
    EXPECT_TRUE(window(Windows::DisplayWindow).object().shownSelf()) << "the guide explains";
    bar().OpenUseItemMenu(0);
    EXPECT_TRUE(Shown(bar().itemMenuButtons[0]));
    bar().ItemButtonChoices(0);
    bar().UseHpMpItems(0);
    EXPECT_EQ(sl().tutorial, 4);
    EXPECT_EQ(sl().currentQuest, quest + 1);
    EXPECT_EQ(hero().health, 1 + item(8).itemAmount);
    EXPECT_EQ(item(8).itemQuantity, 0);
}

// Recall comes with the first won hunt and is hidden through the early tutorial; it takes the party to the castle
// at once and leaves the run out there as it is.
TEST_F(DungeonTopUITest, TheRecallButtonFollowsTheTutorialAndLeavesTheRunOut) {
    SaveLoad::currGameMode = GameMode::Story;
    StoryMap& story = *sl().cw->storyMap;
    story.SetCurrentActors({0});
    // Reopens the story window on a kept run at the given tutorial step. The fields are written
    // before Open so that the opening finds them.
    const auto resume = [&](int tutorial) {
        sl().tutorial = tutorial;
        sl().lastStoryLevel = 5;
        sl().lastStoryTileNum = 45;
        story.loadLastMap = true;
        manager().Open(WindowIndex(Windows::StoryWindow), true);
        RunFrames(2);
    };
    resume(11);
    EXPECT_FALSE(Shown(bar().exitMapButton)) << "the early tutorial keeps the party on the map";
    resume(13);
    EXPECT_FALSE(Shown(bar().exitMapButton)) << "and nothing brings it back before the hunt";

    Quest& hunt = *sl().GetCurrentQuest();
    // Steps 15 to 16 are taken by meeting the goal and calling the check directly, without playing
    // a battle. The button must appear at once, with no reopening of the story window.
    sl().tutorial = 15;
    hunt.goal.x = hunt.goal.y;
    static_cast<BattleWindow&>(window(Windows::BattleWindow)).bom->TutorialCheck();
    EXPECT_EQ(sl().tutorial, 16);
    EXPECT_TRUE(Shown(bar().exitMapButton)) << "the guide's lines tell of it";
    // Opening the window again at a later step shows that the button's state is worked out from
    // the tutorial and does not depend on having just passed step 16.
    resume(20);
    EXPECT_TRUE(Shown(bar().exitMapButton)) << "a later build keeps it";
    EXPECT_TRUE(Shown(bar().topUITextStory));
    EXPECT_EQ(bar().topUITextStory->GetComponent<Text>()->text, "Story") << "the closed bar names its map";

    sl().lastStoryGold = 40;
    bar().OnTopUIMenuButton(true);
    RunFrames(1);
    TapObject(*bar().exitMapButton);
    RunFrames(2);
    EXPECT_TRUE(GameTest::Shown(Windows::CastleWindow));
    EXPECT_FALSE(GameTest::Shown(Windows::StoryWindow));
    EXPECT_FALSE(bar().object().shownSelf());
    EXPECT_EQ(sl().lastStoryGold, 40) << "the run waits out there";
    EXPECT_EQ(sl().heroActors[0]->currMode, HeroMode::Story);
}

// The tutorial's first quest ends with the rats: the party goes on to eat, not home.
TEST_F(DungeonTopUITest, TheFirstQuestsLastRatHidesRecall) {
    SaveLoad::currGameMode = GameMode::Story;
    StoryMap& story = *sl().cw->storyMap;
    // The quest number must be set before GetCurrentQuest is called, or the goal below would be
    // met on another quest.
    sl().currentQuest = 0;
    sl().tutorial = 2;
    Quest& rats = *sl().GetCurrentQuest();
    rats.goal.x = rats.goal.y;
    // The button is shown by hand first, so finding it hidden afterwards proves that the quest
    // check did it.
    bar().exitMapButton->SetShown(true);
    story.CheckBattleQuestUpdates();
    EXPECT_EQ(sl().tutorial, 3);
    EXPECT_FALSE(Shown(bar().exitMapButton));
}

TEST_F(DungeonTopUITest, ClosingTheBarClosesAHerosItemPanelSoTheNextOpeningShowsTheQuest) {
    hero().health = 1;
    item(8).itemQuantity = 2;
    bar().OnTopUIMenuButton(true);
    OpenStoryItems();
    ASSERT_TRUE(Shown(bar().itemChoiceMenu));
    bar().OnTopUIMenuButton(false);
    bar().OnTopUIMenuButton(true);
    EXPECT_FALSE(Shown(bar().itemChoiceMenu));
    // The text may be null, in which case an empty reference is passed and the check fails cleanly
    // instead of crashing.
    EXPECT_TRUE(Shown(bar().questText ? Ref<SceneObject>(&bar().questText->object()) : Ref<SceneObject>{}));
}

// The guide's lines about the open bar lie over it, and a tap moves them on.
TEST_F(DungeonTopUITest, TheGuideExplainingTheOpenBarIsDrawnOverItAndTakesTheTaps) {
    sl().tutorial = 3;
    hero().health = 1;
    SaveLoad::currGameMode = GameMode::Story;
    sl().cw->storyMap->SetCurrentActors({0});
    // The tap goes through the scene's input to the real button, so anything drawn over the bar
    // takes part in the test.
    TapObject(*bar().object().Find("Bar/MenuButton"));
    ASSERT_TRUE(Shown(bar().UIMenu));
    EXPECT_TRUE(GuideTakesATap());
}


TEST_F(DungeonTopUITest, APotionsIconGainAndCountLieApartInsideItsSlot) {
    // A count with two digits makes the text wider than a single digit would, which is the harder
    // case for the layout.
    item(0).itemQuantity = 13;
    OpenHealthPotions();
    ItemChoices& slot = *bar().itemChoices.at(0);
    ASSERT_TRUE(slot.object().shownInScene());
    EXPECT_EQ(slot.itemQtyText->text, "x13");
    const Rect box = ScreenRectOf(slot.object());
    const Rect parts[] = {ScreenRectOf(slot.itemImage->object()), ScreenRectOf(slot.itemAmount->object()),
                          ScreenRectOf(slot.itemQtyText->object())};
    for (size_t i = 0; i < std::size(parts); ++i) {
        EXPECT_TRUE(parts[i].x >= box.x && parts[i].y >= box.y && parts[i].xMax() <= box.xMax() &&
                    parts[i].yMax() <= box.yMax())
            << i;
        // Starting at i + 1 compares each pair once and keeps a part from being compared with
        // itself.
        for (size_t j = i + 1; j < std::size(parts); ++j) EXPECT_FALSE(parts[i].Overlaps(parts[j])) << i << " " << j;
    }
    EXPECT_GE(slot.itemQtyText->fontSize, 16) << "smaller than the font's own pixels, strokes are lost";
}

TEST_F(DungeonTopUITest, TwoRowsOfPotionsLieInsideTheListAndClearOfItsHeroAndBackButton) {
    for (const auto& it : sl().inventory)
        if (it->type == Item::healthItem) it->itemQuantity = 2;
    hero().health = 1;
    OpenHealthPotions();
    // With five or fewer slots a second row would not be tested, so the test stops here instead of
    // passing on one row.
    ASSERT_GT(bar().itemChoices.size(), 5u) << "the fixture fills a second row";
    const SceneObject* header[] = {&bar().imHeroImage->object(), &bar().imHeroStatText->object(),
                                   bar().chooseItemMenu->FindChild("BackButton")};
    for (const auto& slot : bar().itemChoices) {
        EXPECT_TRUE(WhollyInside(slot->object(), *bar().chooseItemMenu)) << slot->itemId;
        for (const SceneObject* part : header)
            EXPECT_FALSE(ScreenRectOf(slot->object()).Overlaps(ScreenRectOf(*part))) << slot->itemId << " " << part->name;
    }
}
