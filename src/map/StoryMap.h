#pragma once
#include <memory>
#include <vector>

#include "map/CustomMap.h"
#include "map/Map.h"
#include "map/StoryMapSeams.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

class Actor;
class BattleWindow;
class Item;
class Camera;
class DecoMenu;
class DungeonTopUI;
class FarmMenu;
class GenericWindow;
class Image;
class MoveCamera;
class MoveInput;
class SaveLoad;
class SceneObject;
class TouchManager;
class WindowManager;

// The story map: builds the current authored level whenever its window opens or the party crosses an exit,
// places the leader's walking figure, draws the tiles and reacts to every tile the figure arrives on.
class StoryMap : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<GenericWindow> sw;          // the story window
    Ref<TouchManager> tm;           // the swipes
    Ref<Camera> mainCam;
    Ref<MoveCamera> cameraFollow;   // the main camera's follow of the figure
    Ref<MoveInput> moveInput;       // the held move buttons
    Ref<DecoMenu> decoMenu;
    Ref<FarmMenu> farmMenu;
    Ref<DungeonTopUI> topUI;
    Ref<SceneObject> cloudScroll;
    Ref<SceneObject> exteriorClouds;
    Ref<SceneObject> mapContainer;  // the level's objects: the tiles in id order, the figure, the placed objects
    Ref<SceneObject> moveButtons;   // the on-screen arrows
    Ref<Image> nightFader;
    Vec2 tileSize{16.f, 16.f};
    int distance = 3;               // side of the square redrawn around the hero
    Ref<SceneObject> player;
    float randomBattleOdds = 0.25f;
    std::shared_ptr<Map> map;
    const SpriteSet* islandTileSprites = nullptr;
    bool started = false;
    bool levelIsSetUp = false;
    std::vector<std::shared_ptr<Actor>> currDungeonActors;  // the party, leader first
    std::vector<std::shared_ptr<CustomMap>> storyMaps;      // index = level
    int currMapLevel = 0, lastMapLevel = 0, lastMapIndexToLevel = 0;
    std::vector<int> currMapExitPoints;
    bool storyStarted = false;
    bool loadLastMap = false;    // the next build resumes the saved run
    bool exitingCastle = false;  // the next build starts a new run from the castle
    bool isRaftTravel = false;
    int raftNextTile = 0;
    std::vector<Ref<SceneObject>> summonedActors, summonedCrops, summonedDecos;
    StoryMapSeams seams;

    // The running battle: 0 a random encounter, 1 a stage of a stage series, 2 a map monster or townsperson.
    int battleType = 0;
    std::vector<int> questIncreases;    // the main quest each monster of the battle counts for
    std::vector<int> townKillQuestList; // the id of each monster of the battle
    Ref<BattleWindow> battleWindow;     // the battle window opened last
    std::shared_ptr<Item> infMeat;      // the drop of the tutorial's first monsters
    Ref<Image> fader;
    Ref<SceneObject> fireWorks;         // the template of the level-up fireworks

    StoryMap() = default;
    // One in the scene, never cloned.
    StoryMap(const StoryMap&) = delete;

    // Takes the party of the next run (indexes into the heroes): each is away on the story map, in list order.
    void SetCurrentActors(const std::vector<int>& actors);
    // Builds the current level and places the party on the next frame.
    void Reset();
    // The camera size and the night shade and clouds of the current level.
    void CheckLighting();
    // The grid of the current level, its tiles drawn and the set-up routines started.
    void MakeMap();
    // One object per tile under the map container; the farm's crops on the farm.
    void CreateGrid();
    // The leader's figure on its start tile.
    void CreatePlayer();
    // The hero arrived on a tile of a kind.
    void TileActionCallBack(int kind);
    // Walking, the camera follow and the swipes together.
    void TogglePlayerMovement(bool on);
    // The main camera over a tile.
    void CenterMap(int tileId);
    // A tile's object takes the sheet's picture of its kind.
    void DecorateTile(int tileId);
    void DecorateAllTiles();
    // Redraws the square of `distance` tiles around a tile.
    void VisitTile(int tileId);
    // Removes every object of the level; the container stays.
    void ClearMapContainer();
    void Shutdown() { ClearMapContainer(); }

    // The house: its sheet by decoration style, and a decoration placed on a tile.
    void SetHouseTypeSprites();
    SceneObject* SpawnDecorations(int tileId, const SceneObject& deco, bool addToList);
    // The farm: a crop on a plot, the plots open for planting, and the crops taken away.
    void SpawnFarmTile(int tileId);
    void ChangeSoilType();
    void DestroySummonedCrops();

    // Screens opened from the map and their way back.
    void EnterFarming();
    void ExitFarming();
    // Leaves fishing or the raft's choice: the party walks again under its top bar.
    void ExitTravelOrFishing();
    void ExitTown();
    void ExitCampModeMenu();
    void CloseToCastle();

    // --- Battles ---

    // A random encounter on this level.
    void StartBattle();
    // The monsters of a random encounter from quest 6 on: one, or from quest 8 on up to three.
    std::vector<std::shared_ptr<Actor>> AssignMonsterBattle();
    // A fixed battle: battleType 1 a stage of a stage series on its ground and scenery, any other value a map
    // monster or townsperson (type 2) on the level's.
    void StartPreDeterminedBattle(std::vector<std::shared_ptr<Actor>> monsters, int battleType,
                                  int landType = 0, std::vector<int> decoTypes = {});
    // The battle window's result: a win (or a run with the current hero alive), a defeat; whether a hero levelled.
    void BattleOver(bool playerWin, bool didLevel, bool ranAway);
    // Closes the battle window and lets the party walk on to the story music.
    void EndBattle();
    // The defeat: the top bar goes, and after 2 s the game-over window replaces every window.
    Routine ExitGame();
    // The main quest and the towns' kill quests count the battle's monsters; the tutorial's first quest goes on.
    void CheckBattleQuestUpdates();
    // The battle help of the tutorial's first fight.
    void BattleTutorial();
    void SummonFireworks();
    // The raft's travel-or-fish choice.
    void OpenTravelMenu();

    // The level being walked; null before any level is loaded.
    const CustomMap* CurrentLevel() const;
    WindowManager* windowManager() const;

    void OnCreate() override;
    void OnShow() override;

