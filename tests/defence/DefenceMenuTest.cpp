/*
 * Plays through the defence menu: unlocking kingdoms, taking presents, raiding, choosing a team
 * and starting a match. The fixture opens the castle window and then the menu. A test writes
 * stars, energy or quest numbers straight into the save state and the defence records, calls a
 * menu handler, and reads the widgets and the same records back. Panels take their content when
 * they are opened, so records are mostly changed first and the panel is opened or reopened after.
 * Random draws are scripted and time is simulated, which makes raids and animations repeatable.
 */
#include <gtest/gtest.h>

#include "castle/CastleWindow.h"
#include "castle/MonsterView.h"
#include "core/A_Defense.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OutputWindow.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "core/WindowManager.h"
#include "defence/Def_HeroChoice.h"
#include "defence/Def_PartChooser.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace {
// The accessors look their objects up through sl() at each call and hand out references to the
// live records, so what a test changes through them is what the menu reads, with nothing to write
// back.
class DefenceMenuTest : public GameTest {
protected:
    // Starts with full energy, which is 5, so a test that needs an empty or partly used store sets
    // it before it opens a level panel.
    DefenceMenuTest() {
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        sl().defenceEnergy = DefenceMenu::maxEnergy;
        SaveLoad::currGameMode = GameMode::Defence;
        // A returning player: the first visit's explanation is behind them.
        sl().SetMiscQuest(DefenceMenu::tutorialQuest, 4);
        // The quest value has to be in place before this call: with 0 it would clear the stars and
        // presents and move the quest to 1.
        menu().OpenDefenceMenu();
    }

    DefenceMenu& menu() { return *sl().cw->defenceMenu; }
    std::vector<CustomDefMap>& kingdoms() { return sl().dm->defenceMaps; }
    // Reads the text the window holds now, whether or not the window is open, so a check belongs
    // directly after the call that should have set it.
    std::string Notice() { return static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text; }
    // The count is kept on the shared item itself, so a gain is measured by reading it before and
    // after the action.
    int Owned(const std::shared_ptr<Item>& item) { return item->itemQuantity; }
    // Includes the last level, so any value from 1 up also makes the kingdom count as beaten. The
    // unlocked flag and the present are left as they were.
    void StarAll(CustomDefMap& kingdom, int stars) {
        for (Def_Levels& level : kingdom.defLevels) level.stars = stars;
    }
    // Opens kingdom k's level panel on level l.
    void ShowLevel(int k, int l) {
        // On a fully starred kingdom with its present still waiting, the level button pays the
        // present instead of opening the panel.
        kingdoms()[static_cast<size_t>(k)].isPresentTaken = 1;
        menu().LevelButtonClicked(k);
        // The button picks a level by itself, the last one when all have stars, so the wanted
        // level is set and loaded explicitly afterwards.
        menu().currLevel = l;
        menu().LoadNextLevel(l);
    }
    // Gives heroes 0, 1, 2 and so on the listed levels, with health and a place in the castle so
    // that they may defend. Heroes beyond the list stay untouched, and more levels than heroes
    // makes at() throw.
    void HireHeroes(std::initializer_list<int> levels) {
        int id = 0;
        for (int level : levels) {
            Actor& hero = *sl().heroActors.at(static_cast<size_t>(id++));
            hero.level = level;
            hero.health = 10;
            hero.currMode = HeroMode::Castle;
        }
    }
};
}  // namespace

