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

    // A random encounter on this level.
    void StartBattle();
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

    // The tile objects by id: the container may still hold the last build's tiles until the frame ends.
    std::vector<Ref<SceneObject>> tileObjects;
    int builds = 0;                             // levels built so far
};
