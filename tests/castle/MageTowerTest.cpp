/*
 * Covers the mage tower's menu: raising hero abilities at the altar, the marks on heroes who are
 * ready, the fades around the hero choice and the monster book. The fixture levels a knight, gives
 * him his first ability, opens the tower through the castle window and chooses him, so the tests
 * start on his page. Upgrade tests set an ability's level and the exact price, then open the info
 * and upgrade panels in that order before pressing the button. The book test fills its list once
 * and colours the entries by which monsters have been met.
 */
#include <gtest/gtest.h>

#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/MonViewObj.h"
#include "castle/MonsterView.h"
#include "castle/TowerMenu.h"
#include "core/Ability.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/RandomMapTest.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "support/GameTest.h"

namespace {
// Index of cloth in the inventory.
constexpr int cloth = 7;

class MageTowerTest : public GameTest {
protected:
    MageTowerTest() {
        sl().gameActive = true;
        sl().miscQuests.assign(20, 1);
        sl().tutorial = 30;
        sl().currentQuest = 30;
        // The knight is reset first and then raised to level 40, well above the hero level of 25
        // that the first ability's last step asks for.
        Actor& knight = Hero(0);
        knight.ResetHeroForUnlock();
        while (knight.level < 40) knight.SetHeroStats(true);
        knight.skillTree.nodePoints[4].x = 1.f;  // the first ability is known
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        sl().cw->OpenMenu(CastleWindow::MageTower);
        // Choosing the hero is part of the setup, so the altar tests work on the knight and the
        // fade test starts with his picture already fading in.
        tower().OnHeroButtonClicked(0);
    }

    TowerMenu& tower() { return *engine.Find("CastleWindow/MageTowerMenu")->GetComponent<TowerMenu>(); }
    Actor& Hero(int id) { return *sl().heroActors[static_cast<size_t>(id)]; }
    Ability& First() { return *Hero(0).abilities[0]; }
    void TowerLevel(int level) { sl().buildings[1]->buildingLevel = level; }
    // Exactly what raising the first ability from its level asks, and the experience for it.
    void Hold(int level) {
        // For level 2 this gives 9 * 4 + 20 = 56 gold, 3 * 2 + 3 = 9 cloth and 30 * 3 * 3 = 270
        // experience. Nothing is left over, so one upgrade uses up the gold and cloth.
        sl().goldStorage = 9 * level * level + 20;
        sl().inventory[cloth]->itemQuantity = 3 * level + 3;
        First().exp = 30 * (level + 1) * (level + 1);
    }
};
}  // namespace

TEST_F(MageTowerTest, EachLevelAsksItsGoldClothHeroLevelAndTowerLevelAndTheTowerCapsIt) {
    tower().OpenMagicAlter();
    ASSERT_TRUE(tower().magicAltermenu->shownSelf());
    // Tower level 5 is just enough for the last step, from ability level 4 to 5, so the tower does
    // not get in the way in this loop.
    TowerLevel(5);
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        First().level = level;
        // The price is put in hand before the panels open, because whether the upgrade button
        // shows is decided by then.
        Hold(level);
        tower().OnOpenAbilityInfo(0);
        tower().OnOpenUpgradeAbilityMenu();
        EXPECT_EQ(tower().upItemsNeeded[0]->text, std::to_string(9 * level * level + 20));
        EXPECT_EQ(tower().upItemsNeeded[1]->text, std::to_string(3 * level + 3));
        // The third figure is the hero level and the fourth the tower level: for ability level 3
        // they read 20 and 4.
        EXPECT_EQ(tower().upItemsNeeded[2]->text, std::to_string(5 * level + 5));
        EXPECT_EQ(tower().upItemsNeeded[3]->text, std::to_string(level + 1));
        ASSERT_TRUE(tower().upButtons[1]->shownSelf());
        tower().OnUpgradeAbilityButton();
        tower().OnUpgradeAbilityButton();  // a second tap finds nothing left to pay with
        EXPECT_EQ(First().level, level + 1);
        EXPECT_EQ(sl().goldStorage, 0);
        EXPECT_EQ(sl().inventory[cloth]->itemQuantity, 0);
        // Reaching level 1, 2 or 3 leaves the panel open for another step; reaching 4 or 5 closes
        // it.
        EXPECT_EQ(tower().abilityUpMenu->shownSelf(), level + 1 <= 3) << "from level 4 on the panel closes";
    }
    EXPECT_FALSE(tower().upButtons[0]->shownSelf()) << "level 5 is the top";

    // The tower's level caps the ability's: at tower level 2 an ability at 2 stays, whatever it holds.
    TowerLevel(2);
    // Going from 2 to 3 asks for tower level 3. Gold, cloth and experience are all provided, so
    // the tower is what holds the ability back.
    First().level = 2;
    Hold(2);
    tower().OnOpenAbilityInfo(0);
    tower().OnOpenUpgradeAbilityMenu();
    EXPECT_FALSE(tower().upButtons[1]->shownSelf());
    EXPECT_TRUE(tower().requireNotMetText->object().shownSelf());
    // The handler is called although its button is hidden, which shows that it checks the
    // requirements itself.
    tower().OnUpgradeAbilityButton();
    EXPECT_EQ(First().level, 2);
}