TEST_F(DefenceMenuTest, KingdomsUnlockByQuestAndThePreviousKingdomsLastLevel) {
    sl().currentQuest = 0;
    menu().UnlockLevelButtonClicked(7);  // no quest opens it yet
    EXPECT_EQ(Notice(), "Nothing here at the moment...");
    const int quest = menu().defParts[1]->unlockQuestNum;
    // Kingdom 7 has no quest; kingdom 1 must have a real one, or the number compared and assigned
    // below would mean nothing.
    ASSERT_NE(quest, Def_PartChooser::noQuestYet);
    menu().UnlockLevelButtonClicked(1);
    EXPECT_EQ(Notice(), "First beat quest " + std::to_string(quest));
    // The quest alone is not enough. Once it is reached the second condition, the previous
    // kingdom, gives the refusal.
    sl().currentQuest = quest;
    menu().UnlockLevelButtonClicked(1);
    EXPECT_EQ(Notice(), "Finish previous section first.");
    EXPECT_FALSE(kingdoms()[1].isUnlocked);

    menu().UnlockLevelButtonClicked(0);  // whatever the quest
    EXPECT_TRUE(kingdoms()[0].isUnlocked);
    // One star on the last level is all that is needed; the other levels of kingdom 0 are not
    // touched.
    kingdoms()[0].defLevels.back().stars = 1;
    // Leftover stars and a taken present are planted here so that the reset made by the unlocking
    // can be seen.
    StarAll(kingdoms()[1], 2);
    kingdoms()[1].isPresentTaken = 1;
    menu().UnlockLevelButtonClicked(1);
    EXPECT_TRUE(kingdoms()[1].isUnlocked);
    EXPECT_EQ(kingdoms()[1].isPresentTaken, 0);
    for (const Def_Levels& level : kingdoms()[1].defLevels) EXPECT_EQ(level.stars, 0);
    RunSeconds(2.0);  // the clouds fade and the flag shows
    EXPECT_TRUE(menu().defParts[1]->levelButton->shownSelf());
    EXPECT_FALSE(menu().defParts[1]->cloudParent->Children()[0]->shownSelf());
}

TEST_F(DefenceMenuTest, TheWorldMapCountsStarsAndShowsTheQuestOfALockedKingdom) {
    kingdoms()[0].isUnlocked = true;
    StarAll(kingdoms()[0], 3);
    kingdoms()[0].isPresentTaken = 0;
    // The fixture has drawn the map already, so it is opened again to show the changed records.
    menu().OpenDefenceMenu();
    Def_PartChooser& first = *menu().defParts[0];
    // Three stars a level: a kingdom of five levels would read "15/15".
    const int possible = 3 * static_cast<int>(kingdoms()[0].defLevels.size());
    EXPECT_EQ(first.levelStarText->text, std::to_string(possible) + "/" + std::to_string(possible));
    EXPECT_TRUE(first.present->shownSelf());
    EXPECT_TRUE(first.levelButton->shownSelf());
    // A kingdom without a quest gets an empty label, while one waiting for a quest gets "Q" and
    // the number.
    EXPECT_EQ(menu().defParts[7]->unlockText->text, "");
    EXPECT_EQ(menu().defParts[1]->unlockText->text, "Q" + std::to_string(menu().defParts[1]->unlockQuestNum));
    EXPECT_TRUE(menu().defParts[1]->unlockButton->shownSelf());
}

TEST_F(DefenceMenuTest, ThePresentPaysOnceHoweverOftenItIsPressed) {
    CustomDefMap& kingdom = kingdoms()[0];
    kingdom.isUnlocked = true;
    StarAll(kingdom, 3);
    kingdom.isPresentTaken = 0;
    const int gold = sl().goldStorage;
    // Counted before the first press, in the order of presentItems, so that index i means the same
    // item in all three lists below.
    std::vector<int> owned;
    for (const auto& item : kingdom.presentItems) owned.push_back(Owned(item));

    menu().LevelButtonClicked(0);
    EXPECT_EQ(kingdom.isPresentTaken, 1);  // at once, before the animation
    EXPECT_EQ(sl().goldStorage, gold + kingdom.totalPresentGold);
    menu().LevelButtonClicked(0);  // a second press opens the level panel on the last level
    EXPECT_TRUE(menu().levelMenu->shownSelf());
    EXPECT_EQ(menu().currLevel, static_cast<int>(kingdom.defLevels.size()) - 1);
    // Long enough for the whole animation. The gold must not be added again at its end, and the
    // items must have arrived once despite two presses.
    RunSeconds(6.0);
    EXPECT_EQ(sl().goldStorage, gold + kingdom.totalPresentGold);
    // Walks three lists in step, so this kingdom's record has to hold at least three present items
    // with their amounts.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Owned(kingdom.presentItems[i]), owned[i] + kingdom.totalItemsAmt[i]);
    EXPECT_TRUE(menu().raidMenu->shownSelf());
    EXPECT_TRUE(menu().raidCloseButton->shownSelf());
}

