// The expedition party picker on the castle's page: who has a button, choosing and removing, the order.
#include <gtest/gtest.h>

#include "castle/CastleWindow.h"
#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "map/DungeonMenu.h"
#include "map/Dungeon_HeroChoice.h"
#include "platform/SceneObject.h"
#include "support/GameTest.h"

namespace {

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
    bool Chosen(int id) { return button(id).fader->shownSelf(); }
};

}  // namespace

TEST_F(PartyPickerTest, OnlyHeroesAtHomeAliveAndHiredHaveAButton) {
    sl().heroActors[1]->health = 0;
    sl().heroActors[2]->level = 0;
    sl().heroActors[3]->currMode = HeroMode::Story;
    picker().SetUpLevel();
    EXPECT_TRUE(button(0).object().shownSelf());
    for (int id : {1, 2, 3}) EXPECT_FALSE(button(id).object().shownSelf()) << id;
}

TEST_F(PartyPickerTest, AFourthHeroTakesTheThirdSlotAndAChosenHeroLeavesOnASecondClick) {
    picker().SetUpLevel();
    for (int id : {0, 1, 2, 3}) picker().HeroButtons(id);
    EXPECT_EQ(picker().currentActors, (std::vector<int>{0, 1, 3}));
    EXPECT_FALSE(Chosen(2));
    EXPECT_TRUE(Chosen(3));
    picker().HeroButtons(1);
    EXPECT_EQ(picker().currentActors, (std::vector<int>{0, 3}));
    EXPECT_FALSE(Chosen(1));
    picker().RemoveHeroAvatar(0);
    EXPECT_EQ(picker().currentActors, std::vector<int>{3});
    picker().RemoveHeroAvatar(2);  // an empty slot
    EXPECT_EQ(picker().currentActors, std::vector<int>{3});
}

TEST_F(PartyPickerTest, ButtonsAreSortedByLevelKeepingTheOrderOfEqualLevels) {
    sl().heroActors[0]->level = 5;
    sl().heroActors[1]->level = 12;
    sl().heroActors[2]->level = 5;
    sl().heroActors[3]->level = 1;
    picker().SetUpLevel();
    const auto order = picker().heroButtonList->Children();
    std::vector<int> ids;
    for (const SceneObject* o : order) ids.push_back(o->GetComponent<Dungeon_HeroChoice>()->heroId);
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{1, 0, 2, 3}));
}