private:
    Routine AddPlayer();
    Routine TutorialSetUp();
    Routine QuestSetUp();
    Routine SummonMapDecos();
    // Puts the figure on a tile without a step, which runs the tile's event.
    void PlaceHero(int tileId);
    int HeroTile() const;
    void ReleaseHeldArrow();
    void ShowTopBar(bool shown);
    // The start tile of the level, by the one-shot flags; the flag used is cleared.
    int StartTile();
    // Whether leaving the level is refused now; the refusal is told and the hero steps back.
    bool LeavingRefused();
    const CustomMap* LevelAt(int level) const;
    // The saved run's level and tile, or level 0's first arrival tile when they are out of range.
    void CheckSavedRun();

    // Opens the battle window over the map with the party against the monsters and waits for its result.
    void HandOverToBattle(std::vector<std::shared_ptr<Actor>> monsters, int landType, std::vector<int> decoTypes,
                          bool preDetermined);
    // Readies a battle's monsters and notes what they count for.
    void RecordMonsters(const std::vector<std::shared_ptr<Actor>>& monsters);
    void ShowMoveArrows(bool shown);
    Routine RemoveFireworks(Ref<SceneObject> effect);

    int battleOverHandler = 0;  // the result handler added to battleWindow, 0 when none
    // The tile objects by id: the container may still hold the last build's tiles until the frame ends.
    std::vector<Ref<SceneObject>> tileObjects;
    int builds = 0;                             // levels built so far
};