TEST_F(DefenceMenuTest, ARaidSpendsEnergyAndPaysAtOnceWhateverTheAnimationDoes) {
    kingdoms()[0].isUnlocked = true;
    StarAll(kingdoms()[0], 3);
    ShowLevel(0, 0);
    // Comes from the content of this level. The scripted gold draw of 7 lies between the two
    // numbers.
    EXPECT_EQ(menu().goldText->text, "5 / 10");
    EXPECT_EQ(menu().levelText->text, "Lv 1");
    ASSERT_TRUE(menu().raidButton->shownSelf());
    const Def_Levels& level = kingdoms()[0].defLevels[0];
    // Main item left out, list order kept. The scripted index 1 therefore means others[1], which
    // need not be defItems[1].
    const auto others = level.GetNonMainRaidItemItems();
    const auto main = level.defItems[static_cast<size_t>(level.raidItemNum)];
    const int gold = sl().goldStorage, mainOwned = Owned(main), otherOwned = Owned(others[1]);
    // Gold 7; the main item (2 < 8); a secondary item (3 <= 4), the second of them; none at 20 % (9 > 1).
    Random::Shared().Script({7.f, 2.f, 3.f, 1.f, 9.f});
    // Takes the scripted values in the order gold, main item, secondary item, which secondary,
    // last chance. A draw added or moved in the raid shifts the meaning of all that follow.
    menu().RaidButton();
    menu().object().SetShown(false);  // leaving during the animation loses nothing
    EXPECT_EQ(sl().goldStorage, gold + 7);
    EXPECT_EQ(Owned(main), mainOwned + 1);
    EXPECT_EQ(Owned(others[1]), otherOwned + 1);
    EXPECT_EQ(sl().defenceEnergy, 4);
    // The raid began at full energy, so going from 5 to 4 also starts the countdown at 120.
    EXPECT_EQ(sl().defTimeLeft, 120);

    // Any value other than 120 would do: it makes a wrongly restarted countdown visible.
    sl().defTimeLeft = 50;
    menu().ReduceDefEnergy();
    EXPECT_EQ(sl().defenceEnergy, 3);
    EXPECT_EQ(sl().defTimeLeft, 50);  // the countdown restarts only from full energy
}

TEST_F(DefenceMenuTest, ARaidOfALevelWithOnlyItsMainItemDrawsNoSecondary) {
    kingdoms()[0].isUnlocked = true;
    StarAll(kingdoms()[0], 3);
    Def_Levels& level = kingdoms()[0].defLevels[0];
    // With one item left, and that one the main item, the list of secondary items is empty and
    // there is no index to draw.
    level.defItems.resize(1);
    level.raidItemNum = 0;
    ShowLevel(0, 0);
    // The 9 misses the main item, which needs a draw below 8. The zeros would win the other two
    // chances, so an empty result means there was nothing to pick.
    Random::Shared().Script({9.f, 0.f, 0.f});
    EXPECT_TRUE(menu().DrawRaidItems().empty());
    level.raidItemNum = 4;  // outside the list: no main item either
    // Now the main item's draw would win and the other two miss, so only the index outside the
    // list keeps the result empty.
    Random::Shared().Script({0.f, 9.f, 9.f});
    EXPECT_TRUE(menu().DrawRaidItems().empty());
}

TEST_F(DefenceMenuTest, WithoutEnergyNothingStartsAndTheLineTurnsRed) {
    kingdoms()[0].isUnlocked = true;
    StarAll(kingdoms()[0], 3);
    // Set before the panel opens, because opening it decides the colour of the line and which
    // buttons show.
    sl().defenceEnergy = 0;
    ShowLevel(0, 0);
    EXPECT_EQ(menu().defEnergyText->text, "0 / 5");
    EXPECT_EQ(menu().defEnergyText->color, helpers().redColor);
    EXPECT_FALSE(menu().raidButton->shownSelf());
    EXPECT_FALSE(menu().toHeroButton->shownSelf());
    const int gold = sl().goldStorage;
    // The handlers are called although their buttons are hidden: each must check the energy itself
    // and not rely on the button being out of reach.
    menu().RaidButton();
    menu().ToHeroesButton();
    menu().StartDefence();
    EXPECT_EQ(sl().goldStorage, gold);
    EXPECT_EQ(sl().defenceEnergy, 0);
    EXPECT_FALSE(menu().heroChoiceMenu->shownSelf());
}

