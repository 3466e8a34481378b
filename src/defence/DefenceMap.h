#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "defence/CustomDefMap.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

class Actor;
class BattleAbilities;
class Button;
class Camera;
class DailyQuestMenu;
class DamageText;
class Def_BattleOver;
class Def_HeroChoice;
class Image;
class Player;
class DefenceEnemy;
class DefenceMenu;
class DefenceTile;
class Helpers;
class Map;
class SaveLoad;
class SceneObject;
class SpriteRenderer;
class Text;
class UiRect;

// A tower-defence match: the grid and its camera, the castle's hearts, the coins, the match clock that
// releases the level's waves, the enemies on the map and the end of the match. It has no frame hook: buttons,
// the clock's routine and the units drive it.
class DefenceMap : public Component {
public:
    // Defined where the referenced types are complete.
    DefenceMap();
    DefenceMap(const DefenceMap& other);
    ~DefenceMap() override;

    // --- Wired at assembly ---
    Ref<SaveLoad> sl;
    Ref<Helpers> helper;
    Ref<Camera> mainCam;
    Ref<SceneObject> pauseMenu;
    Ref<Def_BattleOver> battleOverMenu;
    Ref<BattleAbilities> ba;
    Ref<DefenceMenu> defMenu;
    Ref<DailyQuestMenu> dqm;
    Ref<SceneObject> startButton;
    Ref<SceneObject> defButtonParent;  // the hero-slot buttons
    Ref<SceneObject> skillParent;
    Ref<UiRect> mainCanvas;
    Ref<SceneObject> mapContainer;     // tiles, then every unit and marker of the match
    Ref<SceneObject> mapMoveButton;    // scrolls a tall grid on a short screen
    Ref<UiRect> shakeTarget;           // what shakes when the castle is hit
    Ref<SceneObject> dmgTxtParent;
    std::vector<Ref<DamageText>> dmgTxts;
    std::vector<Ref<SceneObject>> healthImages;  // the castle's hearts, in order
    std::vector<Ref<SceneObject>> heartPlates;   // the place of each heart; shown up to the full health
    std::vector<Ref<SceneObject>> uniquesActiveObjs;
    Ref<Text> waveText;
    Ref<Text> defCoinText;
    // Placement and upgrades.
    Ref<SceneObject> heroChoiceMenu;
    std::vector<Ref<Def_HeroChoice>> heroChoiceButtons;
    Ref<SceneObject> upgradeMenu, upImageParent, meleeIdleButton;
    std::vector<Ref<SceneObject>> idleImages;  // 0 while attacking, 1 while resting
    std::vector<Vec2> upMenuSpots;             // where the menu's pictures go, for slots right and left
    Ref<Image> upMenuAvatar;
    Ref<Text> upMenuUpCostText;
    Ref<UiRect> shakeRect;                     // shakes when an upgrade cannot be paid
    RoutineHandle growBoxCo;

    Vec2 tileSize{16.f, 16.f};
    int distance = 3;
    int skillPointsNeeded = 9;

    // --- The kingdoms and the match chosen ---
    std::vector<CustomDefMap> defenceMaps;
    int currKingdom = 0;
    int kingdomLevel = 0;
    Def_Levels* currLevel = nullptr;
    std::vector<std::shared_ptr<Actor>> currHeroes;

    // --- Match state ---
    std::shared_ptr<Map> map;
    std::vector<Sprite> islandTileSprites;
    int tmpX = 0, tmpY = 0;
    int currSelectedTile = 0;
    int currSelectedActor = 0;
    std::vector<Ref<SceneObject>> summonedHeroes;
    std::vector<Ref<SceneObject>> summonedEnemies;
    // The match stands still: the clock, the releases and every unit wait.
    bool paused = false;
    int totalEnemyCount = 0;  // enemies not yet dead or arrived, summoned ones included
    int currWave = 0;
    int totalWaves = 0;
    int currWaveTime = 0;
    int currHealth = 0;
    int defCoins = 0;
    bool matchIsOver = false;
    bool isMapOnTop = true;
    std::vector<int> walkPath, flyPath;  // tile ids after the start up to the castle
    Ref<SceneObject> distanceBox, skillBox, skillFader, castleMarker;
    // The aim's cancel bar at the top of the screen (its first child is tinted) and the skills' pictures.
    Ref<SceneObject> skillStopper;
    Ref<Image> currSkillTypeImage, secondSkillTypeImage;

