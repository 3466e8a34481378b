/*
 * Works the blacksmith's menus through their button handlers and checks what they show against the
 * weapon's own rules and the shared save data. A weapon is fortified by opening the forge, then
 * the fortify panel, then pressing the button, which pays the needs and rolls against the chance.
 * An item is sold or used by opening the inventory, clicking the item and opening the matching
 * panel, which works on the item clicked last. Random results are scripted ahead of the press that
 * draws them, so hits, misses and the contents of bags are known in advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

#include "castle/Badges.h"
#include "castle/BlackSmithMenu.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "core/DisplayWindow.h"
#include "core/Weapon.h"
#include "core/WindowManager.h"
#include "platform/Random.h"
#include "support/GameTest.h"

namespace {
constexpr int energyItem = 40;  // a war horn: one defence energy

// Opens the castle with three owned heroes and the tutorial at 30, past the steps that lock parts
// of the smithy. A test of those steps sets the number back itself.
class BlackSmithTest : public GameTest {
protected:
    BlackSmithTest() {
        sl().gameActive = true;
        sl().miscQuests.assign(20, 1);
        sl().tutorial = 30;
        sl().currentQuest = 20;
        // Level 0 stands for a hero not owned, so only the first three weapons have cards. This is
        // set before the castle window opens.
        for (size_t h = 0; h < sl().heroActors.size(); ++h) sl().heroActors[h]->level = h < 3 ? 5 : 0;
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        sl().cw->OpenMenu(CastleWindow::BlackSmith);
    }

    BlackSmithMenu& smith() { return *sl().bm; }
    Weapon& Sword() { return *sl().heroActors[0]->weapon; }
    Item& Owned(int id) { return *sl().inventory[static_cast<size_t>(id)]; }
    // Every need of any fortify held many times over.
    void Stock(int each = 500) {
        // Items 5 and 7 are needed at any stage. The other four are evolve items, of which the
        // stage picks one: 55 at stage 1.
        for (int id : {5, 7, 54, 55, 56, 57}) Owned(id).itemQuantity = each;
        sl().goldStorage = 100000;
    }
    void SetWeapon(Weapon& weapon, int level, int stage) {
        weapon.level = level;
        weapon.evolveLevel = stage;
        // The stats follow from level and stage, so they are worked out after both have been
        // written.
        weapon.SetLevelStats();
    }
    void LearnLegend(bool learnt) {
        auto& nodes = sl().heroActors[0]->skillTree.nodePoints;
        // The node list must reach index 24 before that node is set.
        nodes.resize(25);
        nodes[24].x = learnt ? 1.f : 0.f;
    }
    bool ButtonShown() { return smith().fortifyButton->shownSelf(); }
    // Hidden children are searched as well, because the caption is also checked while the button
    // is not shown.
    std::string Caption() { return smith().fortifyButton->GetComponentInChildren<Text>(true)->text; }
    int Badge(int id) { return sl().GetBadge(id)->badgeCurrAmount; }
    int Daily(int id) { return static_cast<int>(sl().dqm->questAmounts[static_cast<size_t>(id)].x); }
    std::string Said() {
        auto& dw = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
        if (!Shown(Windows::DisplayWindow)) return "";
        // A line waits in the queue until it is moved into the character set for display, so a
        // line that has just been said may be in either place. With the queue empty the characters
        // are put together again.
        if (!dw.dialogues.empty()) return dw.dialogues.front().sentence;
        return Utf8::Encode(std::u32string(dw.charSet.begin(), dw.charSet.end()));
    }
};
}  // namespace

// The panel against the weapon rules at each stage: chance, needs, the caption and next text, the gates.
TEST_F(BlackSmithTest, ThePanelShowsTheChanceNeedsAndGatesOfEachStage) {
    // The button and the forge note are never both expected. Both are missing when the forge is
    // high enough but the legend node is not learnt, as at level 10, stage 2, forge 3.
    struct Case {
        int level, stage, forge;
        bool legend;
        bool button, forgeNote;
        const char *caption, *next;
    };
    // The forge matters at level 10 alone, where it must be one above the stage: stage 0 needs
    // forge 1 and stage 3 needs forge 4. Level 14 passes with no forge at all. The label shows
    // level minus one, so the next one after level 9 reads +9.
    const Case cases[] = {
        {1, 0, 0, false, true, false, "Fortify", "Next Lvl: +1"},
        {9, 2, 0, false, true, false, "Fortify", "Next Lvl: +9"},
        {10, 0, 0, false, false, true, "Evolve", "Evolve 1"},
        {10, 0, 1, false, true, false, "Evolve", "Evolve 1"},
        {10, 1, 2, false, true, false, "Evolve", "Evolve 2"},
        {10, 2, 3, false, false, false, "Evolve", "Legendary"},
        {10, 2, 3, true, true, false, "Evolve", "Legendary"},
        {10, 2, 2, true, false, true, "Evolve", "Legendary"},
        {10, 3, 3, true, false, true, "Fortify", "Next Lvl: +10"},
        {10, 3, 4, true, true, false, "Fortify", "Next Lvl: +10"},
        {14, 3, 0, false, true, false, "Fortify", "Next Lvl: +14"},
    };
    Stock();
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.level) + "/" + std::to_string(c.stage) + " forge " +
                                  std::to_string(c.forge) + (c.legend ? " legend" : "");
        sl().buildings[BlackSmithMenu::forgeBuilding]->buildingLevel = c.forge;
        LearnLegend(c.legend);
        SetWeapon(Sword(), c.level, c.stage);
        // The forge is opened and the panel after it for every row, so the texts are worked out
        // from the values just set.
        smith().OpenCloseForgeMenu(false);
        smith().OpenFortifyMenu();
        EXPECT_EQ(ButtonShown(), c.button) << where;
        EXPECT_EQ(smith().upBuildingText->shownSelf(), c.forgeNote) << where;
        EXPECT_EQ(Caption(), c.caption) << where;
        EXPECT_EQ(smith().nextLevelText->text, c.next) << where;
        EXPECT_EQ(smith().percToFortify->text, std::to_string(Sword().FortifyChance()) + "% Chance") << where;
        const std::array<int, 4> needs = Sword().GetNextLevelMaterials();
        EXPECT_EQ(smith().matNeededAmt, std::vector<int>(needs.begin(), needs.end())) << where;
        // What Stock gave, in the order of the needs: three kinds of item, then gold.
        const int held[] = {500, 500, 500, 100000};
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(smith().materialNeeded[k]->text, std::to_string(needs[k]) + " / " + std::to_string(held[k])) << where;
        // The preview: whole-number gains between the rounded stats; an evolve previews level 0 of the next stage.
        const bool evolves = c.stage < 3 && c.level >= 10;
        const auto cur = Sword().GetStatsPerLevel(c.level, c.stage);
        const auto next = evolves ? Sword().GetStatsPerLevel(0, c.stage + 1) : Sword().GetStatsPerLevel(c.level + 1, c.stage);
        for (size_t k = 0; k < 3; ++k) {
            // Both stats are rounded before they are subtracted: 10.4 to 10.6 shows a gain of 1,
            // though the real gain is 0.2. Where the rounded values are equal the line is hidden.
            const int gain = static_cast<int>(std::nearbyint(next[k]) - std::nearbyint(cur[k]));
            EXPECT_EQ(smith().attributesAdded[k]->object().shownSelf(), gain != 0) << where << " stat " << k;
            if (gain != 0) {
                EXPECT_EQ(smith().attributesAdded[k]->text, "+ " + std::to_string(gain)) << where;
            }
        }
    }
    // Short of one need: no button.
    SetWeapon(Sword(), 3, 0);
    // Item 7 is the second need. The others are still held in plenty, so this one alone takes the
    // button away.
    Owned(7).itemQuantity = 0;
    smith().OpenFortifyMenu();
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(smith().materialNeeded[1]->text, "2 / 0") << "half of level 3, rounded up";
}

TEST_F(BlackSmithTest, EveryAttemptCountsAndPaysAndOnlyASuccessLevelsAndCountsTheBadge) {
    Stock(100);
    SetWeapon(Sword(), 4, 1);  // 70 % chance
    smith().OpenCloseForgeMenu(false);
    smith().OpenFortifyMenu();
    // Taken before the press, because a success raises the level and with it the needs.
    const std::array<int, 4> needs = Sword().GetNextLevelMaterials();
    // A roll must be below the chance to hit. With 70 percent, 70 is the lowest miss and 69 a hit.
    Random::Shared().Script({70.f});  // the roll misses
    smith().FortifyWeaponButton();
    EXPECT_EQ(Sword().level, 4);
    EXPECT_EQ(Owned(5).itemQuantity, 100 - needs[0]);
    EXPECT_EQ(Owned(7).itemQuantity, 100 - needs[1]);
    EXPECT_EQ(Owned(55).itemQuantity, 100 - needs[2]) << "stage 1's evolve item";
    EXPECT_EQ(sl().goldStorage, 100000 - needs[3]);
    // The daily quest counts attempts, so it rises on a miss as well, while badge 6 waits for a
    // success.
    EXPECT_EQ(Daily(3), 1);
    EXPECT_EQ(Badge(6), 0);
    Random::Shared().Script({69.f});  // the roll hits
    smith().FortifyWeaponButton();
    EXPECT_EQ(Sword().level, 5);
    EXPECT_EQ(Daily(3), 2);
    EXPECT_EQ(Badge(6), 1);
    // Both labels show one less than the level, so level 5 reads 4. The panel's text also begins
    // with a space.
    EXPECT_EQ(smith().weaponLevelText->text, " + 4");
    EXPECT_EQ(smith().weaponChoices[0]->weaponLevel->text, "+4");
    // At level 10 a success evolves to "+0" of the next stage.
    sl().buildings[BlackSmithMenu::forgeBuilding]->buildingLevel = 2;
    // Stage 1 evolves with the forge at 2, set just above. The panel is then updated to take in
    // the changed weapon.
    SetWeapon(Sword(), 10, 1);
    smith().UpdateFortifyMenu();
    Random::Shared().Script({0.f});
    smith().FortifyWeaponButton();
    EXPECT_EQ(Sword().evolveLevel, 2);
    // The new stage starts at level 1, which the card shows as +0, and the damage has to follow
    // the new stage at once.
    EXPECT_EQ(Sword().level, 1);
    EXPECT_EQ(smith().weaponChoices[0]->weaponLevel->text, "+0");
    EXPECT_EQ(Sword().damage, static_cast<int>(std::nearbyint(Sword().GetStatsPerLevel(1, 2)[0])));
}

// The panel's needs were worked out for the weapon chosen then; the selector may have chosen another since.
TEST_F(BlackSmithTest, APressPaysTheNeedsOfTheWeaponChosenNowOrNothing) {
    Stock(100);
    SetWeapon(Sword(), 2, 0);
    Weapon& bow = *sl().heroActors[1]->weapon;
    SetWeapon(bow, 9, 0);
    smith().OpenCloseForgeMenu(false);
    smith().OpenFortifyMenu();
    // Only the choice changes. The panel is not opened again, so the needs it worked out are still
    // those of the sword.
    smith().UpdateWeaponChoice(1);  // the cards slid on while the panel stood open
    // By the rule that a roll must be below the chance, 99 misses unless the chance is 100
    // percent. A miss keeps the bow at level 9, so its needs can still be read after the press.
    Random::Shared().Script({99.f});
    smith().FortifyWeaponButton();
    const std::array<int, 4> needs = bow.GetNextLevelMaterials();
    EXPECT_EQ(Owned(5).itemQuantity, 100 - needs[0]);
    EXPECT_EQ(Owned(7).itemQuantity, 100 - needs[1]);
    EXPECT_EQ(sl().goldStorage, 100000 - needs[3]);
    // Now short of the bow's needs: the press pays nothing and hides the button.
    Owned(5).itemQuantity = needs[0] - 1;
    // The check against what is held comes before anything is paid. A refused press is no attempt
    // either, so the daily count stays at 1.
    smith().FortifyWeaponButton();
    EXPECT_EQ(Owned(5).itemQuantity, needs[0] - 1);
    EXPECT_EQ(Daily(3), 1);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(BlackSmithTest, TheWeaponSlidUnderTheSelectorStaysChosenAfterAFortify) {
    Stock(100);
    Weapon& bow = *sl().heroActors[1]->weapon;
    SetWeapon(bow, 2, 0);
    smith().OpenCloseForgeMenu(false);
    // The three owned heroes' cards: the middle one, the bow's, slid under the selector.
    smith().weaponScroll->SetNormalizedPosition({0.5f, 0.5f});
    // A few frames let the scroll settle and the selector take the card under it. The rest of the
    // test means nothing if the bow was not chosen.
    RunFrames(5);
    ASSERT_EQ(smith().currWeaponID, 1);
    smith().OpenFortifyMenu();
    // One roll for each of the two presses, and both hit.
    Random::Shared().Script({0.f, 0.f});
    smith().FortifyWeaponButton();
    // The first success refreshes the cards. Running frames here gives the list the chance to
    // slide, which would send the second press to another weapon.
    RunFrames(5);
    EXPECT_EQ(smith().currWeaponID, 1) << "the list slid back to another weapon";
    smith().FortifyWeaponButton();
    // Two successes take the bow from 2 to 4, and the sword at 1 shows that neither press reached
    // it.
    EXPECT_EQ(bow.level, 4);
    EXPECT_EQ(Sword().level, 1);
}

TEST_F(BlackSmithTest, TheTutorialWalksFromTheForgeToTheInventoryWhichIsLockedBefore) {
    // The steps run in order: 18 is the welcome, 19 opening the forge, 20 the first fortify and 21
    // the inventory, which leaves 22. At 19 the inventory answers with a line of speech and stays
    // shut.
    sl().tutorial = 18;
    smith().OnBlackSmithOpen();
    EXPECT_EQ(sl().tutorial, 19);
    EXPECT_NE(Said().find("Welcome to the BlackSmith"), std::string::npos) << Said();
    smith().OpenInventory();
    EXPECT_FALSE(smith().inventoryMenu->shownSelf());
    EXPECT_NE(Said().find("Fortify your weapon first..."), std::string::npos) << Said();
    smith().OpenCloseForgeMenu(false);
    EXPECT_EQ(sl().tutorial, 20);
    Stock();
    smith().OpenFortifyMenu();
    smith().FortifyWeaponButton();  // the sword's first fortify always works
    EXPECT_EQ(sl().tutorial, 21);
    EXPECT_EQ(Sword().level, 2);
    smith().OpenInventory();
    EXPECT_EQ(sl().tutorial, 22);
    EXPECT_TRUE(smith().inventoryMenu->shownSelf());
    EXPECT_TRUE(sl().cw->clickHelper->shownSelf());
}

TEST_F(BlackSmithTest, TheInventoryShowsWhatIsHeldAndSellsNoMoreThanThat) {
    // Whatever the save data starts with is cleared, so the empty note and later the single slot
    // can be checked.
    for (const auto& item : sl().inventory) item->itemQuantity = 0;
    smith().OpenInventory();
    EXPECT_TRUE(smith().noItemsTextObject->shownSelf());
    Owned(37).itemQuantity = 3;  // old boots
    // The list is filled when the inventory opens, so a change in what is held needs it opened
    // again.
    smith().OpenInventory();
    EXPECT_FALSE(smith().noItemsTextObject->shownSelf());
    // Slots stand at the index of their item, and all others must stay hidden.
    for (const auto& slot : smith().invList) EXPECT_EQ(slot->object().shownSelf(), slot->itemIndex == 37);
    smith().invList[37]->button->Click();
    EXPECT_EQ(smith().currItemID, 37);
    EXPECT_TRUE(smith().sellButton->shownSelf());
    EXPECT_FALSE(smith().useButton->shownSelf()) << "boots are not used here";
    smith().OpenSellItemMenu();
    EXPECT_FALSE(smith().downButton->shownSelf());
    // Five taps are more than the three held. The amount stops at 3, where the up button goes,
    // just as the down button was hidden at the lowest amount.
    for (int tap = 0; tap < 5; ++tap) smith().SellItemQuantity(true);
    EXPECT_EQ(smith().currSellAmount, 3);
    EXPECT_FALSE(smith().upButton->shownSelf());
    EXPECT_EQ(smith().sellItemTotalPriceText->text, std::to_string(3 * Owned(37).itemWorth));
    // One down and one up, 3 to 2 and back to 3, shows that the limit can be left and reached
    // again.
    smith().SellItemQuantity(false);
    smith().SellItemQuantity(true);
    const int gold = sl().goldStorage;
    smith().SellItem();
    smith().SellItem();  // the panel has closed: nothing more is sold
    EXPECT_EQ(sl().goldStorage, gold + 3 * Owned(37).itemWorth);
    EXPECT_EQ(Owned(37).itemQuantity, 0);
    EXPECT_FALSE(smith().invList[37]->object().shownSelf()) << "a sold-out item leaves the list";
    EXPECT_TRUE(smith().noItemsTextObject->shownSelf());
}

TEST_F(BlackSmithTest, AWarHornAddsEnergyBeyondTheFullFiveAndStopsTheCountdown) {
    sl().defenceEnergy = 4;
    sl().defTimeLeft = 60;
    // The countdown has to be running first, or finding it stopped later would prove nothing.
    sl().StartDefenceEnergyCountdown();
    Owned(energyItem).itemQuantity = 2;
    smith().OpenInventory();
    smith().ItemClicked(energyItem);
    EXPECT_TRUE(smith().useButton->shownSelf());
    smith().OpenUseItemMenu();
    smith().UseItemButton();
    EXPECT_EQ(sl().defenceEnergy, 5);
    // Reaching the full 5 ends the countdown and hides its text, since there is nothing left to
    // wait for.
    EXPECT_FALSE(sl().defTimeCo);
    EXPECT_FALSE(sl().cw->defEnergyTimeText->object().shownSelf());
    EXPECT_TRUE(smith().useItemMenu->shownSelf()) << "one horn is left";
    smith().UseItemButton();
    // The 5 limits what refills with time, not what a horn may add, so the label can read 6 / 5.
    EXPECT_EQ(sl().defenceEnergy, 6);
    EXPECT_EQ(sl().cw->defEnergyText->text, "6 / 5");
    EXPECT_EQ(smith().itemAddedText->text, "6 / 5 +1");
    EXPECT_EQ(Owned(energyItem).itemQuantity, 0);
    EXPECT_FALSE(smith().useItemMenu->shownSelf()) << "the last horn closes the panel";
    smith().UseItemButton();
    EXPECT_EQ(sl().defenceEnergy, 6) << "nothing left to use";
}

TEST_F(BlackSmithTest, BagsDrawTheirMaterialsOneDrawAtATime) {
    struct Case { int bag, draws; std::vector<int> contents; };
    for (const Case& c : {Case{BlackSmithMenu::smallBag, 20, {5, 6, 7}}, Case{BlackSmithMenu::largeBag, 50, {5, 6, 7, 27}}}) {
        // The contents start at 0, so what is held afterwards is exactly what the bag gave.
        for (int id : c.contents) Owned(id).itemQuantity = 0;
        Owned(c.bag).itemQuantity = 1;
        // Every draw lands on the first material but five, which land on the last.
        std::deque<float> stream(static_cast<size_t>(c.draws), 0.f);
        // Places 0, 3, 6, 9 and 12 get the index of the last material, 2 for the small bag and 3
        // for the large. The small bag so gives 15 and 5, the large one 45 and 5.
        for (size_t k = 0; k < 5; ++k) stream[k * 3] = static_cast<float>(c.contents.size() - 1);
        Random::Shared().Script(stream);
        smith().OpenInventory();
        smith().ItemClicked(c.bag);
        smith().OpenUseItemMenu();
        smith().UseItemButton();
        EXPECT_EQ(Owned(c.contents.front()).itemQuantity, c.draws - 5) << c.bag;
        EXPECT_EQ(Owned(c.contents.back()).itemQuantity, 5) << c.bag;
        int total = 0;
        for (int id : c.contents) total += Owned(id).itemQuantity;
        // The materials in between must have got nothing, or the sum would be more than the number
        // of draws.
        EXPECT_EQ(total, c.draws) << c.bag;
        EXPECT_EQ(Owned(c.bag).itemQuantity, 0);
        EXPECT_TRUE(smith().itemsAddedMenu->shownSelf());
        EXPECT_EQ(smith().itemsAddedTexts[0]->text, "x" + std::to_string(c.draws - 5));
        // The fourth picture is needed by the large bag alone, which has four materials to show.
        EXPECT_EQ(smith().itemsAddedImgs[3]->object().shownInScene(), c.contents.size() == 4);
        // The bag was the last one, so leaving the list of gains must not lead back to the panel
        // for using it.
        smith().ExitItemAddedMenu();
        EXPECT_FALSE(smith().useItemMenu->shownSelf());
    }
}