TEST_F(DefenceMenuTest, ArrowsLeadOnFromEveryStarredLevelToTheLast) {
    CustomDefMap& kingdom = kingdoms()[5];
    ASSERT_GE(kingdom.defLevels.size(), 7u);
    kingdom.isUnlocked = true;
    StarAll(kingdom, 1);
    // The last level has no star yet, but the arrow must still lead to it from the starred level
    // before it.
    kingdom.defLevels.back().stars = 0;
    const int last = static_cast<int>(kingdom.defLevels.size()) - 1;
    struct Case {
        int level;
        bool previous, next;
    };
    // The first level has nothing before it and the last nothing after it; the levels between show
    // both arrows.
    for (const Case& c : {Case{0, false, true}, Case{4, true, true}, Case{5, true, true}, Case{last, true, false}}) {
        ShowLevel(5, c.level);
        EXPECT_EQ(menu().cycleButtons[0]->shownSelf(), c.previous) << c.level;
        EXPECT_EQ(menu().cycleButtons[1]->shownSelf(), c.next) << c.level;
    }
    ShowLevel(5, 5);
    // True steps forward. The label is the index plus one, so index 6 reads "Lv 7".
    menu().CycleButtons(true);
    EXPECT_EQ(menu().currLevel, 6);
    EXPECT_EQ(menu().levelText->text, "Lv 7");
}

TEST_F(DefenceMenuTest, TheLevelPanelListsEachEnemyKindWithItsCount) {
    kingdoms()[0].isUnlocked = true;
    ShowLevel(0, 1);
    const Def_Levels& level = kingdoms()[0].defLevels[1];
    EXPECT_EQ(menu().currMapMonPower, level.GetTotalMapPower());
    int counted = 0;
    // Hidden slots may hold old text and are skipped. Waves of one kind share a slot, so the sum
    // over slots, not the number of slots, matches the enemies sent.
    for (const auto& slot : menu().monsters)
        if (slot->shownSelf()) counted += std::stoi(slot->GetComponentInChildren<Text>()->text);
    int sent = 0;
    for (const DefenceWave& wave : level.defWaves) sent += wave.totalEnemies;
    EXPECT_EQ(counted, sent);
    for (size_t i = 0; i < menu().items.size(); ++i)
        EXPECT_EQ(menu().items[i]->object().shownSelf(), i < level.defItems.size()) << i;
}

TEST_F(DefenceMenuTest, AnEnemysPanelShowsItsFigureStepTimeCoinsAndDefenceSkill) {
    kingdoms()[2].isUnlocked = true;
    ShowLevel(2, 2);  // a shooter and a plain walker, in turn
    const std::vector<DefenceWave>& waves = kingdoms()[2].defLevels[2].defWaves;
    ASSERT_TRUE(waves[0].defEnemy->defSkill);
    ASSERT_FALSE(waves[1].defEnemy->defSkill);
    MonsterView& view = *sl().helper->monsterView;
    for (size_t slot : {0u, 1u}) {
        SCOPED_TRACE(slot);
        const DefenceEnemy& enemy = *waves[slot].defEnemy;
        const Actor& monster = *enemy.enemyActor;
        // If both speeds printed alike, the check of monStats[4] could not tell which of the two
        // was shown.
        ASSERT_NE(GeneralText(enemy.moveSpeed), GeneralText(monster.agility.y));
        menu().OnShowMonsterView(static_cast<int>(slot));
        EXPECT_TRUE(view.object().shownInScene()) << "seen over the level panel";
        EXPECT_TRUE(view.monDefImage->object().shownSelf());
        EXPECT_EQ(view.monDefImage->sprite, enemy.FigureSprite());
        EXPECT_EQ(view.monStats[0]->text, std::to_string(monster.maxHealth));
        EXPECT_EQ(view.monStats[4]->text, GeneralText(enemy.moveSpeed));
        EXPECT_EQ(view.monStats[5]->text, std::to_string(enemy.defCoinReward));
        // Slot 5 holds coins here and experience in the book's view; the icon beside it switches
        // between sprite 1 and sprite 0 to match.
        EXPECT_EQ(view.otherIcon->sprite, view.otherSprites[1]);
        EXPECT_EQ(view.skillText->object().shownSelf(), enemy.defSkill != nullptr);
        if (enemy.defSkill) {
            EXPECT_EQ(view.skillText->text, enemy.defSkill->GetSkillInfo());
        }
    }
    // The shooter's monster as the book shows it, and a copy with no enemy behind it even when asked as one.
    const std::shared_ptr<Actor> booked = waves[0].defEnemy->enemyActor->GetLeveledMonsterClone(true);
    // The flag alone must not bring up the defence figures; without an enemy behind the monster
    // both calls give the book's view.
    for (bool asDefence : {false, true}) {
        view.ShowMonsterView(booked, asDefence);
        EXPECT_FALSE(view.monDefImage->object().shownSelf());
        EXPECT_EQ(view.monStats[4]->text, GeneralText(booked->agility.y));
        EXPECT_EQ(view.monStats[5]->text, std::to_string(booked->exp));
        EXPECT_EQ(view.otherIcon->sprite, view.otherSprites[0]);
    }
}

