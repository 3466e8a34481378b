#pragma once
#include <memory>
#include <vector>

#include "core/Dialogue.h"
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
class CampModeMenu;
class Item;
class MapCutscene;
class MapEnemy;
class MapItemMenu;
class Text;
class TravelCo;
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
class TownMenu;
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
    Ref<TownMenu> townMenu;  // the town screen
    Ref<CampModeMenu> cmm;   // the stage menu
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
    Ref<MapEnemy> mapEnemy;             // the placed map monster or townsperson of a fixed battle

    // The scripted objects: [0] the tutorial monster, [1] the forest bonus monster.
    std::vector<std::shared_ptr<SceneObject>> mapEnemies;
    Ref<MapCutscene> cutScene;
    Ref<MapItemMenu> mapItemMenu;
    // The raft: the travel-or-fish choice, the destinations with the raft count, and the raft scene.
    Ref<SceneObject> travelOrFishMenu, travelMenu, travelTopMenu, travelButtonParent;
    Ref<TravelCo> travelCo;
    Ref<Text> raftAmount;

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
    // A fixed battle against a placed map monster or townsperson; the result runs its record's rules.
    void StartPreDeterminedBattle(std::vector<std::shared_ptr<Actor>> monsters, int battleType, MapEnemy* mapE);

    // --- Story progress ---

    // The level's scripted objects whose story goal is open, its stage spots, its chapter block, a forest's
    // bonus monster; then the tutorial's map steps.
    void RunQuestSetUp();
    void RunTutorialSetUp();
    // A copy of a scripted object on a tile: monsterOrMode 1 a monster or townsperson, 0 a stage spot.
    SceneObject* SummonMapExtras(const SceneObject& prefab, int tileId, int monsterOrMode);
    // A copy of a monster with no story record behind it.
    SceneObject* SummonMapMonster(const SceneObject& prefab, int tileId);
    void WaitSummonMapEnemy(std::shared_ptr<SceneObject> prefab, int tileId, int monsterOrMode, float waitTime);
    // Destroys every placed object that still exists.
    void ClearSummonedActors();
    void DestroySummonedActors();
    // The lines one after the other in the dialogue window.
    void NPCConversation(const std::vector<Dialogue>& lines);
    // The story record of summon k of a level; none when the level or the summon is missing.
    MapEnemy* SummonRecord(int level, size_t index) const;
    CustomMap* EditLevel(int level) const;
    // Shakes the level's objects for a while.
    void ShakeMap(float seconds, float strength);

    // --- The raft ---

    // The travel-or-fish choice on a water spot.
    void OpenTravelMenu();
    void TravelOrFishButton(int buttonID);
    void SetTravelButton();
    void TravelButtons(int buttonId);
    // Leaves fishing or the raft's choice: the party walks again under its top bar.
    void ExitTravelOrFishing();

    // The level being walked; null before any level is loaded.
    const CustomMap* CurrentLevel() const;
    WindowManager* windowManager() const;

    void OnCreate() override;
    void OnShow() override;

private:
    Routine AddPlayer();
    Routine TutorialSetUp();
    Routine QuestSetUp();
    Routine WaitSummonMapEnemyCo(std::shared_ptr<SceneObject> prefab, int tileId, int monsterOrMode, float waitTime);
    Routine ShakeMapCo(float seconds, float strength);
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
    // The placed map monster's record rules after its battle, then the object goes.
    void MapEnemyBattleOver(bool ranAway);
    Routine RemoveFireworks(Ref<SceneObject> effect);

    int battleOverHandler = 0;  // the result handler added to battleWindow, 0 when none
    // The tile objects by id: the container may still hold the last build's tiles until the frame ends.
    std::vector<Ref<SceneObject>> tileObjects;
    int builds = 0;                             // levels built so far
};
