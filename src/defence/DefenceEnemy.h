#pragma once
#include <memory>
#include <vector>

#include "core/A_Defense.h"
#include "core/Actor.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

class DefenceMap;
class MapMovementController;
class Player;
class SceneObject;
class SpriteRenderer;

// An enemy of a defence match, walking (or flying) along the path to the castle. A wave holds one as the
// template of the copies it releases; a copy steps tile by tile, damages the castle when it gets there, or dies
// with its coins.
class DefenceEnemy : public Component {
public:
    // Defined where the referenced types are complete.
    DefenceEnemy();
    DefenceEnemy(const DefenceEnemy& other);
    ~DefenceEnemy() override;

    // The enemy's own record: name, picture, stats; on a template, def_level counts a level's copies. A copy in
    // a match works on a clone of it.
    std::shared_ptr<Actor> enemyActor;
    // Flies over every tile kind on its own path.
    bool canFly = false;
    // Seconds per step.
    float moveSpeed = 1.f;
    // Coins the player gets when it dies.
    int defCoinReward = 10;
    std::shared_ptr<A_Defense> defSkill;
    // What a summoning skill calls onto the enemy's tile.
    std::shared_ptr<DefenceEnemy> summonKind;

    // Set in a match.
    Ref<MapMovementController> moveController;
    Ref<SceneObject> healthBar;
    Ref<SpriteRenderer> look;
    std::vector<Ref<SpriteRenderer>> recurEffects;  // icons of the enemy's effects over time
    Ref<DefenceMap> defMap;
    // The match's own number for this enemy: unique among everything the match released or summoned.
    int uniqueId = -1;
    int currSkillDelay = 0;
    bool turningRed = false;
    // Held up by a hero: it fights instead of walking, one attack a step.
    bool isAttackingHero = false;
    Ref<Player> playerTarget;
    Vec3 startPos;
    // The end has begun: dead (coins paid) or arrived (a heart lost). Either one rules out the other.
    bool isDead = false;
    bool hasArrived = false;

    // The enemy's figure on the grid; the monster panel shows it beside the monster's picture.
    Sprite FigureSprite() const;
    // Starts the walk to the castle tile on the match's path (from its entry pathIndex), with a fresh working
    // copy of the record.
    void InitEnemy(int moveToTile, int id, DefenceMap* map, int pathIndex = 0);
    // The defence skill of a walking step: a shot back at a hero, or one more enemy called onto this tile.
    void CastEnemySkill();
    // Takes a hit (applied here unless the caller applied it already); true when this hit killed it. An enemy
    // that arrived or is dying takes no more.
    bool TakeDamage(int finalAmt, bool applyDmg, int phyOrMag);
    int GetUniqueId() const { return uniqueId; }
    // A hero holds this enemy up.
    void SetMeleeTarget(Player* player);
    void StopAttacking();
    // The icons over the enemy show its effects over time.
    void UpdateRecurringIcons();
    bool GetHasPlayerTarget() const { return static_cast<bool>(playerTarget); }
    // Gone from the match's point of view: dead, arrived or destroyed.
    bool IsGone() const { return isDead || hasArrived || IsDestroyed(); }

private:
    Routine MoveTowards(int tileToMoveTo);
    // One step's move to a tile over moveSpeed seconds of game time.
    // The shooting skill: a shot at the nearest standing hero, ranged ones first.
    void ShootBack(DefenceMap& map);
    // The recurring effects of one step; true when they killed it.
    bool EndOfStep();
    // Reached the castle: one heart lost, out of every list, gone.
    void Arrive();
    Routine TurnRedCo();
    // One attack on the hero that holds it up; a fainted hero is let go of.
    void AttackMeleePlayer();
    // The poison skill: one hand-to-hand attack in five poisons.
    void AttackSkill();
    // The lunge towards the hero and back.
    Routine MoveToAttack();
    Routine DeathAnim();
    void RefreshHealthBar();

    RoutineHandle moveTowards, moveToAttCo;
};