TEST_F(DefenceMenuTest, TheTeamKeepsToTheKingdomsSizeAndGoesToTheMatch) {
    HireHeroes({12, 30, 30, 5});
    kingdoms()[0].isUnlocked = true;
    ShowLevel(0, 0);
    // Lowered after the level is loaded but before the hero panel opens, since that panel draws
    // its slots from this number.
    menu().currMap->heroesAllowed = 2;
    menu().ToHeroesButton();
    EXPECT_TRUE(menu().heroChoiceMenu->shownSelf());
    // With two heroes allowed, slot 2 is beyond the team and shows the lock, while slot 1 is free
    // and its picture is fully transparent.
    EXPECT_EQ(menu().avatarImages[2]->sprite, menu().lockImg);
    EXPECT_EQ(menu().avatarImages[1]->color.a, 0.f);
    EXPECT_FALSE(menu().startDefButton->shownSelf());
    // Sorted by level, highest first, equal levels in their former order.
    std::vector<int> shownLevels;
    for (int i = 0; i < 4; ++i) shownLevels.push_back(menu().DMLevel(i));
    EXPECT_EQ(shownLevels, (std::vector<int>{30, 30, 12, 5}));
    // Heroes 1 and 2 both have level 30. Hero 1 keeps its place before hero 2, so the order of ids
    // is 1, 2, 0, 3.
    EXPECT_EQ(menu().heroButtonList->Children()[0]->GetComponent<Def_HeroChoice>()->heroId, 1);

    // The argument is a hero id, not a place in the sorted list. The picks go {0}, {0, 1}, then
    // {0, 2}.
    menu().HeroButtons(0);
    menu().HeroButtons(1);
    menu().HeroButtons(2);  // a full team: the newcomer replaces the last member
    EXPECT_EQ(menu().currHeroes, (std::vector<int>{0, 2}));
    EXPECT_FALSE(menu().heroButtons[1]->chosen->shownSelf());
    EXPECT_TRUE(menu().heroButtons[2]->chosen->shownSelf());
    const int both = sl().heroActors[0]->GetPower() + sl().heroActors[2]->GetPower();
    EXPECT_EQ(menu().hi_powerText->text, std::to_string(both) + " / " + std::to_string(menu().currMapMonPower));
    // Here the argument is a place in the team. Slot 0 held hero 0, and hero 2 moves up into it.
    menu().RemoveHeroAvatar(0);
    EXPECT_EQ(menu().currHeroes, (std::vector<int>{2}));
    menu().RemoveHeroAvatar(1);  // an empty slot
    EXPECT_EQ(menu().currHeroes, (std::vector<int>{2}));
    menu().HeroButtons(2);  // a picked hero's button again takes it out
    EXPECT_TRUE(menu().currHeroes.empty());
    // Picked as 3 and then 1, against the order of ids, to show that the match receives the team
    // in the order of picking.
    menu().HeroButtons(3);
    menu().HeroButtons(1);
    EXPECT_TRUE(menu().startDefButton->shownSelf());

    // Starting the match keeps this count in previousStars, so that stars won later can be told
    // from those already there.
    kingdoms()[0].defLevels[0].stars = 2;
    menu().StartDefence();
    DefenceMap& match = *sl().dm;
    EXPECT_EQ(match.currKingdom, 0);
    // The same address, not an equal copy: stars the match writes through this pointer land in the
    // kingdom's record.
    EXPECT_EQ(match.currLevel, &kingdoms()[0].defLevels[0]);
    ASSERT_EQ(match.currHeroes.size(), 2u);
    EXPECT_EQ(match.currHeroes[0], sl().heroActors[3]);
    EXPECT_EQ(match.currHeroes[1], sl().heroActors[1]);
    EXPECT_EQ(menu().previousStars, 2);
    EXPECT_EQ(sl().defenceEnergy, DefenceMenu::maxEnergy);  // spent by the match's own start
    RunFrames(2);
    EXPECT_TRUE(Shown(Windows::DefenceWindow));
}

