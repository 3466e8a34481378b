#pragma once

class DungeonTopUI;
class RandomMapTest;
class SceneAssembly;
class StoryMap;
struct StoryLevels;

// Scene assembly of the map screens. The two windows are made in their place of the window order.

// The dungeon's screen: the game window with the dungeon run on its object.
RandomMapTest& LayOutGameWindow(SceneAssembly& scene);
// The story map's screen: the story window with the story map on its object and the authored levels, the
// level's container in the world, the main camera that follows the hero, the swipes, the night shade and the
// on-screen arrows in the window's lower right corner.
StoryMap& LayOutStoryWindow(SceneAssembly& scene, const StoryLevels& levels);
// The bar along the top of the screen while a party is out on a map, hidden until then; it reads the game
// state's current quest.
DungeonTopUI& LayOutDungeonTopUI(SceneAssembly& scene);
