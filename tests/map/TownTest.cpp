// Towns: freeing, side quests, taxes, the quest board, the merchant and their daily renewal and save.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "core/Actor.h"
#include "core/Item.h"
#include "core/OutputWindow.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/CustomMap.h"
#include "map/MapMovementController.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/EncryptedPreferenceStore.h"
#include "support/GameTest.h"

namespace {

// Serves as the town's id, as its index in townList and as the number at the end of its save keys.
constexpr int riverRun = 0;

class TownTest : public GameTest {
protected:
    TownTest() {
        // A fixed seed makes the draws that a test does not script repeat from run to run.
        Random::Shared().InitState(5);
        sl().gameActive = true;
        sl().currentQuest = 14;  // past the town's story steps
    }
    TownMenu& menu() { return *sl().townRef; }
    Town& town(int id = riverRun) { return *menu().townList[static_cast<size_t>(id)]; }
    // Queues the values that the next draws return, in the order the code asks for them. A script
    // must therefore follow the exact sequence of draws: one value too few or too many shifts the
    // meaning of those after it.
    void Script(std::deque<float> draws) { Random::Shared().Script(std::move(draws)); }
    bool ShownSelf(const Ref<SceneObject>& o) { return o && o->shownSelf(); }
    template <class T>
    bool ShownSelf(const Ref<T>& part) { return part && part->object().shownSelf(); }
    // A town of its own on levels the test builds: monsters with and without drops, or none at all.
    static std::shared_ptr<Actor> Monster(int id, std::shared_ptr<Item> drop) {
        // A null drop makes a monster that can be the goal of a kill quest but offers nothing to a
        // collect quest.
        auto monster = std::make_shared<Actor>();
        monster->id = id;
        monster->item = std::move(drop);
        return monster;
    }
};

// The third draw is an index into the levels' lists joined in order. For a kill, place 3 of 1, 2,
// 3, 4, 5, 6, 8, 9, 7 is monster 4. For a collect, place 6 of 39, 35, 41, 33, 33, 22, 44, 44, 34
// is item 44 and place 8 is item 34, so repeated drops keep their places and are likelier to be
// drawn.
TEST_F(TownTest, SideQuestsFollowTheDrawsOfEachKind) {
    // RiverRun's levels list the monsters 1, 2, 3 / 4, 5, 6 / 8, 9, 7; their drops 39, 35, 41 / 33, 33, 22 /
    // 44, 44, 34.
    struct Case {
        const char* what;
        // For a kill the last draw is the reward item itself, as 6 gives item 6. For a collect it
        // is a place in the rewards for that target: place 2 gives 15 with target 2, and place 1
        // gives 13 with target 4.
        std::deque<float> draws;  // kind, target, candidate's place, reward (or its place)
        int kind, target, goal, reward;
    };
    for (const Case& c : {Case{"kill", {0, 4, 3, 6}, Town::Kill, 4, 4, 6},
                          Case{"kill, first candidate", {0, 3, 0, 5}, Town::Kill, 3, 1, 5},
                          Case{"collect 2", {1, 2, 6, 2}, Town::Collect, 2, 44, 15},
                          Case{"collect 4", {1, 4, 8, 1}, Town::Collect, 4, 34, 13}}) {
        SCOPED_TRACE(c.what);
        // Set beforehand so that the check after the roll sees SetNewSideQuests clear it.
        town().taxesCollectedThisWeek = true;
        std::deque<float> both = c.draws;
        // One call fills both slots and takes four draws for each, so the script holds the same
        // four twice and both slots must come out alike.
        both.insert(both.end(), c.draws.begin(), c.draws.end());
        Script(both);
        town().SetNewSideQuests();
        for (size_t k = 0; k < Town::questSlots; ++k) {
            EXPECT_EQ(town().questType[k], c.kind);
            EXPECT_EQ(town().goals[k].x, 0.f);
            EXPECT_EQ(town().goals[k].y, static_cast<float>(c.target));
            EXPECT_EQ(town().goalId[k], c.goal);
            EXPECT_EQ(town().rewardItemIds[k], c.reward);
            EXPECT_EQ(town().questComplete[k], 0);
        }
        EXPECT_FALSE(town().taxesCollectedThisWeek);
    }
    EXPECT_EQ(Town::GetCollectItemReward(5), (std::array<int, 3>{11, 14, 17}));
    // The town still holds the quests of the last case, a collect of 4. Number 2 is one past the
    // two slots and gives an empty text.
    EXPECT_EQ(town().GetQuestSummary(1), "Collect\n4");
    EXPECT_EQ(town().GetQuestSummary(2), "");
}

TEST_F(TownTest, AnEmptyCandidateListRollsTheOtherKindAndNoneLeavesTheQuestDone) {
    CustomMap noDrops, empty;
    // Two monsters without drops: the collect list is empty while the kill list holds 7 and 8.
    noDrops.levelMonsters = {Monster(7, nullptr), Monster(8, nullptr)};
    Town lonely;
    lonely.mapsToDecideQuest = {&noDrops};
    // Per slot: kind 1, target 0, place 1, reward 0. The switch from collect to kill takes no draw
    // of its own, so place 1 still picks the second monster, 8.
    Script({1, 0, 1, 0, 1, 0, 1, 0});  // collect asked twice: no monster drops anything
    lonely.SetNewSideQuests();
    EXPECT_EQ(lonely.questType[0], Town::Kill);
    EXPECT_EQ(lonely.goalId[0], 8);
    // With no monsters at all neither kind has a candidate. Marking the quests complete lets the
    // roll end instead of switching between the kinds for good.
    lonely.mapsToDecideQuest = {&empty};
    lonely.SetNewSideQuests();
    EXPECT_EQ(lonely.questComplete[0], 1);
    EXPECT_EQ(lonely.questComplete[1], 1);

    // On the board such a quest is hidden and cannot be handed in.
    town().townLiberated = 1;
    menu().OpenTownMenu(riverRun);
    // Slot 0 is done and slot 1 open, so the checks on slot 1 below concern a quest that is hidden
    // for its goal and not for being complete.
    town().questComplete = {1, 0};
    town().questType[1] = Town::Kill;
    town().goalId[1] = 999;  // from a damaged save: no such monster
    // Progress of 9 against a target of 3 would be enough to hand in, which leaves the unknown
    // monster as the reason for the refusal.
    town().goals[1] = {9.f, 3.f};
    town().rewardItemIds[1] = 6;
    menu().OnTownQuestMenuButton();
    EXPECT_FALSE(ShownSelf(menu().questInfos[1]));
    EXPECT_FALSE(ShownSelf(menu().questAcceptButtons[1]));
    // The quantity is noted first because a refused hand-in must neither pay the reward nor mark
    // the quest complete.
    const int held = sl().inventory[6]->itemQuantity;
    menu().TownQuestAcceptButton(1);
    EXPECT_EQ(town().questComplete[1], 0);
    EXPECT_EQ(sl().inventory[6]->itemQuantity, held);
}

// The draws come in pairs. Places 2, 1 and 0 in the first three slots' groups give items 11, 13
// and 5, in quantities 1, 4 and 2. The last slot takes the item id directly, so 70 and 3 mean
// three of item 70.
TEST_F(TownTest, MerchantStockComesFromEachSlotsGroupInQuantitiesOneToFour) {
    Script({2, 1, 1, 4, 0, 2, 70, 3});  // per slot: the good's place in its group (slot 3: the item), the quantity
    town().SetNewMerchantItems(sl());
    EXPECT_EQ(town().buyItemIDs, (std::vector<int>{11, 13, 5, 70}));
    EXPECT_EQ(town().buyItemQuantities, (std::vector<int>{1, 4, 2, 3}));
    // These rounds use seeded draws instead of a script, to hold the limits over many rolls. The
    // last slot draws from the whole item list, so its id must stay below the inventory's size.
    for (int round = 0; round < 50; ++round) {
        town().SetNewMerchantItems(sl());
        for (int q : town().buyItemQuantities) EXPECT_TRUE(q >= 1 && q <= 4) << q;
        EXPECT_LT(town().buyItemIDs[3], static_cast<int>(sl().inventory.size()));
    }
}

// Opening the menu is what frees a town: it sets townLiberated and rolls the quests and the stock.
// Later visits must leave these alone, or a player could reroll them for nothing by walking in and
// out.
TEST_F(TownTest, TheFirstVisitFreesTheTownOnce) {
    ASSERT_EQ(town().townLiberated, 0);
    menu().OpenTownMenu(riverRun);
    EXPECT_TRUE(menu().object().shownSelf());
    EXPECT_EQ(menu().townNameText->text, "RiverRun");
    EXPECT_EQ(town().townLiberated, 1);
    ASSERT_EQ(town().buyItemIDs.size(), 4u);
    for (int q : town().buyItemQuantities) EXPECT_TRUE(q >= 1 && q <= 4);
    EXPECT_TRUE(ShownSelf(menu().taxButton));
    // A copy, not a reference, so that a reroll on the second visit would show as a difference.
    const auto goals = town().goalId;
    menu().OpenTownMenu(riverRun);
    EXPECT_EQ(town().goalId, goals) << "a second visit rolls nothing";
    // The story's first visit: at quest 12 the villagers thank the party and the tax button stays hidden.
    sl().currentQuest = 12;
    // Cleared so that the 1 expected below can come from this visit. The town is already free by
    // now, which shows that the story step hangs on the current quest and not on townLiberated.
    sl().GetCurrentQuest()->goal.x = 0.f;
    menu().OpenTownMenu(riverRun);
    EXPECT_FALSE(ShownSelf(menu().taxButton));
    EXPECT_EQ(sl().GetCurrentQuest()->goal.x, 1.f);
}

TEST_F(TownTest, TaxesPayOnceAndAPaidRollOfTheQuestsReopensThem) {
    menu().OpenTownMenu(riverRun);
    // Starting from zero makes the total equal to one payment, although the button is pressed
    // twice.
    sl().goldStorage = 0;
    menu().OnTownTaxesButton();
    menu().OnTownTaxesButton();
    EXPECT_EQ(sl().goldStorage, town().taxAmount);
    EXPECT_FALSE(ShownSelf(menu().taxButton));
    // A roll costs 2 gems. With 1 the press is refused and the gem text turns red; with 3 the roll
    // goes through and 1 is left.
    sl().gemStorage = 1;
    menu().OnTownQuestMenuButton();
    // Eight zeros cover the four draws of both slots. The refused press below must not roll, so
    // they are there for the paid one.
    Script({0, 0, 0, 0, 0, 0, 0, 0});
    menu().RefreshQuestButton();
    EXPECT_EQ(sl().gemStorage, 1);
    EXPECT_TRUE(town().taxesCollectedThisWeek) << "without 2 gems nothing happens";
    EXPECT_EQ(menu().gemText->color, sl().helper->redColor);
    sl().gemStorage = 3;
    menu().RefreshQuestButton();
    EXPECT_EQ(sl().gemStorage, 1);
    EXPECT_FALSE(town().taxesCollectedThisWeek);
    // The paid roll clears the collected mark, and opening the town again brings the tax button
    // back from that mark.
    menu().OpenTownMenu(riverRun);
    EXPECT_TRUE(ShownSelf(menu().taxButton));
    menu().OnTownTaxesButton();
    // Two payments in all, one before the paid roll and one after it.
    EXPECT_EQ(sl().goldStorage, 2 * town().taxAmount);
}

// The two kinds keep their progress in different places: a collect quest is measured by the items
// held, a kill quest by goals.x, which the battles raise.
TEST_F(TownTest, HandingInPaysTheRewardOnceAndTakesTheCollectedItems) {
    menu().OpenTownMenu(riverRun);
    // Slot 0 asks for three of item 33 and pays item 10. Slot 1 asks for three kills of monster 4
    // and pays item 6.
    town().questType = {Town::Collect, Town::Kill};
    town().goalId = {33, 4};
    town().goals = {Vec2{0.f, 3.f}, Vec2{0.f, 3.f}};
    town().rewardItemIds = {10, 6};
    town().questComplete = {0, 0};
    sl().inventory[33]->itemQuantity = 5;
    sl().inventory[10]->itemQuantity = 0;
    sl().inventory[6]->itemQuantity = 0;
    // Two of monster 4 in one battle count twice; progress may pass the target.
    sl().sm->seams.countTownKills({4, 4, 9});
    sl().sm->seams.countTownKills({4, 4});
    // Two from the first battle and two from the second. Monster 9 is no quest's goal and adds
    // nothing.
    EXPECT_EQ(town().goals[1].x, 4.f);
    menu().OnTownQuestMenuButton();
    // goals[0].x was set to 0, so the 5 comes from the inventory.
    EXPECT_EQ(menu().questGoalAmts[0]->text, "5 / 3");
    EXPECT_EQ(menu().questGoalAmts[1]->text, "4 / 3");
    EXPECT_TRUE(ShownSelf(menu().questAcceptButtons[0]));
    // The second round must change nothing. Without the completed mark the kill quest, at 4 of 3,
    // could be handed in for another reward.
    for (int tap = 0; tap < 2; ++tap) {
        menu().TownQuestAcceptButton(0);
        menu().TownQuestAcceptButton(1);
    }
    // Three of the five are taken, the target and not the whole stack.
    EXPECT_EQ(sl().inventory[33]->itemQuantity, 2);
    EXPECT_EQ(sl().inventory[10]->itemQuantity, 1);
    EXPECT_EQ(sl().inventory[6]->itemQuantity, 1);
    EXPECT_FALSE(ShownSelf(menu().questInfos[0]));
    // A town not yet freed counts nothing.
    town(1).questType = {Town::Kill, Town::Kill};
    town(1).goalId = {4, 4};
    // The empty braces set both slots to zero, so a count that got through would show as 1.
    town(1).goals = {};
    sl().sm->seams.countTownKills({4});
    EXPECT_EQ(town(1).goals[0].x, 0.f);
}

// The price is the item's buying value times the quantity, halved for the passive: 14 times 3 is
// 42, or 21 at half price. The slot is sold as a whole; single pieces cannot be bought.
TEST_F(TownTest, TheMerchantSellsWholeSlotsAtHalfPriceForHeroEightsPassive) {
    struct Case { int buyValue, quantity; bool half; int price; };
    for (const Case& c : {Case{14, 3, true, 21}, Case{14, 3, false, 42}, Case{10, 1, true, 5}, Case{0, 4, true, 0}})
        EXPECT_EQ(TownMenu::SlotPrice(c.buyValue, c.quantity, c.half), c.price) << c.buyValue << " x" << c.quantity;

    menu().OpenTownMenu(riverRun);
    // The discount follows hero 8's state when the merchant opens. A point in node 19 does not
    // suffice alone: below, the same hero in Castle mode gives no discount.
    Actor& druid = *sl().heroActors[8];
    druid.currMode = HeroMode::Story;
    druid.spotInMap = 0;
    druid.skillTree.nodePoints[19].x = 1.f;
    sl().inventory[9]->itemWorth = 7;  // buys at 14 a piece
    town().buyItemIDs = {9, 12, 5, 70};
    town().buyItemQuantities = {3, 1, 1, 1};
    menu().OpenMerchantMenu();
    EXPECT_TRUE(ShownSelf(menu().passiveActive));
    EXPECT_TRUE(ShownSelf(menu().halfOffTexts[0]));
    EXPECT_EQ(menu().halfOffTexts[0]->text, "21");
    // One gold short of 21. A refused purchase must leave the slot's stock as it was and say why.
    sl().goldStorage = 20;
    menu().PurchaseItemButton(0);
    EXPECT_EQ(town().buyItemQuantities[0], 3) << "20 gold does not buy 21";
    EXPECT_EQ(static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text, "Not enough gold!");
    sl().goldStorage = 21;
    const int held = sl().inventory[9]->itemQuantity;
    // Exactly the price: the gold ends at zero, all three pieces arrive together and the emptied
    // slot disappears.
    menu().PurchaseItemButton(0);
    EXPECT_EQ(sl().goldStorage, 0);
    EXPECT_EQ(sl().inventory[9]->itemQuantity, held + 3);
    EXPECT_FALSE(ShownSelf(menu().itemParents[0]));
    druid.currMode = HeroMode::Castle;
    menu().OpenMerchantMenu();
    EXPECT_FALSE(ShownSelf(menu().passiveActive));
    // Slot 0 is sold out by now, so the full price is checked on slot 1.
    EXPECT_TRUE(ShownSelf(menu().itemPrices[1]));
    // More than enough gold, so the remaining slots sell out and none is refused for its price.
    sl().goldStorage = 1'000'000;
    for (int s = 0; s < 4; ++s) menu().PurchaseItemButton(s);
    EXPECT_TRUE(ShownSelf(menu().outOfStockText));
    town().buyItemIDs[1] = 5000;  // from a damaged save: no such item
    town().buyItemQuantities[1] = 2;
    // The slots are drawn again from the altered stock. An id beyond the item list must hide its
    // slot, not be used as an index.
    menu().LoadAllMerchantItems();
    EXPECT_FALSE(ShownSelf(menu().itemParents[1]));
}

TEST_F(TownTest, ANewDayRollsEveryTownsQuestsAndStockAndReopensItsTaxes) {
    // The values set here are ones a fresh roll does not leave behind: item -1, quantity 0, quests
    // already complete. Whatever still holds them afterwards was skipped.
    for (Town* t : menu().townList) {
        t->taxesCollectedThisWeek = true;
        t->buyItemIDs = {-1, -1, -1, -1};
        t->buyItemQuantities = {0, 0, 0, 0};
        t->questComplete = {1, 1};
    }
    // Both records of the last login move back a day, so the daily update sees a day that it has
    // not handled.
    sl().lastDayLogin = Calendar::Now().AddDays(-1).Day();
    sl().lastLoginTime = Calendar::Now().AddDays(-1);
    sl().DailyUpdates();
    for (Town* t : menu().townList) {
        EXPECT_FALSE(t->taxesCollectedThisWeek) << t->townName;
        EXPECT_EQ(t->questComplete, (std::array<int, 2>{0, 0})) << t->townName;
        EXPECT_GE(t->buyItemQuantities[0], 1) << t->townName;
    }
}

TEST_F(TownTest, ASavedTownComesBackTheSameWeekAndOnlyItsStockInANewWeek) {
    menu().OpenTownMenu(riverRun);
    menu().OnTownTaxesButton();
    // A copy of the whole town, taken before the fields are overwritten, to compare the loaded
    // values with.
    const Town saved = town();
    sl().lastDayLogin = Calendar::Now().Day();  // today's daily update is done
    sl().lastLoginTime = Calendar::Now();
    sl().SaveAllInfoSecure();
    // The save runs on while the test continues. It has to be finished before the load reads it
    // back.
    ASSERT_TRUE(sl().WaitForLocalSave());
    // The live town is spoiled on purpose: without this the checks would pass even if the load
    // read nothing.
    town().townLiberated = 0;
    town().taxesCollectedThisWeek = false;
    town().goalId = {-7, -7};
    town().buyItemIDs = {};
    town().buyItemQuantities = {};
    sl().LoadAllInfoSecure();
    EXPECT_EQ(town().townLiberated, 1);
    EXPECT_TRUE(town().taxesCollectedThisWeek);
    EXPECT_EQ(town().goalId, saved.goalId);
    EXPECT_EQ(town().goals, saved.goals);
    EXPECT_EQ(town().buyItemIDs, saved.buyItemIDs);
    EXPECT_EQ(town().buyItemQuantities, saved.buyItemQuantities);

    town().townLiberated = 0;
    // Eight days on is another week whatever weekday the test runs on.
    SetCalendar(Calendar::Now().AddDays(8));
    sl().LoadAllInfoSecure();
    EXPECT_EQ(town().townLiberated, 0) << "a new week does not read the liberation";
}

TEST_F(TownTest, ATownTheSaveDoesNotKnowKeepsTheQuestsRolledForItAtTheLoad) {
    // The daily update is marked as done, so a roll seen after the load is not that of a new day.
    sl().lastDayLogin = Calendar::Now().Day();
    sl().lastLoginTime = Calendar::Now();
    sl().SaveAllInfoSecure();
    // The keys are deleted next, so the writing must be over; a write that came later could put
    // them back.
    ASSERT_TRUE(sl().WaitForLocalSave());
    // A save from before the town was built.
    EncryptedPreferenceStore& store = EncryptedPreferenceStore::Shared();
    const std::string t = std::to_string(riverRun);
    // Town keys end in the town's id, as in TaxesCollected0. Quest keys add the slot after it, so
    // slot 1 of town 0 is TownQuestID01.
    for (const char* name : {"TaxesCollected", "TownLiberated"}) store.DeleteKey(name + t);
    for (const char* name : {"TownQuestID", "TownQuestGoalID", "TownQuestX", "TownQuestY", "TownQuestComplete",
                             "TownQuestReward"})
        for (int slot = 0; slot < Town::questSlots; ++slot) store.DeleteKey(name + t + std::to_string(slot));
    // Targets of zero tell the two outcomes apart: absent keys read as plain zeros would leave
    // them so, while a rolled quest has a target above zero.
    town().goals = {Vec2{0.f, 0.f}, Vec2{0.f, 0.f}};
    sl().LoadAllInfoSecure();
    for (size_t slot = 0; slot < static_cast<size_t>(Town::questSlots); ++slot) {
        EXPECT_GT(town().goals[slot].y, 0.f) << "slot " << slot << " was rolled, not read as nothing";
        EXPECT_EQ(town().questComplete[slot], 0) << slot;
    }
    EXPECT_FALSE(town().taxesCollectedThisWeek);
}

}  // namespace

