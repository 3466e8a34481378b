/*
 * Exercises the tavern page of the castle window: hiring heroes, ordering and browsing the owned
 * rows, healing, recalling heroes from runs, raising stars and using items. The fixture opens the
 * window and its tavern before each test; the tests then change the shared save state behind sl()
 * and call the menu's handlers directly. Hiring, healing and recalling act on the hero last chosen
 * through HeroMenu, so that call comes first. Buttons and rows show what was last computed, so
 * tests reopen or refresh the menu after changing state by hand. Item bars fill over simulated
 * time, which the item tests let pass before they check a result.
 */
#include <gtest/gtest.h>

#include <limits>

#include <functional>

#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/TavernHero.h"
#include "castle/TavernMenu.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/DungeonMenu.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"

namespace {
// Inventory indices for Stock(): hiring hero 3 takes the first item, hiring hero 6 the second.
constexpr int skulls = 42, beads = 22;

// Gives each test an open tavern in which hero 0 is the only owned hero; further heroes are added
// with Own().
class TavernTest : public GameTest {
protected:
    TavernTest() {
        sl().gameActive = true;
        sl().miscQuests.assign(20, 1);
        sl().tutorial = 30;
        sl().currentQuest = 9;
        // Level 0 marks a hero as not owned. The whole roster is cleared first and hero 0 is made
        // owned afterwards; in the other order the loop would take hero 0 away again.
        for (auto& hero : sl().heroActors) hero->level = 0;
        Hero(0).ResetHeroForUnlock();
        // The state above is in place before the window and its tavern page open, so whatever they
        // compute on opening already sees it.
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        sl().cw->OpenMenu(CastleWindow::Tavern);
    }

    TavernMenu& tavern() { return *sl().cw->tavern; }
    Actor& Hero(int id) { return *sl().heroActors[static_cast<size_t>(id)]; }
    Item& Stock(int item) { return *sl().inventory[static_cast<size_t>(item)]; }
    void Building(int building, int level) { sl().buildings[static_cast<size_t>(building)]->buildingLevel = level; }
    // Makes a hero owned and raises it level by level, so its stats come from the same
    // SetHeroStats(true) steps as a normal level gain. The loop ends only when the level is
    // reached, so the requested level must be one the hero can attain.
    void Own(int id, int level) {
        Hero(id).ResetHeroForUnlock();
        while (Hero(id).level < level) Hero(id).SetHeroStats(true);
    }
    // The hero ids of the owned rows in their shown order.
    std::vector<int> OwnedOrder() {
        // Reads the children of the unlocked list, because heroList is indexed by hero id and says
        // nothing about the order on screen. Each child must carry a TavernHero, as the component
        // is used without a null check.
        std::vector<int> ids;
        for (SceneObject* row : tavern().unlockedList->Children()) ids.push_back(row->GetComponent<TavernHero>()->heroID);
        return ids;
    }
    // goal.x holds the progress as a float; it is cut to an int so it can be compared with whole
    // counts.
    int QuestProgress() { return static_cast<int>(sl().GetCurrentQuest()->goal.x); }
};
}  // namespace

