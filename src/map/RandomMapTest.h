// The dungeon: RandomMapTest is the run of random floors a party walks down, the game's dungeon mode.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/Map.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

class Actor;
class Camera;
class DungeonTopUI;
class Image;
class Text;
class MoveCamera;
class MoveInput;
class SaveLoad;
class SceneObject;
class TouchManager;

// The dungeon run: builds a fresh fogged island for every floor, places the party's figure on its castle and
// summons the floor's extras (a wisp, a skull, ore finds).
class RandomMapTest : public Component {
public:
    int mapWidth = 20, mapHeight = 20;  // side of the current floor in tiles
    Ref<SceneObject> mapContainer;      // the tiles in id order, the figure and the summoned objects
    Vec2 tileSize{16.f, 16.f};
    std::array<std::string, 4> dungeonTileSheets{"dungeon_0", "dungeon_1", "dungeon_2", "dungeon_3"};
    std::string fowTexture = "dungeon_fow";
    int distance = 3;                   // side of the block the fog lifts from around the figure
    Ref<SceneObject> player;
    Ref<MoveInput> moveInput;
    Ref<MoveCamera> cameraFollow;       // the main camera's follow of the figure
    float randomBattleOdds = 0.25f;
    std::vector<Ref<SceneObject>> mapMonsters;  // entry 0: the wisp
    std::vector<Ref<SceneObject>> mapItems;     // the ore find of each band of ten floors
    float erodePercent = 0.5f;
    int erodeIterations = 2;
    float treePercent = 0.3f, hillPercent = 0.2f, mountainPercent = 0.1f, townPercent = 0.05f,
          monsterPercent = 0.1f, lakePercent = 0.05f;
    std::shared_ptr<Map> map;
    Ref<TouchManager> tm;
    const SpriteSet* islandTileSprites = nullptr;
    const SpriteSet* fowTileSprites = nullptr;
    Ref<SceneObject> moveButtons;
    Ref<SceneObject> fireWorks;         // the template of the level-up fireworks
    Ref<SceneObject> exteriorClouds;
    Ref<SaveLoad> sl;
    Ref<Camera> mainCam;
    bool started = false;
    Ref<SceneObject> descendMenu;       // the stairs panel
    Ref<Text> descendMenuGoldText, descendMenuNextLevelText, descendInfo;
    Ref<SceneObject> descendToNextButton;
    Ref<SceneObject> wispMenu;          // the wisp's offer to heal
    Ref<Text> wispGoldText;
    Ref<SceneObject> bossBattleMenu;    // the checkpoint boss panel
    Ref<Text> battlePowerText, stageNumText;
    Ref<Image> bossImage;
    int currentLevel = 1;               // the floor number
    Ref<DungeonTopUI> topUI;
    bool levelIsSetUp = false;          // the floor's tiles have been drawn
    std::vector<std::shared_ptr<Actor>> currDungeonActors;  // the party, in spot order
    std::vector<Ref<SceneObject>> summonedActors;           // the floor's wisp and ores
    bool loadLastMap = false;           // the next build resumes the kept run
    bool descending = false;            // the next build is a descent
    int wispLvlCount = 0;               // floors descended since the last wisp
    std::vector<std::shared_ptr<Actor>> checkPointBosses;  // the boss of floor 10 n at entry n - 1
    bool isBossStageBattle = false;
    int groundColorID = 0;              // the battle ground of the current band
    using ActorList = std::vector<std::shared_ptr<Actor>>;
    // Opens the battle window over the floor for the party against the monsters on a ground with scenery types;
    // its result comes back through BattleOver.
    using BattleStarter = std::function<void(ActorList party, ActorList monsters, int landType, std::vector<int> decoTypes)>;
    BattleStarter battleStarter;

    RandomMapTest() = default;
    // One in the scene, never cloned.
    RandomMapTest(const RandomMapTest&) = delete;

    // Takes the party of the next run (hero ids): each is out in the dungeon, in list order.
    void SetCurrentActors(const std::vector<int>& actors);
    // Builds the floor: the resumed, the first or the descended-to one; the figure and extras follow next frame.
    void Reset();
    // Takes the floor down; harmless when nothing was built.
    void Shutdown() { ClearMapContainer(); }

    // The floor a kept run resumes on: one floor higher, unless it stands on the first floor of a block.
    static int ResumedFloor(int saved);
    // The band's tile sheet of the current floor; sets the band's lake and tree shares and battle ground.
    const std::string& ChooseDungeonTexture();
    // The floor's grid, its island, its tile objects, its castle and the camera over it.
    void MakeMap();
    // One object per tile under the container, each drawn.
    void CreateGrid();
    // A tile's object shows its kind once seen, else the fog's picture of its unseen sides.
    void DecorateTile(int tileID);
    // The main camera over a tile.
    void CenterMap(int index);
    // The party leader's figure on the castle.
    void CreatePlayer();
    // Places a copy of a template on a tile as one of the floor's summoned objects.
    void SummonMapMonster(const SceneObject& prefab, int tileLocation);
    // Lifts the fog from the block of `distance` tiles around a tile (the block wraps at the side edges).
    void VisitTile(int index);
    // Lifts all fog of the floor.
    void UseTorchShowAllTiles();
    // Removes every object of the floor; the container stays.
    void ClearMapContainer();
    void DestroySummonedActors();
    // The dungeon tutorial's guide lines and the deep-floor quest's progress.
    void OnOpenTutorialCheck();
    // The hero arrived on a tile of a kind: the fog lifts, and trees, skulls, lairs and stairs act.
    void TileActionCallBack(int type);

    // A random battle of the floor's monsters.
    void StartBattle();
    // One to three monsters of this floor and the ones beside it, levelled to the floor.
    ActorList AssignMonsterBattle();
    void StartPreDeterminedBattle(ActorList enemiesToFight);
    // The battle's result: walking on after a win or an escape, the run over after a defeat.
    void BattleOver(bool playerWin, bool didLevel, bool ranAway);
    // A lair's treasure: items for the player, gold to the player (not the run).
    void OpenDungeonChest();
    // The checkpoint boss panel of floor 10 n, and its buttons.
    void DescendCheckPoint();
    void BossDescendBattleButton();
    void StayOnLevelButton();
    // The stairs panel's buttons: home with the run's gold (true) or one floor down (false); or stay.
    void DescendToNextLevel(bool yesOrNo);
    void OnStayInLevelButton();
    // The wisp was met, and the answer to its offer.
    void OnWispFound();
    // Halts (true) or frees the floor's wandering townsfolk, the wisp among them.
    void PauseSummonedActorMovement(bool stop);
    void OnWispButtons(bool didHeal);
    // The checkpoint bosses may be fought again: every boss floor down to the deepest one.
    void ResetBossesDaily();
    // Walking, the camera follow and the swipes together.
    void TogglePlayerMovement(bool value);
    // The store key of the flag of floor 10 n's boss, beaten today.
    static std::string BossKey(int n);

    void OnCreate() override;

private:
    Routine AddPlayer();
    Routine AddDungeonNPC();
    // A tile of plain land drawn at random, -1 on a floor without one.
    int RandomLandTile();
    int HeroTile() const;
    // A land tile again, drawn at once.
    void MakeLand(int tile);
    void OpenStairsPanel();
    void ShowTopBar(bool shown);
    void ReleaseHeldArrow();
    Routine ExitGame();
    // The floor's tile objects by id: the container may still hold the last build's tiles until the frame ends.
    std::vector<Ref<SceneObject>> tileObjects;
    int builds = 0;
};
