#include <gtest/gtest.h>

#include <functional>

#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/FarmMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Ability.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMap.h"
#include "online/OnlineHelper.h"
#include "support/GameTest.h"

namespace {
class ChangeCheckTest : public GameTest {
protected:
    ChangeCheckTest() {
        sl().SetUpNewGame(false);
        sl().gameActive = true;
        sl().heroActors[2]->level = 3;
        sl().dm->defenceMaps[0].isUnlocked = true;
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
    };
    for (const Case& c : cases) EXPECT_FALSE(c.check(oh())) << c.what;
    for (const Case& c : cases) {
        c.change(sl());
        EXPECT_TRUE(c.check(oh())) << c.what;
        sl().SaveAllInfoSecure();
        // A fraction is never saved: it stays a change.
        const bool fraction = std::string(c.what) == "farm day" || std::string(c.what) == "tree";
        EXPECT_EQ(c.check(oh()), fraction) << c.what;
    }
    // A running amount is not a badge level; stars stop at the first level without any.
    sl().trmBadgeRef->badges[1]->badgeCurrAmount += 5;
    EXPECT_FALSE(oh().CheckIfBadgeLevelAltered());
    sl().dm->defenceMaps[0].defLevels[0].stars = 0;
    sl().SaveAllInfoSecure();
    sl().dm->defenceMaps[0].defLevels[1].stars = 3;
    EXPECT_FALSE(oh().CheckIfDefLevelsAltered(0));
}
