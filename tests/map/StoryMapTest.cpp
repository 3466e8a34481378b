// The story map in the real scene with the real levels: where the hero starts, what the tiles do, the exits.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "castle/Buildings.h"
#include "castle/DecoMenu.h"
#include "castle/Decoration.h"
#include "castle/FarmMenu.h"
#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/DungeonTopUI.h"
#include "map/CustomMap.h"
#include "map/MapMovementController.h"
#include "map/Player.h"
#include "map/StoryMap.h"
#include "map/TownMenu.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/UiRect.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "support/GameTest.h"

namespace {

constexpr int castleLevel = 0, houseLevel = 3, farmLevel = 4;

// Unlike the battle tests, the constructor opens no window. Each test first sets the flags, the
// quest or the saved place, since the map reads them while it is being opened. Tests then press
// keys or touch buttons and read the hero's tile. Those that visit several levels go back to the
// castle between visits, so that the next opening builds the map anew.
class StoryMapTest : public GameTest {
protected:
    StoryMapTest() {
        sl().tutorial = 4;
        sl().currentQuest = 3;
        // Hero 0 alone makes up the party.
        story().SetCurrentActors({0});
    }
    ~StoryMapTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    StoryMap& story() { return *sl().sm; }
    // Opens the story window and lets the hero be placed on the next frame.
    void OpenStory() {
        manager().Open(WindowIndex(Windows::StoryWindow), true);
        RunFrames(2);
    }
    // Resumes a saved run on a level and tile.
    void Resume(int level, int tile) {
        sl().lastStoryLevel = level;
        sl().lastStoryTileNum = tile;
        story().loadLastMap = true;
        OpenStory();
    }
    // The hero exists only once a level has been built and a frame has run. A new level brings a
    // new hero, so the controller is fetched on every call and not kept.
    MapMovementController& walker() { return *story().player->GetComponent<MapMovementController>(); }
    int HeroTile() { return walker().currentTile; }
    // One arrow key, and the step (and what follows it) played out.
    void Press(Key key) {
        // The key is down for a single frame, which is one step. The 1.5 seconds after the release
        // leave time for the step and for a change of level it may cause.
        Input::InjectKey(key, true);
        RunFrames(1);
        Input::InjectKey(key, false);
        RunSeconds(1.5);
    }
    // The first tile of a kind on a level.
    int FirstOfKind(int level, int kind) {
        const std::vector<int> kinds = story().storyMaps[static_cast<size_t>(level)]->GetMapInt();
        // A kind that isn't on the level gives the number of tiles, which is no valid tile.
        return static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    }
    // The text the dialogue window is typing.
    std::string Typing() {
        // The text appears letter by letter, so a message is read after three seconds. Each call
        // moves the game on by that much.
        RunSeconds(3.0);
        return dynamic_cast<DisplayWindow&>(window(Windows::DisplayWindow)).textInstance->text;
    }
};

}  // namespace