namespace {

// The town as the party finds it on the map: RiverRun stands on tile 12 of level 2.
class TownOnTheMapTest : public GameTest {
protected:
    // Puts the party on tile 22 of level 2, one step below the town, by way of the last saved
    // place. loadLastMap and the position must be set before the story window opens, since the
    // opening uses them.
    TownOnTheMapTest() {
        sl().gameActive = true;
        sl().tutorial = 30;
        sl().currentQuest = 14;
        SaveLoad::currGameMode = GameMode::Story;
        sl().sm->SetCurrentActors({0});
        sl().lastStoryLevel = 2;
        sl().lastStoryTileNum = 22;
        sl().sm->loadLastMap = true;
        manager().Open(WindowIndex(Windows::StoryWindow), true);
        RunFrames(3);
    }
    // currGameMode is static and outlives the fixture, so it is set back for the tests that run
    // after this one.
    ~TownOnTheMapTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }
    MapMovementController& walker() { return *sl().sm->player->GetComponent<MapMovementController>(); }
    // The key is held for one frame, enough for one step. The second that follows lets the walk
    // finish before the tile is checked.
    void Press(Key key) {
        Input::InjectKey(key, true);
        RunFrames(1);
        Input::InjectKey(key, false);
        RunSeconds(1.0);
    }
};

TEST_F(TownOnTheMapTest, TheTownTileOpensTheTownAndLeavingItLetsThePartyWalkOn) {
    Press(Key::Up);
    ASSERT_EQ(walker().currentTile, 12);
    TownMenu& menu = *sl().townRef;
    EXPECT_TRUE(menu.object().shownSelf());
    EXPECT_EQ(menu.currTown->townName, "RiverRun");
    EXPECT_EQ(menu.currTown->townLiberated, 1);
    // The same key moves the party once the town is closed, so here it is the open town that holds
    // it in place.
    Press(Key::Down);
    EXPECT_EQ(walker().currentTile, 12) << "no walking while the town is open";
    sl().sm->ExitTown();
    EXPECT_FALSE(menu.object().shownSelf());
    Press(Key::Down);
    EXPECT_EQ(walker().currentTile, 22);
}

}  // namespace