    // Chooses the kingdom and level of the next match.
    void SetDefMapVariables(int kingdom, int level);
    // A fresh match on the chosen level (the first one when none was chosen): grid, camera, map objects and
    // values; the start button waits.
    void Reset();
    // The match values: waves, coins, hearts, the team's tower values, the enemy count and the routes.
    void ResetMatch();
    // The start button: spends one energy and starts the clock; nothing while a clock already runs.
    void OnStartMatchButton();
    // Releases one wave's enemies at its pace.
    Routine SpawnEnemyWave(int waveIndex);
    // The 3-second step of the unique abilities and the placed heroes' effects.
    void UniqueAbilityAndRecurringCountdown();
    void GetTotalEnemyCount();
    // Heart i shows while i < currHealth.
    void SetCurrHealth();
    // An enemy reached the castle.
    void TakeCastleDamage();
    // An enemy died and pays its coins.
    void EnemyDied(int reward);
    // Starts the won end when no enemy is left.
    void CheckIfNoMoreEnemies();
    // The end: the match halts and the results open a second later.
    Routine MatchOver(bool didWin);
    void OpenPauseMenu();
    void OnLeavePauseMenu();
    // Leaves the match: the heroes restored, everything of the match gone, back to the castle.
    void CloseToCastle();
    void CalculateMovePathOnce();
    void CalculateFlyingMovePathOnce();
    // A new id for an enemy entering the match.
    int NextEnemyId() { return nextEnemyId++; }
    // Puts an enemy that entered the map in the list and the look-up by id.
    void AddEnemy(SceneObject& enemy);
    // The clock is ticking.
    bool ClockRunning() const { return clock.IsRunning(); }

    // --- Placement and upgrades ---
    void OpenHeroChoiceMenu();
    // Places hero heroChoice (its index in the game state's heroes) on the selected slot; the caller has
    // checked the price. A slot already taken is refused.
    void SpawnHeroButtons(int heroChoice);
    Routine SpawnHeroCo(int heroChoice, int toTile);
    void OpenUpgradeMenu(int heroChoice, int tileID);
    void OnUpgradeHeroButton();
    Routine GrowDistanceBoxCo(int sizeToGrow);
    void TurnOnDistanceBox(int size, int moveToTile);
    void CloseUpgradeHeroMenu();
    void CloseHeroChoiceMenu();
    void IdleButton();
    // The skill switch: a hero that knows its second skill aims the other one from now on.
    void OnSkillChange();
    void CheckHeroAndUpgradeMenuGoldText();
    SceneObject* GetMapHeroById(int id) const;
    // The hero a shooting enemy aims at: the nearest standing ranged hero within 100, else the nearest
    // standing melee hero within 100, else the first placed hero.
    Actor* GetClosestRangedHero(const DefenceEnemy& enemy) const;
    void RemoveEnemyFromAllHeroTargetLists(int id);
    // The object the battle rules take as their window.
    SceneObject& BattleWindowObject() const;
    // The copy template of a tower's shot by attack kind (1 arrow, 2 magic).
    const SceneObject& ProjectilePrefab(int attackType);
    // The copy template of an enemy's shot back at a hero.
    const SceneObject& EnemyShotPrefab();

    // --- Lookups of enemies (weak handles: an entry whose enemy is gone is skipped and dropped) ---
    DefenceEnemy* GetEnemyByUniqueID(int id) const;
    bool CheckIfEnemyExists(int id) const;
    void RemoveEnemyByUniqueID(int id);

    // --- Grid and camera ---
    void MakeMap(int level);
    void CreateGrid();
    void DecorateTile(int tileID);
    void DecorateAllTiles();
    void VisitTile(int index);
    void Center(int spot) { CenterMap(spot); }
    void CenterMap(int index);
    Vec3 GetTileLocation(int tileID);
    Vec2 GetWorldTileSize() const;
    Vec2 GetWorldTileSizeMobile() const { return GetWorldTileSize(); }
    Vec3 GetMapToLocalNewPos(int col, int row) const;
    // The camera and the scroll state for the screen class and the kingdom.
    void SetCamera();
    void MoveMapButton();
    Routine MoveMapCo();
    void SummonStuff();
    // A copy of a template on a tile, under the parent (the map container when none).
    SceneObject* SummonMapObject(const SceneObject& prefab, int tileLocation, SceneObject* parent, bool isDefEnemy);
    // A placement (0) or upgrade (1) effect on the selected tile; it belongs to the map and ends with it.
    SceneObject* SummonVFX(int vfxID, int tileID);
    // A floating damage text over a target; hero attacks take the colour of the hero's kind of damage.
    void SummonDmgText(const Actor& castor, const SceneObject& target, const std::string& dmg, bool isCrit,
                       bool didMiss);
    void TurnOffDamageTexts();
    DefenceTile* GetDefenceTileButtonByID(int tileID) const;
    void ClearMapContainer();
    void DestroySummonedEnemies();
    void DestroySummonedHeroes();
    void DestroySummonedButtons();
    void DestroySkillsAndVFX();