TEST_F(StoryMapTest, TheHeroStartsOnTheTileOfTheFirstFlagSetAndEachFlagIsUsedOnce) {
    struct Case {
        const char* what;
        std::function<void(StoryMap&, SaveLoad&)> set;
        int level, tile;
        // Expected state of exitingCastle after the build. It stays true only where another flag
        // was used before it.
        bool castleFlagLeft = false;  // a flag after the one used waits for a later build
    };
    // The saved run comes before the castle's exit. A saved plot moves the hero one row down,
    // which is ten tiles: 84 becomes 94. For an exit, the last level and the exit's index give the
    // tile: exit 0 of level 0 arrives on 41. Tile 0 takes no hero, so the level's own arrival tile
    // 41 is used.
    const std::vector<Case> cases = {
        {"the saved run", [](StoryMap& s, SaveLoad& l) { l.lastStoryLevel = 1, l.lastStoryTileNum = 45, s.loadLastMap = true; }, 1, 45},
        {"the saved run over the castle's exit", [](StoryMap& s, SaveLoad& l) {
             // Both flags are set. The saved tile 46 wins, and the castle flag is still there
             // afterwards.
             l.lastStoryLevel = 0, l.lastStoryTileNum = 46, s.loadLastMap = true, s.exitingCastle = true; }, 0, 46, true},
        {"a plot of the farm: one row down", [](StoryMap& s, SaveLoad& l) {
             l.lastStoryLevel = farmLevel, l.lastStoryTileNum = 84, s.loadLastMap = true; }, farmLevel, 94},
        {"leaving the castle", [](StoryMap& s, SaveLoad&) { s.currMapLevel = castleLevel, s.exitingCastle = true; }, 0, 43},
        {"a raft", [](StoryMap& s, SaveLoad&) { s.currMapLevel = castleLevel, s.isRaftTravel = true, s.raftNextTile = 47; }, 0, 47},
        {"the exit taken", [](StoryMap& s, SaveLoad&) { s.currMapLevel = 1, s.lastMapLevel = 0, s.lastMapIndexToLevel = 0; }, 1, 41},
        {"a tile that takes no hero: the level's own arrival tile", [](StoryMap& s, SaveLoad& l) {
             l.lastStoryLevel = 0, l.lastStoryTileNum = 0, s.loadLastMap = true; }, 0, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the opening, which reads the flags and clears the one it uses.
        c.set(story(), sl());
        OpenStory();
        EXPECT_EQ(story().currMapLevel, c.level);
        EXPECT_EQ(HeroTile(), c.tile);
        EXPECT_FALSE(story().loadLastMap || story().isRaftTravel) << "flags are one-shot";
        EXPECT_EQ(story().exitingCastle, c.castleFlagLeft);
        // Clears a flag that a case left waiting, or the next case would start from it.
        story().exitingCastle = story().isRaftTravel = false;
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        RunFrames(1);
    }
}

TEST_F(StoryMapTest, AResumedRunOnATownIsPutBesideItAndTheTownDoesNotReopen) {
    // Kind 19 is the town's tile on level 2.
    const int town = FirstOfKind(2, 19);
    Resume(2, town);
    // The direction is an offset in tiles that is added to the town's own tile.
    EXPECT_EQ(HeroTile(), town + story().storyMaps[2]->townObject.spawnPlayerNextTileDir);
    EXPECT_FALSE(sl().townRef->object().shownSelf()) << "the town the run was saved on stays closed";
    // A controller still switched off would leave the hero unable to walk.
    EXPECT_TRUE(walker().enabled()) << "the party walks on";
    EXPECT_TRUE(sl().dti->object().shownSelf()) << "the top bar is back";
}

TEST_F(StoryMapTest, ASavedLevelOrTileOffTheMapResumesOnLevelZerosFirstArrivalTileWithOneLogLine) {
    // Too high and negative, once for the level and once for the tile. A good tile doesn't rescue
    // a bad level, nor the other way round: both fall back together.
    for (auto [level, tile] : {std::pair{99, 45}, std::pair{-1, 45}, std::pair{1, 500}, std::pair{1, -3}}) {
        // The log keeps growing over the cases, so only lines added after this point are counted.
        const size_t before = log.Lines().size();
        Resume(level, tile);
        EXPECT_EQ(story().currMapLevel, castleLevel) << level << "/" << tile;
        EXPECT_EQ(HeroTile(), story().storyMaps[0]->nextEntryPoints.front()) << level << "/" << tile;
        const auto lines = log.Lines();
        EXPECT_EQ(std::count_if(lines.begin() + static_cast<long>(before), lines.end(),
                                [](const std::string& l) { return l.find("off the map") != std::string::npos; }),
                  1);
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        RunFrames(1);
    }
}

TEST_F(StoryMapTest, AnExitBuildsTheLevelItLeadsToWithTheHeroOnItsArrivalTile) {
    // One step right of 48 is the exit on 49.
    Resume(castleLevel, 48);
    Press(Key::Right);
    EXPECT_EQ(story().currMapLevel, 1);
    EXPECT_EQ(story().lastMapLevel, castleLevel);
    EXPECT_EQ(HeroTile(), 41);
    // The new place is saved on arrival, so a run broken off here resumes on level 1 and not
    // before the exit.
    EXPECT_EQ(sl().lastStoryLevel, 1);
    EXPECT_EQ(sl().lastStoryTileNum, 41);
    // One step left of 41 is tile 40, the exit back. It arrives on 48, beside the exit first taken
    // and not on it, or the hero would be sent through again.
    Press(Key::Left);
    EXPECT_EQ(story().currMapLevel, castleLevel) << "and back";
    EXPECT_EQ(HeroTile(), 48);
}

TEST_F(StoryMapTest, TheHouseAndTheFarmRefuseToBeLeftEarlyWithAReminderAndAStepBack) {
    Quest& quest = *sl().GetCurrentQuest();
    // One of three kills is done, which gives the 2 in the first message.
    quest.goal = {1.f, 3.f};
    struct Case {
        const char* what;
        int level, from, tutorial, currentQuest;
        const char* message;
    };
    // The tutorial step decides which reminder comes up. A step down from 84 or 80 reaches the
    // exit on 94 or 90, and the refusal moves the hero back up by ten.
    for (const Case& c : {Case{"a kill still to make", houseLevel, 84, 2, 3, "2 left to kill... "},
                          Case{"healing first", houseLevel, 84, 3, 3, "Perhaps I should heal before leaving."},
                          Case{"planting first", farmLevel, 80, 5, 2, "We should plant the days harvest"}}) {
        SCOPED_TRACE(c.what);
        sl().tutorial = c.tutorial;
        sl().currentQuest = c.currentQuest;
        Resume(c.level, c.from);
        Press(Key::Down);
        EXPECT_EQ(story().currMapLevel, c.level);
        EXPECT_EQ(HeroTile(), c.from) << "stepped back up";
        EXPECT_NE(Typing().find(c.message), std::string::npos) << Typing();
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        RunFrames(1);
    }
}

TEST_F(StoryMapTest, TheFarmsRefusalToBeLeftSavesTheGame) {
    sl().gameActive = true;
    sl().tutorial = 5;
    sl().currentQuest = 2;
    Resume(farmLevel, 80);
    // Changed after the level is built, so that the stored value can be 4321 only if the refused
    // exit saved the game.
    sl().goldStorage = 4321;
    Press(Key::Down);
    ASSERT_EQ(story().currMapLevel, farmLevel);
    // The store is read only once the local save has finished.
    ASSERT_TRUE(sl().WaitForLocalSave());
    EXPECT_EQ(EncryptedPreferenceStore::Shared().GetInt("Gold"), 4321);
}

TEST_F(StoryMapTest, EncounterGrassRollsABattleAndASmallFindOnTheScriptedStream) {
    const int grass = FirstOfKind(castleLevel, 16);
    Item& stick = *sl().inventory[32];
    sl().tutorial = 20;  // past the tutorial, which keeps the grass quiet
    struct Case {
        const char* what;
        int repel;
        std::deque<float> draws;
        int battles, finds, repelAfter;
    };
    // The first draw is for the battle and the second for the find: 0.1 starts a battle and 0.5
    // doesn't; 0 finds the stick, 3 and 5 don't. With two repel steps the battle isn't rolled, so
    // the single draw goes to the find. With one step left it drops to 0 first and the battle is
    // rolled in the same visit.
    for (const Case& c : {Case{"a battle and a find", 0, {0.1f, 0.f}, 1, 1, 0},
                          Case{"neither", 0, {0.5f, 3.f}, 0, 0, 0},
                          Case{"repelled, but the find still rolls", 2, {0.f}, 0, 1, 1},
                          Case{"the last repel step wears off and the roll comes", 1, {0.1f, 5.f}, 1, 0, 0}}) {
        SCOPED_TRACE(c.what);
        const int before = stick.itemQuantity;
        sl().repelStepsLeft = c.repel;
        // Queued before the hero is placed, because arriving on the grass already rolls.
        Random::Shared().Script(c.draws);
        Resume(castleLevel, grass);
        EXPECT_EQ(Shown(Windows::BattleWindow) ? 1 : 0, c.battles);
        // Called in every case, also when no battle was opened, so that the next one starts
        // without a battle.
        story().EndBattle();
        EXPECT_EQ(stick.itemQuantity - before, c.finds);
        EXPECT_EQ(sl().repelStepsLeft, c.repelAfter);
        if (c.repel == 1) {
            EXPECT_NE(Typing().find("Repel has worn off!"), std::string::npos);
        }
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        RunFrames(1);
    }
}

TEST_F(StoryMapTest, TheCastleBanksTheRunsGoldSavesAndOpensTheCastleWhileItsExitIndexIsKept) {
    sl().gameActive = true;
    sl().lastStoryGold = 50;
    const int gold = sl().goldStorage;
    Resume(castleLevel, 43);
    // Steps from 43 onto the castle on 42.
    Press(Key::Left);
    EXPECT_EQ(sl().goldStorage, gold + 50);
    EXPECT_EQ(sl().lastStoryGold, 0);
    EXPECT_EQ(sl().heroActors[0]->currMode, HeroMode::Castle) << "the hero is home";
    // The castle is treated as an exit that leads to no other level: the index is noted while the
    // level stays as it was.
    EXPECT_EQ(story().lastMapIndexToLevel, 2) << "the castle is listed as the level's third exit";
    EXPECT_EQ(story().currMapLevel, castleLevel);
    EXPECT_TRUE(Shown(Windows::CastleWindow));
    // Reads the stored value and not the one in memory, so the gold must be banked before the
    // save.
    EXPECT_EQ(EncryptedPreferenceStore::Shared().GetInt("Gold"), gold + 50) << "saved";
}

TEST_F(StoryMapTest, TheCameraSizeAndTheShadeFollowTheLevelsLighting) {
    constexpr int zoomed = 5, dark = 13;
    struct Case {
        int level;
        bool smallScreen, pitchBlack;
        float size;
        bool shade;
        float alpha;
    };
    // Noon, so that the shade in these cases comes from the level and not from the hour.
    SetCalendar(DateTime::FromParts(2026, 1, 5, 12, 0, 0));
    // The castle level shows 90 on the tall screen and 100 on the one 500 high. The zoomed and the
    // dark level have sizes of their own, 70 and 60. Only the dark level is shaded by day, and
    // pitch black raises the shade from 0.65 to full.
    for (const Case& c : {Case{castleLevel, false, false, 90.f, false, 0.65f},
                          Case{castleLevel, true, false, 100.f, false, 0.65f}, Case{zoomed, true, false, 70.f, false, 0.65f},
                          Case{dark, false, false, 60.f, true, 0.65f}, Case{dark, false, true, 60.f, true, 1.f}}) {
        SCOPED_TRACE(c.level);
        Device::SetScreenSize(540, c.smallScreen ? 500 : 960);
        // Written in every case, false included, because the level keeps the value between
        // openings.
        story().storyMaps[static_cast<size_t>(c.level)]->pitchBlack = c.pitchBlack;
        Resume(c.level, 41);
        EXPECT_EQ(story().mainCam->orthographicSize, c.size);
        EXPECT_EQ(story().nightFader->object().shownSelf(), c.shade);
        EXPECT_FLOAT_EQ(story().nightFader->color.a, c.alpha);
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        RunFrames(1);
    }
    // At ten in the evening even a level that is bright by day gets the shade.
    SetCalendar(DateTime::FromParts(2026, 1, 5, 22, 0, 0));
    Resume(castleLevel, 41);
    EXPECT_TRUE(story().nightFader->object().shownSelf()) << "night outdoors";
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    RunFrames(1);
    Resume(houseLevel, 27);
    EXPECT_FALSE(story().nightFader->object().shownSelf()) << "never in the house";
}

TEST_F(StoryMapTest, AfterTheSixthQuestTheMapOpenedFromTheCastleStartsOnTheFirstLevel) {
    sl().currentQuest = 7;
    // A level other than the first, so that the return to level 0 shows.
    story().currMapLevel = 5;
    story().storyStarted = true;
    // With the level set back to 0, this flag puts the hero on 43.
    story().exitingCastle = true;
    OpenStory();
    EXPECT_EQ(story().currMapLevel, castleLevel);
    EXPECT_EQ(HeroTile(), 43) << "beside the castle";
}

TEST_F(StoryMapTest, AHeldOnScreenArrowWalksTheHeroTileAfterTile) {
    Resume(castleLevel, 43);
    const Rect r = ScreenRectOf(*engine.Find("StoryWindow/MoveButtons/RightButton"));
    const Vec2 middle{r.x + r.width / 2.f, r.y + r.height / 2.f};
    Input::InjectTouch(0, TouchPhase::Began, middle);
    // Steps begin at about 0, 0.5 and 1 second, so three fit into the 1.2 seconds: 43 to 46. The
    // wait after the release lets the third one finish without starting a fourth.
    RunSeconds(1.2);
    Input::InjectTouch(0, TouchPhase::Ended, middle);
    RunSeconds(1.0);
    EXPECT_EQ(HeroTile(), 46) << "a step each half second, the last one finished after the release";
}

namespace {
// Opaque pixels on the outermost line of a picture that has any, toward side dx, dy (one of them 1 or -1).
int OpaqueAtTheEdge(const Sprite& sprite, int dx, int dy) {
    const Bitmap& bitmap = *sprite.picture;
    // For a sideways arrow the lines are columns, for an upright one rows; along is the length of
    // one such line.
    const int lines = dx != 0 ? sprite.width : sprite.height, along = dx != 0 ? sprite.height : sprite.width;
    for (int step = 0; step < lines; ++step) {
        // Starts at the side asked for and moves inward. Right begins at the last column, and down
        // at the last row, since row 0 is the top. With a width of 20 and dx 1, step 0 looks at
        // column 19.
        const int line = (dx > 0 || dy < 0) ? lines - 1 - step : step;  // rows run from the top
        int opaque = 0;
        for (int k = 0; k < along; ++k) {
            const int x = dx != 0 ? line : k, y = dx != 0 ? k : line;
            // The lowest byte of a pixel is its opacity. The sprite's own corner is added because
            // the bitmap can be a sheet with other pictures on it.
            opaque += (bitmap.At(sprite.x + x, sprite.y + y) & 0xff) != 0;
        }
        // Empty margins are skipped, so the first line with a visible pixel counts as the edge.
        if (opaque > 0) return opaque;
    }
    // A wholly transparent picture gives 0 for both sides, and the strict comparison in the test
    // then fails.
    return 0;
}
}  // namespace

TEST_F(StoryMapTest, EachOnScreenArrowPointsTheWayItWalks) {
    struct Case { const char* button; int dx, dy; };
    for (auto [button, dx, dy] : {Case{"LeftButton", -1, 0}, Case{"RightButton", 1, 0}, Case{"DownButton", 0, -1},
                                  Case{"UpButton", 0, 1}}) {
        const Sprite& arrow = engine.Find(std::string("StoryWindow/MoveButtons/") + button)->GetComponent<Image>()->sprite;
        ASSERT_TRUE(arrow) << button;
        // The tip is narrower than the tail's end.
        EXPECT_LT(OpaqueAtTheEdge(arrow, dx, dy), OpaqueAtTheEdge(arrow, -dx, -dy)) << button;
    }
}

TEST_F(StoryMapTest, InsideTheHouseOnlyTheFloorIsWalkedAndAPlacedDecorationBlocksItsTile) {
    Resume(houseLevel, 27);
    Press(Key::Up);
    // The second step up would lead to tile 7, which is wall, so the hero stays on 17.
    Press(Key::Up);
    EXPECT_EQ(HeroTile(), 17) << "the wall above stops the hero";
    auto deco = SceneObject::Create("Chair");
    // The one offset of zero means that the chair fills just the tile it is placed on.
    deco->AddComponent<Decoration>().tilesOccupied = {{0.f, 0.f}};
    ASSERT_TRUE(story().SpawnDecorations(16, *deco, true));
    Press(Key::Left);
    EXPECT_EQ(HeroTile(), 17) << "the chair stands on tile 16";
    // The free side shows that the chair blocks its own tile only and that the hero isn't stuck.
    Press(Key::Right);
    EXPECT_EQ(HeroTile(), 18);
}

TEST_F(StoryMapTest, ALevelBuiltTwiceInOneFrameGetsOneHero) {
    sl().lastStoryLevel = 1;
    sl().lastStoryTileNum = 45;
    story().loadLastMap = true;
    manager().Open(WindowIndex(Windows::StoryWindow), true);
    // Builds the level a second time before a frame has run. The hero is placed on the frame after
    // a build, so two builds are waiting at that point and must still give one hero.
    story().Reset();
    RunFrames(2);
    int heroes = 0;
    // Destroyed heroes can still be listed under the container and aren't counted.
    for (SceneObject* child : story().mapContainer->Children())
        if (child->GetComponent<Player>() && !child->IsDestroyed()) ++heroes;
    EXPECT_EQ(heroes, 1);
}

TEST_F(StoryMapTest, TheHeroWalksOutOfTheHouseOverTheFarmOntoTheCastleMeadow) {
    Resume(houseLevel, 84);
    Press(Key::Down);
    ASSERT_EQ(story().currMapLevel, farmLevel);
    EXPECT_EQ(HeroTile(), 34) << "before the house's door";
    // From 34 down to 44, left along the row to 40, then down through 50, 60, 70 and 80 to the
    // exit on 90. The fixture's tutorial step lets the hero out of both levels without a reminder.
    for (Key key : {Key::Down, Key::Left, Key::Left, Key::Left, Key::Left, Key::Down, Key::Down, Key::Down, Key::Down,
                    Key::Down})
        Press(key);
    EXPECT_EQ(story().currMapLevel, castleLevel);
    EXPECT_EQ(HeroTile(), 41);
}

TEST_F(StoryMapTest, TheFarmOpensFourPlotsAndFourMoreForEachLevelOfItsBuilding) {
    FarmMenu& farm = *sl().farmMenu;
    // Plot 3 is open at both building levels tested, so its watering must show both times.
    farm.farmPlots[3].y = 1.f;  // watered
    struct Case {
        int buildingLevel, open;
    };
    // Four plots and four for each building level: 4 + 0 = 4 and 4 + 2 * 4 = 12.
    for (auto [buildingLevel, open] : {Case{0, 4}, Case{2, 12}}) {
        SCOPED_TRACE(buildingLevel);
        // Set before the farm is built, because the plots are drawn from the building's level at
        // that time.
        sl().buildings[5]->buildingLevel = buildingLevel;
        Resume(farmLevel, 41);
        for (int plot = 0; plot < FarmMenu::plotCount; ++plot) {
            const int kind = story().map->TileAt(farm.farmTileIndex[static_cast<size_t>(plot)])->autotileID;
            // Closed comes first: a plot beyond the open ones shows kind 15 whatever its state.
            // Among the open ones only the watered plot 3 shows 1.
            EXPECT_EQ(kind, plot >= open ? 15 : plot == 3 ? 1 : 0) << "plot " << plot;
        }
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        RunFrames(1);
    }
}

TEST_F(StoryMapTest, TheHouseTakesTheSheetOfItsDecorationStyleAndItsLaterLookFromQuestFortyNine) {
    Resume(houseLevel, 27);
    // Compares addresses, which works because asking for the same set again gives the same object.
    EXPECT_EQ(story().islandTileSprites, &SpriteSets::Load("tiles_house_wood"));
    story().decoMenu->currDecoStyle = 1;
    // Applies the new style to the level already open, without building it again.
    story().SetHouseTypeSprites();
    EXPECT_EQ(story().islandTileSprites, &SpriteSets::Load("tiles_house_tree"));
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    RunFrames(1);
    sl().currentQuest = 49;
    Resume(houseLevel, 27);
    // The level number is still 3, but from this quest the house's grid comes from the decoration
    // menu's second map and not from storyMaps.
    EXPECT_EQ(story().CurrentLevel(), story().decoMenu->houseMaps[1].get());
    EXPECT_EQ(story().islandTileSprites, &SpriteSets::Load("tiles_house_tree"));
}

// The clouds drift over the outdoor levels at the high animation level; never in the house or the dungeon.
TEST_F(StoryMapTest, TheExteriorCloudsFollowTheLevelAndTheAnimationLevel) {
    SceneObject& clouds = *helpers().exteriorClouds;
    struct Case {
        int graphics, level;
        bool shown;
    };
    // Graphics 0 is the high animation level. The clouds need both that and an outdoor level; the
    // second case lacks the first and the third lacks the other.
    for (const Case& c : {Case{0, castleLevel, true}, Case{1, castleLevel, false}, Case{0, houseLevel, false}}) {
        SCOPED_TRACE(c.level);
        PreferenceStore::Shared().SetInt("Graphics", c.graphics);
        // The hero needs a tile that can be walked on: 27 is floor in the house, and 41 is the
        // meadow's arrival tile.
        Resume(c.level, c.level == houseLevel ? 27 : 41);
        EXPECT_EQ(clouds.shownInScene(), c.shown);
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        RunFrames(1);
    }
    PreferenceStore::Shared().SetInt("Graphics", 0);
    // Brings back the conditions under which the clouds show, so that opening the dungeon is what
    // hides them.
    Resume(castleLevel, 41);
    manager().Open(WindowIndex(Windows::GameWindow), true);
    RunFrames(2);
    EXPECT_FALSE(clouds.shownInScene()) << "the dungeon lies underground";
}
