#pragma once
#include <memory>
#include <vector>

class Actor;
class BattleWindow;
class DungeonMenu;
class RecordSet;
class SaveLoad;

class DungeonTopUI;
class RandomMapTest;
class SceneAssembly;
class StoryMap;
struct StoryLevels;

// Scene assembly of the map screens. The two windows are made in their place of the window order.

// The dungeon's screen: the game window with the dungeon run on its object, the floor's container in the world,
// the on-screen arrows and the templates of the wisp and of each band's ore find.
RandomMapTest& LayOutGameWindow(SceneAssembly& scene);
// The dungeon shares the story map's main camera, its follow of the figure and the swipes, and the top bar (which
// serves both maps), fights its battles in the battle window and takes the checkpoint bosses; the castle's party
// picker gets its hero buttons.
void WireDungeon(RandomMapTest& dungeon, StoryMap& story, DungeonTopUI* topBar, BattleWindow* battle,
                 std::vector<std::shared_ptr<Actor>> bosses);
// The party picker's three slots and one button per hero, four to a row, on the castle's picker page.
void LayOutPartyPicker(DungeonMenu& picker, SaveLoad& sl);
// Throws std::runtime_error naming the gap when a floor down to the deepest one would read past the monsters, the
// checkpoint bosses or the ore finds: the game does not start rather than fail on floor 37.
void CheckDungeonContent(const RandomMapTest& dungeon, const SaveLoad& sl);
// The story map's screen: the story window with the story map on its object and the authored levels, the
// level's container in the world, the main camera that follows the hero, the swipes, the night shade and the
// on-screen arrows in the window's lower right corner.
StoryMap& LayOutStoryWindow(SceneAssembly& scene, const StoryLevels& levels, const RecordSet& records);
// The bar along the top of the screen while a party is out on a map, hidden until then; it reads the game
// state's current quest.
DungeonTopUI& LayOutDungeonTopUI(SceneAssembly& scene);