TEST_F(DefenceMenuTest, HeroesAtSeaDeadOrNotHiredCannotDefend) {
    // All four start out fit to defend. Heroes 1, 2 and 3 then each lose exactly one condition, so
    // each refusal has a single cause.
    HireHeroes({10, 10, 10, 10});
    sl().heroActors[1]->currMode = HeroMode::Voyage;
    sl().heroActors[2]->health = 0;
    sl().heroActors[3]->level = 0;
    // Being in the story is no hindrance, unlike a voyage.
    sl().heroActors[0]->currMode = HeroMode::Story;
    kingdoms()[0].isUnlocked = true;
    ShowLevel(0, 0);
    menu().ToHeroesButton();
    EXPECT_TRUE(menu().heroButtons[0]->object().shownSelf());
    for (int id : {1, 2, 3}) EXPECT_FALSE(menu().heroButtons[static_cast<size_t>(id)]->object().shownSelf()) << id;
}

TEST_F(DefenceMenuTest, BackFromAMatchNewStarsSwellAndTheFirstStarsTutorialMovesOn) {
    kingdoms()[0].isUnlocked = true;
    ShowLevel(0, 0);
    // One star before and three now leaves two new ones to show.
    menu().previousStars = 1;
    kingdoms()[0].defLevels[0].stars = 3;
    // The fixture left the quest at 4, so it is put back a step for the return from the match to
    // move it on.
    sl().SetMiscQuest(DefenceMenu::tutorialQuest, 3);
    menu().WonMatchAddStars();
    EXPECT_TRUE(menu().object().shownSelf());
    RunSeconds(3.0);
    EXPECT_EQ(sl().miscQuests[DefenceMenu::tutorialQuest], 4);
    for (const auto& star : menu().stars) EXPECT_EQ(star->sprite, menu().starSprites[0]);
    EXPECT_TRUE(menu().cycleButtons[1]->shownSelf());
}

TEST_F(DefenceMenuTest, TheFirstVisitClearsEveryStarAndPresent) {
    // Planted after the fixture's own opening with the tutorial done; only the reopening with
    // quest 0 may clear them.
    StarAll(kingdoms()[2], 2);
    kingdoms()[2].isPresentTaken = 1;
    sl().SetMiscQuest(DefenceMenu::tutorialQuest, 0);
    menu().OpenDefenceMenu();
    EXPECT_EQ(sl().miscQuests[DefenceMenu::tutorialQuest], 1);
    EXPECT_EQ(kingdoms()[2].isPresentTaken, 0);
    for (const Def_Levels& level : kingdoms()[2].defLevels) EXPECT_EQ(level.stars, 0);
}

TEST_F(DefenceMenuTest, FlagsStandStillWhileTheSettingsTurnTheAnimationsOff) {
    SettingsMenu& settings = *sl().cw->settingsMenu->GetComponent<SettingsMenu>();
    // Fixes the starting state, so that the first press is known to turn the graphics off and the
    // second to turn them on.
    sl().graphicsOn = true;
    settings.GraphicsButton();
    for (const auto& part : menu().defParts) EXPECT_FALSE(part->flag->enabled());
    settings.GraphicsButton();
    for (const auto& part : menu().defParts) EXPECT_TRUE(part->flag->enabled());
}