TEST_F(MageTowerTest, ASecondSlotAbilityAsksAHigherHeroLevel) {
    Ability& second = *Hero(0).abilities[1];
    second.level = 0;
    // At level 0 the first slot's ability asks for hero level 5, so the slot matters as well as
    // the ability's level.
    EXPECT_EQ(second.LevelNeededForLevelUp(), 20);
    // Node 14 opens the second ability as node 4 opens the first. It is emptied before the altar
    // opens, since the ability buttons are set at that point.
    Hero(0).skillTree.nodePoints[14].x = 0.f;
    tower().OpenMagicAlter();
    EXPECT_TRUE(tower().abilityButtons[0]->shownSelf());
    EXPECT_FALSE(tower().abilityButtons[1]->shownSelf()) << "node 14 holds no point";
}

TEST_F(MageTowerTest, ReadyMarksLeaveOutAbilitiesThatCanNeverBeRaised) {
    Actor& knight = Hero(0);
    knight.points = 0;
    // Enough experience for any step of the first ability, whose dearest one takes 30 * 5 * 5 =
    // 750. A missing mark then has another cause.
    for (const auto& ability : knight.abilities) ability->exp = 100000;
    struct Case { int firstLevel; float node4; bool marked; };
    // The three cases are an ability already at the top, one that is not learned, and one that is
    // learned and can still rise; only the last earns the mark.
    for (auto [firstLevel, node4, marked] : {Case{5, 1.f, false}, Case{2, 0.f, false}, Case{2, 1.f, true}}) {
        SCOPED_TRACE(firstLevel * 10 + static_cast<int>(node4));
        // Cleared in each round, so that a mark from the setup or an earlier case is not taken for
        // a new one.
        tower().heroButtons[0]->isMagicReady = false;
        knight.skillTree.nodePoints[4].x = node4;
        // With these two nodes empty, the first ability alone decides the mark.
        knight.skillTree.nodePoints[14].x = knight.skillTree.nodePoints[19].x = 0.f;
        First().level = firstLevel;
        tower().CheckIfAnyHeroesReady();
        EXPECT_EQ(tower().heroButtons[0]->isMagicReady, marked);
        EXPECT_EQ(tower().heroButtons[0]->upImage->object().shownSelf(), marked);
    }
}

TEST_F(MageTowerTest, TheAltarWaitsForTheFirstAbilityAndSavedLevelsStayWithinTheTables) {
    Hero(0).skillTree.nodePoints[4].x = 0.f;
    tower().OpenMagicAlter();
    EXPECT_FALSE(tower().magicAltermenu->shownSelf());

    // Saved levels are brought into range: 9 comes down to the top level, -3 goes up to 0, and 2
    // is kept.
    Hero(0).SetAbilityData("9,-3,2!0,0,0");
    EXPECT_EQ(Hero(0).abilities[0]->level, Ability::maxLevel);
    EXPECT_EQ(Hero(0).abilities[1]->level, 0);
    EXPECT_EQ(Hero(0).abilities[2]->level, 2);
}

