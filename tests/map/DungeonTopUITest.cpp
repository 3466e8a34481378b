// The map top bar in the real scene: the floor text, the item panel's kinds and what they use.
#include <gtest/gtest.h>

#include "castle/CastleWindow.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/Modes.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/DungeonTopUI.h"
#include "map/RandomMapTest.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace {

constexpr int repel = 2, revive = 4, torch = 43;

class DungeonTopUITest : public GameTest {
protected:
    DungeonTopUITest() {
        dungeon().SetCurrentActors({0});
        Random::Shared().InitState(1);
        manager().Open(WindowIndex(Windows::GameWindow), true);
        RunFrames(2);
    }
    ~DungeonTopUITest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    RandomMapTest& dungeon() { return *sl().cw->rmt; }
    DungeonTopUI& bar() { return *sl().dti; }
    Item& item(int id) { return *sl().inventory[static_cast<size_t>(id)]; }
    Actor& hero() { return *sl().heroActors[0]; }
    bool Shown(const Ref<SceneObject>& o) { return o && o->shownSelf(); }
    // The story map's item panel for the first hero.
    void OpenStoryItems() {
        SaveLoad::currGameMode = GameMode::Story;
        bar().LoadHeroData(0, {sl().heroActors[0]});
        bar().OpenUseItemMenu(0);
    }
};

}  // namespace

TEST_F(DungeonTopUITest, TheBarShowsTheFloorAndFollowsTheDescent) {
    EXPECT_TRUE(bar().object().shownSelf());
    EXPECT_EQ(bar().topUITextDungeon->GetComponent<Text>()->text, "Lvl 1");
    dungeon().DescendToNextLevel(false);
    RunFrames(2);
    EXPECT_EQ(bar().topUITextDungeon->GetComponent<Text>()->text, "Lvl 2");
}

TEST_F(DungeonTopUITest, RepelAndReviveShowOnlyWhileTheirOwnItemsAreHeld) {
    struct Case {
        int repels, revives, health;
        bool repelShown, reviveShown;
    };
    for (const Case& c : {Case{0, 0, 0, false, false}, Case{1, 0, 0, true, false}, Case{0, 1, 0, false, true},
                          Case{1, 1, 10, true, false}}) {
        item(repel).itemQuantity = c.repels;
        item(revive).itemQuantity = c.revives;
        hero().health = c.health;
        OpenStoryItems();
        EXPECT_EQ(Shown(bar().itemMenuButtons[2]), c.repelShown) << c.repels << "/" << c.revives;
        EXPECT_EQ(Shown(bar().itemMenuButtons[3]), c.reviveShown) << c.repels << "/" << c.revives;
    }
    // A press with no item 2 left uses nothing.
    item(repel).itemQuantity = 0;
    bar().ItemButtonChoices(2);
    EXPECT_EQ(item(repel).itemQuantity, 0);
}

TEST_F(DungeonTopUITest, ARepelAddsItsStepsAndAReviveAQuarterOfTheHealth) {
    item(repel).itemQuantity = 1;
    item(repel).itemAmount = 50;
    sl().repelStepsLeft = 10;
    OpenStoryItems();
    bar().ItemButtonChoices(2);
    EXPECT_EQ(sl().repelStepsLeft, 60);
    EXPECT_EQ(item(repel).itemQuantity, 0);
    EXPECT_FALSE(Shown(bar().itemChoiceMenu));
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
    bar().LoadHeroData(0, dungeon().currDungeonActors);
    bar().OpenUseItemMenu(0);
    EXPECT_FALSE(Shown(bar().dungItemMenuButtons[0]));
    item(torch).itemQuantity = 1;
    bar().OpenUseItemMenu(0);
    EXPECT_TRUE(Shown(bar().dungItemMenuButtons[0]));
    bar().UseTorchButton();
    EXPECT_EQ(item(torch).itemQuantity, 0);
    for (const Tile& t : dungeon().map->tiles) EXPECT_TRUE(t.visited);
}