// Tries each hero just short of its condition and then exactly on it, which pins the boundary
// itself: 299 gold refuses hero 1 and 300 hires it. Offering exactly the price also makes the
// payment easy to check, since the stock must end at 0.
TEST_F(TavernTest, EachHeroIsHiredByItsOwnRuleAndPaysWhatItAsks) {
    // The conditions live in different places (gold, quest number, item stock, hero tokens), so
    // each rule is held as closures. They run when the loop calls them, not when the table is
    // built.
    struct Case {
        int hero;
        std::function<void()> shortBy, enough;
        std::function<void()> paid;  // checks what the hire took
    };
    const Case cases[] = {
        {1, [this] { sl().goldStorage = 299; }, [this] { sl().goldStorage = 300; },
         [this] { EXPECT_EQ(sl().goldStorage, 0); }},
        {2, [this] { sl().currentQuest = 8; }, [this] { sl().currentQuest = 9; },
         [this] { EXPECT_EQ(QuestProgress(), 1); }},
        {3, [this] { Stock(skulls).itemQuantity = 205; }, [this] { Stock(skulls).itemQuantity = 206; },
         [this] { EXPECT_EQ(Stock(skulls).itemQuantity, 0); }},
        {5, [this] { Hero(5).heroToken->itemQuantity = 19; },
         [this] { Hero(5).heroToken->itemQuantity = 20; },
         [this] { EXPECT_EQ(Hero(5).heroToken->itemQuantity, 0); }},
        {11, [this] { Hero(11).heroToken->itemQuantity = 34; },
         [this] { Hero(11).heroToken->itemQuantity = 35; },
         [this] { EXPECT_EQ(Hero(11).heroToken->itemQuantity, 0); }},
        {6,
         [this] {
             // Only the quest is short here: 10 beads are more than the 5 that suffice below, so
             // the refusal must come from quest 19.
             sl().currentQuest = 19;
             Stock(beads).itemQuantity = 10;
         },
         [this] {
             sl().currentQuest = 20;
             Stock(beads).itemQuantity = 5;
         },
         [this] {
             EXPECT_EQ(Stock(beads).itemQuantity, 0);
             EXPECT_EQ(QuestProgress(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        c.shortBy();
        tavern().UpdateTavernHeroList();
        EXPECT_FALSE(tavern().IsActorReadyToUnlock(c.hero));
        EXPECT_FALSE(tavern().heroList[static_cast<size_t>(c.hero)]->readyLevelImage->object().shownSelf());
        // The panel opens for a hero that cannot be hired yet; just its hire button stays hidden.
        // This call also chooses the hero that HireHero acts on.
        tavern().HeroMenu(c.hero);
        EXPECT_TRUE(tavern().heroHireMenu->shownSelf());
        EXPECT_FALSE(tavern().hireButton->shownSelf());
        tavern().HireHero();  // a stale button hires nobody
        EXPECT_EQ(Hero(c.hero).level, 0);

        c.enough();
        // Cleared after enough(), which may switch the current quest; cleared earlier, the wrong
        // quest would be reset. A paid check that expects progress 1 then measures this hire
        // alone.
        sl().GetCurrentQuest()->goal.x = 0.f;
        // Opened again so that the hire button is worked out from the changed state.
        tavern().HeroMenu(c.hero);
        EXPECT_TRUE(tavern().hireButton->shownSelf());
        tavern().HireHero();
        EXPECT_EQ(Hero(c.hero).level, 1);
        c.paid();
        // Hiring moves the hero's existing row under the unlocked list.
        EXPECT_EQ(tavern().heroList[static_cast<size_t>(c.hero)]->object().parent(), tavern().unlockedList.get());
        EXPECT_FALSE(tavern().heroHireMenu->shownSelf());
    }
}

TEST_F(TavernTest, EachRowsLevelBadgeLiesInsideItClearOfTheFaceWithItsWordsInside) {
    // Level 12 puts a number of two digits into one badge, which needs more room than a single
    // digit.
    Own(1, 12);
    tavern().OnTavernOpen();
    for (const Ref<TavernHero>& hero : tavern().heroList) {
        SceneObject& row = hero->object();
        // Hidden rows are left out, so the layout is checked where a player can see it.
        if (!row.shownInScene()) continue;
        SceneObject& badge = hero->levelBack->object();
        EXPECT_TRUE(WhollyInside(badge, row)) << row.name;
        EXPECT_FALSE(ScreenRectOf(badge).Overlaps(ScreenRectOf(hero->face->object()))) << row.name;
        EXPECT_TRUE(WhollyInside(hero->levelTitleText->object(), badge)) << row.name;
        EXPECT_TRUE(WhollyInside(hero->level->object(), badge)) << row.name;
    }
}

TEST_F(TavernTest, HeroesOfOtherWaysAreNeverForHireAndADoubleTapHiresOnce) {
    // Gold, quest and stocks all exceed what the hiring rules above ask (300 gold, quest 20, 206
    // pieces), so a refusal cannot come from a lack of means.
    sl().goldStorage = 100000;
    sl().currentQuest = 50;
    for (auto& item : sl().inventory) item->itemQuantity = 999;
    for (int hero : {0, 4, 8, 10}) EXPECT_FALSE(tavern().IsActorReadyToUnlock(hero)) << hero;

    // Read before the first hire, because the badge must rise by exactly one over both calls.
    const int badge = sl().GetBadge(4)->badgeCurrAmount;
    tavern().HeroMenu(1);
    tavern().HireHero();
    // At level 2, a second hire that set the hero up anew would show as a changed level as well as
    // lost gold.
    Hero(1).SetHeroStats(true);  // the hero has gained a level since
    tavern().HireHero();
    EXPECT_EQ(Hero(1).level, 2) << "an owned hero is not hired again";
    EXPECT_EQ(sl().goldStorage, 100000 - 300);
    EXPECT_EQ(sl().GetBadge(4)->badgeCurrAmount, badge + 1);
}

TEST_F(TavernTest, OwnedRowsSortByLevelKeepingTheOrderOfEqualsAndThePanelBrowsesAround) {
    // Heroes 3 and 2 tie at level 4, so their relative order shows whether the sort is stable.
    // Hero 1 at level 9 must come first.
    Own(3, 4);
    Own(2, 4);
    Own(1, 9);
    tavern().OnTavernOpen();
    // Hero 0 stays first in the scene; the others arrive from the last id down; the sort keeps equals' order.
    EXPECT_EQ(OwnedOrder(), (std::vector<int>{1, 3, 2, 0}));
    // The second opening sorts rows that are already in order; the tied pair must not swap.
    tavern().OnTavernOpen();
    EXPECT_EQ(OwnedOrder(), (std::vector<int>{1, 3, 2, 0}));

    // Index 3 is the last of the four rows, hero 0. Next wraps to index 0, which is hero 1, and
    // previous wraps back to hero 0.
    tavern().currIndex = 3;
    tavern().NextOrPreviousActor(true);
    EXPECT_EQ(tavern().heroClicked, 1);
    tavern().NextOrPreviousActor(false);
    EXPECT_EQ(tavern().heroClicked, 0);
    EXPECT_TRUE(tavern().heroInfoMenu->shownSelf());
}

TEST_F(TavernTest, TheHealPriceCountsInSinglePrecisionWithTheTavernsDiscount) {
    struct Case { int tavernLevel, gold, missingHealth, missingMagic; float health, magic, price; };
    // The level 1 rows fit 0.75 gold a point, rounded up: 62 points make 46.5, so 47, and 127
    // points make 95.25, so 96. The level 2 row fits half a gold piece: 140 points for 70. Health
    // is filled before magic, so in the third row all 40 health points are restored but only 87 of
    // the 100 magic points. Without gold nothing is healed and nothing is charged.
    for (auto c : {Case{1, 50, 100, 0, 62.f, 0.f, 47.f}, Case{2, 1000, 100, 40, 100.f, 40.f, 70.f},
                   Case{1, 100, 40, 100, 40.f, 87.f, 96.f}, Case{0, 0, 10, 10, 0.f, 0.f, 0.f}}) {
        // Joins level and gold into one number for the trace, for example 1050 for level 1 with 50
        // gold.
        SCOPED_TRACE(c.tavernLevel * 1000 + c.gold);
        Building(3, c.tavernLevel);
        sl().goldStorage = c.gold;
        // Set relative to the maxima, so the missing amounts are exact whatever stats hero 0 has.
        Hero(0).health = Hero(0).maxHealth - c.missingHealth;
        Hero(0).magic = Hero(0).maxMagic - c.missingMagic;
        const TavernMenu::Heal heal = tavern().HealAmount(Hero(0));
        EXPECT_EQ(heal.health, c.health);
        EXPECT_EQ(heal.magic, c.magic);
        EXPECT_EQ(heal.price, c.price);
    }
}

TEST_F(TavernTest, AHealPaysForWhatItRestoresAndNoGoldRefuses) {
    Building(3, 1);
    Actor& knight = Hero(0);
    // A maximum of 200 leaves room for 100 missing points, and full magic keeps magic out of the
    // price.
    knight.maxHealth = 200;
    knight.health = knight.maxHealth - 100;
    knight.magic = knight.maxMagic;
    sl().goldStorage = 0;
    tavern().HeroMenu(0);
    // The heal button depends on the hero needing healing, not on gold: it shows even with an
    // empty storage.
    EXPECT_TRUE(tavern().tavernChoiceButtons[0]->shownSelf());
    tavern().HealHeroButton();
    EXPECT_EQ(knight.health, knight.maxHealth - 100) << "no gold, no heal";

    // After a defence match the game mode is still the defence's: the heal is the hero's own health all the same.
    SaveLoad::currGameMode = GameMode::Defence;
    sl().goldStorage = 50;
    const int badge = sl().GetBadge(2)->badgeCurrAmount;
    tavern().HealHeroButton();
    // currGameMode is static and would keep the defence value beyond this step, so it is put back
    // before the checks.
    SaveLoad::currGameMode = GameMode::Dungeon;
    EXPECT_EQ(knight.health, knight.maxHealth - 100 + 62);
    // 62 points cost 47 of the 50 gold, which leaves 3.
    EXPECT_EQ(sl().goldStorage, 3);
    // The badge counts points healed, 62, and not the 47 gold paid.
    EXPECT_EQ(sl().GetBadge(2)->badgeCurrAmount, badge + 62);
    EXPECT_EQ(tavern().totalCurrGoldAmts[1]->text, "3");

    knight.ResetHealthMagic();
    // The hero was changed directly, so the button has to be refreshed before it is read.
    tavern().UpdateHealButton();
    EXPECT_FALSE(tavern().tavernChoiceButtons[0]->shownSelf()) << "a hero at full health has no heal button";
}

TEST_F(TavernTest, TheDailyRestHealsEveryRecordByTheTavernsLevelAndIsToldOnce) {
    struct Case { int tavernLevel, percent; };
    for (auto [level, percent] : {Case{0, 0}, Case{2, 10}, Case{3, 25}}) {
        SCOPED_TRACE(level);
        Building(3, level);
        for (int id : {0, 7}) {  // owned and not
            Hero(id).maxHealth = 95;
            Hero(id).health = 0;
            Hero(id).maxMagic = 40;
            Hero(id).magic = 0;
        }
        tavern().DailyTavernUpdate();
        for (int id : {0, 7}) {
            // Whole-number division drops the fraction: at 10 % a maximum of 95 gives 9 points, at
            // 25 % it gives 23.
            EXPECT_EQ(Hero(id).health, 95 * percent / 100);
            EXPECT_EQ(Hero(id).magic, 40 * percent / 100);
        }
        // The percentage is kept until the tavern is next opened, which clears it, so the message
        // appears once.
        EXPECT_EQ(tavern().tellDailyHealAmt, percent);
        tavern().OnTavernOpen();
        EXPECT_EQ(tavern().tellDailyHealAmt, 0);
    }
}

TEST_F(TavernTest, RecallingOneOfARunKeepsTheRunAndTheLastHeroEndsItForWhatTheConfirmationShows) {
    Own(1, 3);
    Own(2, 3);
    Building(0, 3);
    for (int id : {1, 2}) Hero(id).currMode = HeroMode::Story;
    // The two heroes hold party spots 0 and 1. When hero 1 is recalled, hero 2 must move up to
    // spot 0 so the party has no gap.
    Hero(1).spotInMap = 0;
    Hero(2).spotInMap = 1;
    sl().lastStoryGold = 100;
    // The recall has to settle the story run by the hero's own mode, even though this flag says
    // otherwise.
    sl().cw->isStoryMap = false;  // the hub last served the dungeon
    tavern().HeroMenu(1);
    EXPECT_TRUE(tavern().tavernChoiceButtons[1]->shownSelf());
    tavern().RecallHeroButton();
    EXPECT_EQ(Hero(1).currMode, HeroMode::Castle);
    EXPECT_EQ(Hero(2).spotInMap, 0);
    EXPECT_EQ(sl().lastStoryGold, 100);

    // The last one: the picker asks first; no keeps the hero out.
    DungeonMenu& picker = *tavern().dungeonMenu;
    tavern().HeroMenu(2);
    // Hero 2 is the last one out, so this call recalls nobody yet; it opens the picker's
    // confirmation, because going home would end the run.
    tavern().RecallHeroButton();
    ASSERT_TRUE(picker.confirmNewMapMenu->shownSelf());
    EXPECT_EQ(picker.halfGoldAmount->text, "70") << "the story run's 70 % at the main building's level 3";
    picker.CloseConfirmLoadLastMenu();
    EXPECT_FALSE(picker.object().shownSelf());
    EXPECT_EQ(Hero(2).currMode, HeroMode::Story);

    // Starting from 0 makes the storage equal to the payout. The recall is asked for again, since
    // closing the confirmation dropped the first request.
    sl().goldStorage = 0;
    tavern().RecallHeroButton();
    picker.StartNewMapOpenHeroSelection();
    EXPECT_EQ(Hero(2).currMode, HeroMode::Castle);
    EXPECT_EQ(sl().goldStorage, 70);
    EXPECT_EQ(sl().lastStoryGold, 0);
    // Left set, the flag would still mark the picker as serving a recall the next time it is used.
    EXPECT_FALSE(picker.isRecallingHeroFromTavern);
}

TEST_F(TavernTest, RecallAllKeepsItsShareOfBothRunsAndLeavesTheShipsCrewAtSea) {
    struct Case { int mainLevel, paid; };
    // The share is taken from the 150 gold of both runs together: 120 is 80 %, 75 is 50 %, and 97
    // fits 65 % of 150, which is 97.5 with the half dropped. A higher main building level
    // therefore does not always mean a larger share.
    for (auto [mainLevel, paid] : {Case{3, 120}, Case{4, 75}, Case{2, 97}}) {
        SCOPED_TRACE(mainLevel);
        Own(1, 2);
        Own(2, 2);
        Hero(1).currMode = HeroMode::Dungeon;
        Hero(2).currMode = HeroMode::Voyage;
        Building(0, mainLevel);
        sl().lastDungeonGold = 100;
        sl().lastStoryGold = 50;
        sl().goldStorage = 0;
        // Modes and gold were set directly, so the menu is opened again to decide whether the
        // button shows.
        tavern().OnTavernOpen();
        ASSERT_TRUE(tavern().recallAllButton->shownSelf());
        tavern().OpenRecallAllMenu();
        EXPECT_EQ(tavern().recallMenuGold[0]->text, "150");
        EXPECT_EQ(tavern().recallMenuGold[1]->text, std::to_string(paid));
        tavern().ConfirmRecallAll();
        EXPECT_EQ(sl().goldStorage, paid);
        EXPECT_EQ(Hero(1).currMode, HeroMode::Castle);
        EXPECT_EQ(Hero(2).currMode, HeroMode::Voyage);
        // Both run totals must be emptied with the payout, or the same gold could be collected
        // twice.
        EXPECT_EQ(sl().lastDungeonGold + sl().lastStoryGold, 0);
    }
    // Hero 0 alone on a run does not bring the button.
    Hero(0).currMode = HeroMode::Dungeon;
    // Hero 2 is still on its voyage at this point, so that mode does not bring the button either.
    tavern().OnTavernOpen();
    EXPECT_FALSE(tavern().recallAllButton->shownSelf());
}

TEST_F(TavernTest, AStarCostsTokensAndGoldByTheStarsHeld) {
    struct Case { int hero, stars, tokens, gold; };
    // Token prices differ by hero: the first star costs hero 0 five tokens and hero 1 fifteen. The
    // gold follows the stars already held: 100, 500, then 1000.
    for (auto c : {Case{0, 0, 5, 100}, Case{1, 0, 15, 100}, Case{1, 1, 60, 500}, Case{1, 2, 150, 1000}}) {
        SCOPED_TRACE(c.hero * 10 + c.stars);
        Own(c.hero, 3);
        Actor& hero = Hero(c.hero);
        hero.heroStars = c.stars;
        tavern().heroClicked = c.hero;
        hero.heroToken->itemQuantity = c.tokens - 1;
        sl().goldStorage = c.gold;
        // Tried three times: one token short, one gold piece short, then with the exact price. The
        // first two must leave the stars unchanged.
        tavern().UpgradeStarsButton();
        EXPECT_EQ(hero.heroStars, c.stars) << "a token short";
        hero.heroToken->itemQuantity = c.tokens;
        sl().goldStorage = c.gold - 1;
        tavern().UpgradeStarsButton();
        EXPECT_EQ(hero.heroStars, c.stars) << "a gold piece short";
        sl().goldStorage = c.gold;
        // Read right before the purchase that succeeds, so the growth checked below comes from the
        // star.
        const int maxHealth = hero.maxHealth;
        tavern().UpgradeStarsButton();
        EXPECT_EQ(hero.heroStars, c.stars + 1);
        EXPECT_EQ(hero.heroToken->itemQuantity, 0);
        EXPECT_EQ(sl().goldStorage, 0);
        EXPECT_GT(hero.maxHealth, maxHealth);
        // The star images count from 0, so the first star bought lights image 0.
        EXPECT_TRUE(tavern().stars[static_cast<size_t>(c.stars)]->object().shownSelf());
    }
    // Hero 1 is still the clicked hero and holds three stars from the last case; plenty of tokens
    // and gold leave the limit as the only reason to refuse.
    Hero(1).heroToken->itemQuantity = 1000;
    sl().goldStorage = 10000;
    tavern().UpgradeStarsButton();
    EXPECT_EQ(Hero(1).heroStars, 3) << "three stars is the most";
    EXPECT_EQ(sl().goldStorage, 10000);
}

TEST_F(TavernTest, ItemsFillTheBarsAPointAtATimeAndTapsWaitForThem) {
    tavern().SetUpUseItemsFirstTime();
    tavern().SetUpUseItemsFirstTime();  // a second load lists each item once
    RunFrames(1);
    size_t usable = 0;
    for (const auto& item : sl().inventory) usable += item->useWhere == 1;
    EXPECT_EQ(tavern().useItemContentParent->childCount(), usable);

    // A 50 % potion on a hero of 95 health at 10 heals 47 points.
    Item& potion = Stock(13);
    potion.itemQuantity = 2;
    Actor& knight = Hero(0);
    knight.maxHealth = 95;
    knight.health = 10;
    tavern().OnUseItemMainButton();
    // While an item is in use, HeroMenu applies it to the tapped hero.
    tavern().UseItemClicked(sl().inventory[13]);
    ASSERT_TRUE(tavern().isItemInUse);
    tavern().HeroMenu(0);
    EXPECT_TRUE(tavern().waitForLeveling);
    tavern().HeroMenu(0);  // ignored while the bar fills
    // The potion is taken when the bar starts to fill: the first tap lowers 2 to 1 and the second
    // takes nothing.
    EXPECT_EQ(potion.itemQuantity, 1);
    RunSeconds(2.5, 0.05);
    // Half of 95 is 47.5, cut to 47, and 10 + 47 makes 57.
    EXPECT_EQ(knight.health, 57);
    EXPECT_FALSE(tavern().waitForLeveling);

    knight.magic = knight.maxMagic;
    Stock(1).itemQuantity = 1;
    tavern().UseItemClicked(sl().inventory[1]);
    tavern().HeroMenu(0);
    EXPECT_EQ(Stock(1).itemQuantity, 1) << "magic already full";

    // Experience worth more than two levels: two levels at least, a skill point each.
    Item& tome = Stock(52);
    tome.itemQuantity = 1;
    const int level = knight.level, points = knight.points;
    // Guards the premise: were the tome worth less than about two levels, the test would stop here
    // instead of failing further down for an unclear reason.
    ASSERT_GT(tome.itemAmount, knight.MaxExpCurrentLevel() + 2 * (level + 1) * (level + 1) + 10);
    tavern().UseItemClicked(sl().inventory[52]);
    tavern().HeroMenu(0);
    RunSeconds(4.0, 0.05);
    EXPECT_GE(knight.level, level + 2);
    EXPECT_EQ(knight.points - points, knight.level - level);
    EXPECT_FALSE(tavern().isItemInUse) << "the last one used ends item mode";
}

TEST_F(TavernTest, ExperienceStoredPastTheLevelsNeedCompletesOnlyThatLevel) {
    tavern().SetUpUseItemsFirstTime();
    Item& tome = Stock(52);
    Actor& knight = Hero(0);
    // The second value lies 5 below the largest int, so simply adding the tome's amount to it
    // would overflow.
    for (const int stored : {100'000, std::numeric_limits<int>::max() - 5}) {
        knight.level = 1;
        knight.SetHeroStats(false);
        knight.exp = stored;  // as a damaged or old save may hold it
        // What a hero whose level is just full gets from the tome.
        Actor full = knight;
        // Works on a copy of the knight to build the expected end state: exactly one level
        // completed, then the tome's amount gained in the ordinary way.
        full.SetHeroStats(true);
        full.GainExp(tome.itemAmount);
        // With two tomes one is left after use, so item mode does not end by itself; the menu is
        // closed at the bottom of the loop before the next value.
        tome.itemQuantity = 2;
        tavern().OnUseItemMainButton();
        tavern().UseItemClicked(sl().inventory[52]);
        tavern().HeroMenu(0);
        RunSeconds(8.0, 0.05);
        EXPECT_FALSE(tavern().waitForLeveling) << stored;
        EXPECT_EQ(knight.level, full.level) << stored;
        EXPECT_EQ(knight.exp, full.exp) << stored;
        tavern().CloseTavernMenu();
    }
}

TEST_F(TavernTest, TheTutorialStepsFromTheOpeningThroughTheKnightsRowToItsPanel) {
    sl().tutorial = 10;
    tavern().OnTavernOpen();
    EXPECT_EQ(sl().tutorial, 11);
    Own(1, 2);
    tavern().HeroMenu(1);
    EXPECT_EQ(sl().tutorial, 11) << "only the knight's row moves it on";
    tavern().HeroMenu(0);
    EXPECT_EQ(sl().tutorial, 12);
    tavern().HeroInfo();
    EXPECT_EQ(sl().tutorial, 13);
    EXPECT_TRUE(sl().cw->clickHelper->shownSelf());
    EXPECT_EQ(sl().cw->clickHelper->localPosition().y, -93.f);
    // Opening the tavern advances the tutorial from step 10 only; at step 13 it must change
    // nothing.
    tavern().OnTavernOpen();
    EXPECT_EQ(sl().tutorial, 13);
}
