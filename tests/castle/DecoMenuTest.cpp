/*
 * Plays the decorating editor through its button handlers in a running story map, and checks that
 * a change reaches the live map, the house's own record and the decoration's stock. The fixture
 * opens the story window inside the house. The tests then follow the editor's order: open the
 * menu, choose a decoration or a wall, move the cursor over a grid of ten tiles a row, set, go
 * back, then remove or leave. After leaving, the stored layout text must match the house.
 */
#include <gtest/gtest.h>

#include <string>

#include "castle/DecoMenu.h"
#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/CustomMap.h"
#include "map/StoryMap.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/SceneObject.h"
#include "support/GameTest.h"

namespace {
// The editor in the decorated house, the hero standing inside.
class DecoMenuTest : public GameTest {
protected:
    // The level, tile and unlock flags are in place before the window opens, so that the map
    // starts in the house. Quest 55 lies past quest 50, before which the editor does not open.
    DecoMenuTest() {
        sl().tutorial = 4;
        sl().currentQuest = 55;
        deco().decoTypeUnlocked = {1, 0};
        story().SetCurrentActors({0});
        sl().lastStoryLevel = DecoMenu::houseLevel;
        sl().lastStoryTileNum = 27;
        story().loadLastMap = true;
        manager().Open(WindowIndex(Windows::StoryWindow), true);
        RunFrames(2);
    }
    // The game mode is static and outlives the fixture, so it is put back here; otherwise the next
    // test would start in the mode this one left.
    ~DecoMenuTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    StoryMap& story() { return *sl().sm; }
    DecoMenu& deco() { return *sl().DecoMenuOf(); }
    CustomMap& house() { return *story().storyMaps[DecoMenu::houseLevel]; }
    int Kind(int tile) { return story().map->TileAt(tile)->autotileID; }
    static bool Seen(const Ref<SceneObject>& object) { return object && object->shownInScene(); }
    // The cursor walked with the arrows: rows first, then columns.
    void MoveTo(int tile) {
        while (deco().currTile / 10 > tile / 10) deco().MoveButton(0);
        while (deco().currTile / 10 < tile / 10) deco().MoveButton(1);
        while (deco().currTile % 10 > tile % 10) deco().MoveButton(2);
        while (deco().currTile % 10 < tile % 10) deco().MoveButton(3);
    }
};
}  // namespace

TEST_F(DecoMenuTest, ADecorationDropsIntoTheHouseAndComesOffAgainWithItsStock) {
    Decoration& chair = *deco().woodDecos[0];
    chair.decoQuantity = 2;
    const size_t placedBefore = house().decos.size();
    // The house may already hold decorations, so counts and points are compared with these
    // starting values.
    const int pointsBefore = deco().CalculateAllFancyPoints();
    deco().OpenDecorMenu();
    EXPECT_TRUE(Seen(deco().topButtonMenu));
    EXPECT_FALSE(Seen(story().player)) << "the hero steps aside while decorating";
    deco().OpenDecoTypeChoiceMenu();
    deco().SelectDecoTypeButton(0);
    ASSERT_TRUE(Seen(deco().decorChoiceMenu));
    deco().DecorItemChoice(0);
    ASSERT_EQ(deco().currTile, 55);
    ASSERT_TRUE(Seen(deco().setDecoButton)) << "free floor";

    deco().OnSetDecoButton();
    EXPECT_EQ(house().decos.size(), placedBefore + 1);
    // A placed decoration is stored as set, item, tile: here set 0, item 0, tile 55.
    EXPECT_EQ(house().decos.back(), (Vec3{0.f, 0.f, 55.f}));
    EXPECT_EQ(chair.decoQuantity, 1);
    EXPECT_FALSE(Seen(deco().backPlaceButton)) << "no going back while it drops";
    RunSeconds(0.6);
    ASSERT_EQ(story().summonedDecos.size(), placedBefore + 1);
    const Ref<SceneObject> placed = story().summonedDecos.back();
    EXPECT_TRUE(Seen(deco().backPlaceButton));
    EXPECT_FALSE(Seen(deco().setDecoButton)) << "the next chair may not stand on the first";
    deco().OnBackPlaceButton();
    RunFrames(1);
    ASSERT_TRUE(placed);
    EXPECT_FALSE(placed->IsDestroyed()) << "going back takes only the copy still being placed";
    EXPECT_EQ(deco().totalPointsText->text, std::to_string(pointsBefore + chair.CalculateFancyPoints()));

    deco().OpenTopMenu();
    // Removing works through the same set button as placing; here it shows because the cursor's
    // tile holds something.
    deco().OnRemoveDecoOrWallsButton();
    ASSERT_TRUE(Seen(deco().setDecoButton)) << "something to remove on tile 55";
    deco().OnSetDecoButton();
    RunFrames(1);
    EXPECT_EQ(house().decos.size(), placedBefore);
    EXPECT_EQ(story().summonedDecos.size(), placedBefore);
    EXPECT_EQ(chair.decoQuantity, 2);
    EXPECT_FALSE(Seen(deco().setDecoButton)) << "nothing left on the tile";
}