TEST_F(MageTowerTest, TheVeilLiftsOffTheChosenHeroAndFallsBackWhenTheViewCloses) {
    TowerMenu& t = tower();
    EXPECT_TRUE(t.lowerFaderAnim->enabled());
    // Back before the hero's fades have ended: each picture still ends the fade it was given last.
    RunFrames(3);
    t.BackButton();
    EXPECT_FALSE(t.lowerFaderAnim->enabled());
    EXPECT_FALSE(t.currHeroImage[1]->object().shownSelf());
    // One second is enough for the fades started by going back to finish; the veil must then be
    // opaque and the hero's picture gone.
    RunSeconds(1.0);
    EXPECT_TRUE(t.upperFader->object().shownSelf());
    EXPECT_GE(t.upperFader->color.a, 1.f);
    EXPECT_FALSE(t.currHeroImage[0]->object().shownSelf());
    EXPECT_TRUE(t.heroSelectionMenu->shownSelf());

    // The same choice again, this time left to run to its end: the picture becomes opaque and the
    // upper veil is hidden.
    t.OnHeroButtonClicked(0);
    EXPECT_TRUE(t.lowerFaderAnim->enabled());
    RunSeconds(1.0);
    EXPECT_GE(t.currHeroImage[0]->color.a, 1.f);
    EXPECT_FALSE(t.upperFader->object().shownSelf());
    EXPECT_TRUE(t.currHeroImage[1]->object().shownSelf());
}

TEST_F(MageTowerTest, TheMonsterBookListsEveryMonsterOnceDarkUntilItIsMet) {
    tower().SetUpMonstersOneTime();
    tower().SetUpMonstersOneTime();  // a second load lists each monster once
    // The bosses come from the castle window's random map, which may be absent; they then add
    // nothing to the expected count.
    const size_t bosses = sl().cw->rmt ? sl().cw->rmt->checkPointBosses.size() : 0;
    const std::vector<SceneObject*> entries = tower().monParent->Children();
    ASSERT_EQ(entries.size(), sl().storyMonsterList.size() + sl().dungeonMonsterList.size() +
                                  sl().specialMonsterList.size() + bosses);
    // Story monsters are listed first, so the first dungeon monster stands at the index equal to
    // their number. The dungeon monsters after it carry their place in their own list as level,
    // starting at 0.
    const size_t firstDungeon = sl().storyMonsterList.size();
    EXPECT_EQ(entries[firstDungeon]->GetComponent<MonViewObj>()->monActor->level, 0);
    EXPECT_EQ(entries[firstDungeon + 1]->GetComponent<MonViewObj>()->monActor->level, 1);

    // All story monsters are marked as not met before one is set, and both happen before the menu
    // opens, because opening it colours the entries.
    for (const auto& monster : sl().storyMonsterList) monster->isUnlocked = false;
    sl().storyMonsterList[1]->isUnlocked = true;  // met in a battle
    tower().OpenViewMonsterMenu();
    MonViewObj& met = *entries[1]->GetComponent<MonViewObj>();
    MonViewObj& unmet = *entries[0]->GetComponent<MonViewObj>();
    EXPECT_EQ(met.monImage->color, Color::White());
    EXPECT_EQ(unmet.monImage->color, Color::Black());
    MonsterView& view = *helpers().monsterView;
    unmet.OnMonClicked();
    EXPECT_FALSE(view.object().shownSelf()) << "a monster never met only shakes";
    met.OnMonClicked();
    EXPECT_TRUE(view.object().shownInScene());
    EXPECT_EQ(view.monStats[0]->text, std::to_string(met.monActor->maxHealth));
}
