#pragma once
#include <memory>
#include <vector>

#include "map/MapMovementController.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

class MapItemMenu;
class SpriteRenderer;

// The hero figure: on the story map and in the dungeon it turns arrow keys, held move buttons and swipes into
// single steps of its walker, plays its walk and idle animations and steps back off what it touched; in the
// defence mode the same figure stands as a tower.
class Actor;
class DefenceEnemy;
class DefenceMap;

class Player : public Component {
public:
    // Defined where the tower side's types are complete.
    Player();
    Player(const Player& other);
    ~Player() override;

    Ref<MapMovementController> moveController;  // the figure's walker
    Ref<Animator> animator;
    Ref<StoryMap> sm;       // set on the story map
    Ref<RandomMapTest> rmt;  // set in the dungeon
    std::vector<Sprite> playerWalkAnims;  // the walking frames of this figure, for the new-hero pop-up
    // One pending step in a direction; taken (and cleared) by the walking input.
    bool up = false, down = false, left = false, right = false;
    int lastDir = 0;  // the last step taken: 0 up, 1 down, 2 left, 3 right

    // Effects of the tower side, hidden until a defence match shows them.
    Ref<SceneObject> takeDmgAnim, dizzyAnim, poisonAnim, magicReadyAnim;
    Ref<SceneObject> weaponObj;     // the weapon, shown in defence matches
    Ref<SceneObject> defHealthBar;  // the defence health bar, inside its holder
    int poisonTime = 0;

    // --- The tower side, in a defence match ---
    std::shared_ptr<Actor> currDefActor;  // the hero's own record
    Ref<DefenceMap> defMap;
    Ref<SceneObject> defMagicBar;  // skill points, inside its holder
    std::vector<Ref<SpriteRenderer>> recurEffects;  // icons of the hero's effects over time
    bool hasTarget = false;
    std::vector<int> targetList;  // ids of the enemies in range, oldest first
    std::vector<int> meleeList;   // ids of the enemies this hero holds up
    Ref<DefenceEnemy> defTarget;
    RoutineHandle attackCo, faintedCo, poisonCo, healCo;
    bool isAttacking = false;       // the cooldown runs
    bool isMeleeActiveIdle = false;  // resting
    bool isMainSkillSelected = true;

    // Stands the figure as the hero's tower in a match.
    void InitDefenceVariables(DefenceMap* map, std::shared_ptr<Actor> actor);
    // One skill point towards a skill, once the hero knows one.
    void AddSkillPoint();
    void SkillUsed();
    // Drops the target and looks for the next one.
    void SetNullTarget();
    // Attacks the oldest enemy still in range; ids of enemies gone are dropped on the way.
    void CheckForOtherTargets();
    // The enemy this hero fought died.
    void EnemyDied();
    // After an upgrade a hand-to-hand hero holds up one more enemy.
    void OnDefUpgradeGetOtherTargets();
    // After the damage landed: faints at 0 health; whether the attacker is one this hero holds up.
    bool TakeDefDamage(int amt, int attackerID);
    void UpdateDefHealth();
    // The hit's frames of that animation type over the figure, once, unless they are still playing or the
    // animation level is low.
    void PlayTakeDamageAnim(int animtype);
    // The icons over the figure show the hero's effects over time.
    void UpdateRecurringIcons();
    // Rest on or off: a resting hero lets go of the enemies it holds and heals.
    void SetMeleeToIdle();
    // Two poison ticks, 3 s apart; a new poisoning starts the count again.
    void PoisonPlayer();
    // The arrow's turn about z for a shot from one point to another.
    static int GetRotationDirection(Vec3 from, Vec3 to);
    bool IsFainted() const { return faintedCo.IsRunning(); }

    // A step begins: the walk animation plays.
    void OnMove();
    // A step ended or the figure was placed.
    void OnTile(int type);
    // The tile the figure stands on or walks to.
    int GetCurrTile() const;
    // Steps back to the tile the figure came from once the current step is over.
    Routine WaitForPlayerToMove();

    // The set-up of the first frame, by game mode.
    void OnStart() override;
    // The walking input: at most one step a frame.
    void OnFrame() override;
    void OnContactEnter(SceneObject& other) override;
    void OnContactExit(SceneObject& other) override;
    void OnDestroy() override;

private:
    // What touching a monster, a townsperson or a map item does.
    void TouchOnStoryMap(SceneObject& other);
    void TouchInDungeon(SceneObject& other);
    void TouchMapItem(SceneObject& other, MapItemMenu* menu);
    void SetUpForMap();
    void SetUpForDefence();
    void OnDefContactEnter(SceneObject& other);
    void OnDefContactExit(SceneObject& other);
    Routine AttackCo();
    Routine WaitForCooldown();
    void AttackEnemy();
    void PlayAttackSound();
    void StartAttack();
    void Faint();
    Routine FaintedTimeOutCo();
    Routine IdleActiveHealCo();
    Routine PoisonCo();
    // Whether a move button driving this figure is held.
    bool HeldByMoveButton() const;
};