TEST_F(DecoMenuTest, AWallBuiltUnderTheTopRowJoinsItAndPullingItDownReleasesIt) {
    deco().OpenDecorMenu();
    deco().OpenWallsMenu();
    deco().OnWallsChoice(1);
    EXPECT_FALSE(Seen(deco().setDecoButton)) << "until the first move";
    // From tile 55 this is four steps up and one to the left.
    MoveTo(14);
    ASSERT_TRUE(Seen(deco().setDecoButton));
    deco().OnSetDecoButton();
    EXPECT_EQ(Kind(14), 17);
    // Tile 4 lies straight above 14 (14 - 10). It becomes 16 although the cursor did not visit it,
    // and reads 2 once the wall at 14 is gone.
    EXPECT_EQ(Kind(4), 16);
    EXPECT_EQ(house().GetMapInt()[4], 16) << "the house record changes with the live tile";

    deco().OnBackPlaceButton();
    deco().OpenTopMenu();
    deco().OnRemoveDecoOrWallsButton();
    MoveTo(14);
    ASSERT_TRUE(Seen(deco().setDecoButton)) << "a wall to pull down";
    deco().OnSetDecoButton();
    EXPECT_EQ(Kind(14), 0);
    EXPECT_EQ(Kind(4), 2);
    EXPECT_EQ(house().GetMapInt()[14], 0);
}

TEST_F(DecoMenuTest, LeavingTheEditorSavesTheHouseAndGivesTheWalkBack) {
    sl().currentQuest = 49;
    deco().OpenDecorMenu();
    EXPECT_FALSE(Seen(deco().allDecoMenu)) << "decorating waits for quest 50";
    sl().currentQuest = 55;
    deco().OpenDecorMenu();
    deco().OpenWallsMenu();
    deco().OnWallsChoice(0);
    // One step up takes the cursor from 55 to 45; for a wall the set button stays hidden until
    // such a first move.
    deco().MoveButton(0);
    deco().OnSetDecoButton();
    ASSERT_EQ(Kind(45), 18);
    deco().OnBackPlaceButton();
    deco().OpenTopMenu();
    deco().ExitTopMenu();
    EXPECT_FALSE(Seen(deco().allDecoMenu));
    EXPECT_TRUE(Seen(story().player));
    EXPECT_TRUE(Seen(deco().decorButton));
    const std::string saved = EncryptedPreferenceStore::Shared().GetString("DecoLayout");
    EXPECT_EQ(saved, deco().GetDecoLayoutString());
    // The commas on both sides make 18 match as a whole element, which works because tile 45 is
    // neither first nor last in the text.
    EXPECT_NE(saved.find(",18,"), std::string::npos) << saved;
}