    // The copy template of an enemy kind, made once per kind (its sprite, health bar, walker and enemy).
    const SceneObject& EnemyPrefab(const DefenceEnemy& kind);

    // --- The defence tutorial: the scripted first match and the explanations of new enemies ---
    Ref<SceneObject> clickHelper;   // the pointer
    Ref<Button> clickHelperButton;  // the pointer's own button
    Ref<SceneObject> clickStopper;  // over the match, under the pointer: takes the taps meant for the match
    Ref<SceneObject> swipeHelper;   // the hint to swipe from a hero
    // The pointer or the swipe hint was used since the pointer was last placed.
    bool tutClicked = false;
    // The step of the scripted first match under way; -1 while none runs.
    int lessonStep = -1;

    // The scripted first match, started by the reset while the defence tutorial step is 2.
    Routine TutorialCheck();
    // At a match start: the one explanation due for this tutorial step, kingdom and level, if any.
    void TutChecks();
    Routine ShootEnemyTutCheck();
    Routine FlyingEnemyTutCheck();
    Routine SpecialEnemyTutCheck();
    // The pointer shown at a local position of the match interface, waiting for its tap.
    void SetClickHelper(float x, float y, float z);
    void ClickHelperClicked();
    void SwipeHelperClicked();

    // --- Templates made at assembly ---
    std::shared_ptr<SceneObject> defTilePrefab, dmgTxtPrefab;
    // What a placed hero wears over its figure: the hit's slash, fainted, poisoned and skill ready.
    std::shared_ptr<SceneObject> towerEffects;
    std::vector<std::shared_ptr<SceneObject>> skillTypes;  // a cast skill's object by skill kind (0 to 3)
    std::vector<std::shared_ptr<SceneObject>> vfx;  // 0 placement, 1 upgrade, 2 range box, 3 skill box, 4 fader, 5 castle

private:
    // The tutorial's pieces (in the tutorial's own source).
    Routine TutorialLesson();
    Routine ExplainCo(std::vector<std::string> lines);
    int TutorialStep() const;
    void SetTutorialStep(int step);
    // The slot of one of the lesson's heroes: placed on its slot when not placed yet (coins topped up to its
    // price), else the slot where it stands; a lesson slot taken by another hero lends that hero's figure.
    DefenceTile* TutPlaceHero(int heroId, int tile);
    DefenceTile* TutHeroTile(int heroId) const;
    // The pointer's local position over an interface object, or over a grid tile.
    Vec3 PointerSpotOver(const SceneObject& target) const;
    Vec3 PointerSpotAtTile(int tile);
    void HideTutorialHelpers();
    Routine StartWave();
    // The route of the walker's path search from the start tile to the castle; empty when there is none.
    std::vector<int> SearchRoute(bool flying) const;
    const CustomDefMap& Kingdom() const { return defenceMaps.at(static_cast<size_t>(currKingdom)); }
    void ShowWaveText();
    void ShowCoins();

    std::vector<Ref<SpriteRenderer>> tileObjects;  // tile i's picture
    RoutineHandle clock;
    int nextEnemyId = 0;
    std::map<const DefenceEnemy*, std::shared_ptr<SceneObject>> enemyPrefabs;
    std::unordered_map<int, Ref<DefenceEnemy>> enemiesById;  // the enemies of summonedEnemies by id
    std::map<int, std::shared_ptr<SceneObject>> projectilePrefabs;
    std::shared_ptr<SceneObject> enemyShotPrefab;
    std::shared_ptr<SceneObject> battleWindowStandIn;  // when no battle window is wired
};
