/*
 * Proves that the change checks of OnlineHelper notice a change in the running game since the last
 * local save, and fall quiet once it is saved again. The fixture starts a game and saves it as the
 * baseline. A table then pairs a change with the check that must see it, and the rows run in turn
 * on that one game, so their changes pile up. This works because a save closes each row and makes
 * the current state the baseline for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/FarmMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Ability.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMap.h"
#include "map/MapEnemy.h"
#include "map/MapMode.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "online/OnlineHelper.h"
#include "support/GameTest.h"

namespace {
// The first stage-series spot of the story maps.
MapMode& FirstSpot(SaveLoad& s) {
    // Maps without stage series are skipped, so campModes[0] is read only from a list that has an
    // entry.
    for (const auto& map : s.sm->storyMaps)
        if (!map->campModes.empty()) return *map->campModes[0];
    // The result is a reference, so there is no null to hand back; game data without a spot fails
    // the test here.
    throw std::logic_error("no stage series");
}
// The first scripted monster with a template.
MapEnemy& FirstMonster(SaveLoad& s) {
    // SummonRecord can give null for a slot, so the search goes on until it finds a record.
    for (size_t m = 0; m < s.sm->storyMaps.size(); ++m)
        for (size_t k = 0; k < s.sm->storyMaps[m]->summonObjs.size(); ++k)
            if (MapEnemy* enemy = s.sm->SummonRecord(static_cast<int>(m), k)) return *enemy;
    throw std::logic_error("no map monster");
}
// Index 1 in the list, the same id the town quest and merchant checks are asked about.
Town& SecondTown(SaveLoad& s) { return *s.townRef->townList[1]; }

class ChangeCheckTest : public GameTest {
protected:
    ChangeCheckTest() {
        sl().SetUpNewGame(false);
        sl().gameActive = true;
        sl().heroActors[2]->level = 3;
        sl().dm->defenceMaps[0].isUnlocked = true;
        // The hero's level and the unlocked kingdom are set before this save, so they belong to
        // the baseline and do not count as changes.
        sl().SaveAllInfoSecure();
    }
    OnlineHelper& oh() { return *sl().oh; }
};
}  // namespace

TEST_F(ChangeCheckTest, EachCheckSeesItsOwnChangeSinceTheLastLocalSave) {
    struct Case {
        const char* what;
        std::function<void(SaveLoad&)> change;
        std::function<bool(const OnlineHelper&)> check;
    };
    const Case cases[] = {
        {"hero", [](SaveLoad& s) { s.heroActors[2]->exp += 4; }, [](const OnlineHelper& h) { return h.CheckIfHeroAltered(2); }},
        {"misc", [](SaveLoad& s) { s.miscQuests[3] = 9; }, [](const OnlineHelper& h) { return h.CheckIfMiscQuestsAltered(); }},
        {"ability", [](SaveLoad& s) { s.heroActors[2]->abilities[0]->exp = 7; },
         [](const OnlineHelper& h) { return h.CheckIfHeroAbilityAltered(2); }},
        {"tree", [](SaveLoad& s) { s.heroActors[2]->skillTree.nodePoints[1].x = 0.5f; },
         [](const OnlineHelper& h) { return h.CheckIfHeroSkillTreeAltered(2); }},
        {"badge", [](SaveLoad& s) { s.trmBadgeRef->badges[1]->badgeLevel = 2; },
         [](const OnlineHelper& h) { return h.CheckIfBadgeLevelAltered(); }},
        {"farm day", [](SaveLoad& s) { s.farmMenu->farmPlots[0].x = 1.5f; },
         [](const OnlineHelper& h) { return h.CheckIfFarmDayAltered(); }},
        {"farm water", [](SaveLoad& s) { s.farmMenu->farmPlots[0].y = 1.f; },
         [](const OnlineHelper& h) { return h.CheckIfFarmWaterAltered(); }},
        {"farm type", [](SaveLoad& s) { s.farmMenu->farmPlots[0].z = 2.f; },
         [](const OnlineHelper& h) { return h.CheckIfFarmTypeAltered(); }},
        {"building", [](SaveLoad& s) { s.buildings[3]->buildingLevel += 1; },
         [](const OnlineHelper& h) { return h.CheckIfBuildingsAltered(); }},
        {"kingdom", [](SaveLoad& s) { s.dm->defenceMaps[0].isPresentTaken = 1; },
         [](const OnlineHelper& h) { return h.CheckIfDefMapAltered(0); }},
        {"stars", [](SaveLoad& s) { s.dm->defenceMaps[0].defLevels[0].stars = 2; },
         [](const OnlineHelper& h) { return h.CheckIfDefLevelsAltered(0); }},
        {"spot", [](SaveLoad& s) { FirstSpot(s).resets += 1; }, [](const OnlineHelper& h) { return h.CheckMapModes(2); }},
        {"spot repeats", [](SaveLoad& s) { FirstSpot(s).dailyRepeats -= 1; },
         [](const OnlineHelper& h) { return h.CheckMapModes(1); }},
        {"map monster", [](SaveLoad& s) { FirstMonster(s).questGoal += 1; },
         [](const OnlineHelper& h) { return h.CheckMapEnemyAltered(); }},
        {"town", [](SaveLoad& s) { SecondTown(s).taxesCollectedThisWeek = !SecondTown(s).taxesCollectedThisWeek; },
         [](const OnlineHelper& h) { return h.CheckIfTownAltered(); }},
        {"town quest", [](SaveLoad& s) { SecondTown(s).goals[1].x += 1.f; },
         [](const OnlineHelper& h) { return h.CheckIfTownQuestsAltered(1); }},
        {"town merchant", [](SaveLoad& s) {
             // The list may be shorter than the slots, and index 3 must exist before it is raised.
             // Added slots start at 0, so an empty list ends with 2 in that slot.
             auto& quantities = SecondTown(s).buyItemQuantities;
             quantities.resize(Town::merchantSlots, 0);
             quantities[3] += 2;
         },
         [](const OnlineHelper& h) { return h.CheckIfTownMerchantAltered(1); }},
    };
    // Runs over the whole table before anything changes: a check that was already true would prove
    // nothing later.
    for (const Case& c : cases) EXPECT_FALSE(c.check(oh())) << c.what;
    for (const Case& c : cases) {
        c.change(sl());
        EXPECT_TRUE(c.check(oh())) << c.what;
        sl().SaveAllInfoSecure();
        // A fraction is never saved: it stays a change.
        const bool fraction = std::string(c.what) == "farm day" || std::string(c.what) == "tree";
        // The farm plot keeps x at 1.5 and the skill node 0.5, so their checks still answer true
        // after the save; the other rows must answer false.
        EXPECT_EQ(c.check(oh()), fraction) << c.what;
    }
    // A running amount is not a badge level; stars stop at the first level without any.
    sl().trmBadgeRef->badges[1]->badgeCurrAmount += 5;
    // Only the amount moved since the last save, by 5; the level is still the saved one.
    EXPECT_FALSE(oh().CheckIfBadgeLevelAltered());
    // With 0 stars saved on the first level, the check stops there and never reaches the 3 stars
    // given to the second.
    sl().dm->defenceMaps[0].defLevels[0].stars = 0;
    sl().SaveAllInfoSecure();
    sl().dm->defenceMaps[0].defLevels[1].stars = 3;
    EXPECT_FALSE(oh().CheckIfDefLevelsAltered(0));
    // Only three spot columns exist; another town's change is not this town's.
    FirstSpot(sl()).currentLevel += 1;
    // The same edit is asked about twice: column 0 sees it, which shows that the false for column
    // 3 comes from the column and not from a missing change.
    EXPECT_FALSE(oh().CheckMapModes(3));
    EXPECT_TRUE(oh().CheckMapModes(0));
    SecondTown(sl()).buyItemIDs.assign(Town::merchantSlots, 7);
    // The offers changed in town 1, and the question is about town 0.
    EXPECT_FALSE(oh().CheckIfTownMerchantAltered(0));
}
