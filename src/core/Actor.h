#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Modes.h"
#include "core/RecordAssets.h"
#include "core/SkillTree.h"
#include "platform/Vec.h"

class Ability;
class DefenceEnemy;
class GenericBattleAction;
class Item;
class Weapon;

// A hero or a monster. Heroes are changed in place for the whole game; battles fight copies of monsters.
// Records live in std::shared_ptr (the game state's lists and other records share them).
class Actor : public std::enable_shared_from_this<Actor> {
public:
    enum class ClassType : int { Melee = 0, Ranged = 1, Magical = 2, Mixed = 3, Healer = 4 };

    LangTexts actorName;
    int id = 0;
    int level = 0;  // a hero at level 0 is not recruited yet
    int exp = 0;    // hero: within the level; monster copy: what defeating it pays
    int health = 0;
    int maxHealth = 0;
    int magic = 0;
    int maxMagic = 0;
    std::shared_ptr<Item> heroToken;  // its quantity is the number of tokens owned
    int heroStars = 0;
    int tokensNeededToUnlock = 0;
    ClassType classType = ClassType::Melee;
    bool isMelee = false;
    std::vector<int> baseStats;  // by stat code; entry 5 is the agility grade 0, 1 or 2
    std::vector<int> treeStats = std::vector<int>(7, 0);
    Vec2 attackRange{1.f, 1.f};     // physical damage: x lowest, y highest
    Vec2 magAttackRange{1.f, 1.f};  // magic damage: x lowest, y highest
    Vec2 phyDefence{0.f, 0.f};      // x current, y maximum (likewise below)
    Vec2 magDefence{0.f, 0.f};
    Vec2 agility{0.f, 0.f};
    Vec2 accuracy{90.f, 90.f};
    float luck = 0.f;
    std::shared_ptr<Weapon> weapon;  // shared by copies with their template
    int attackType = 0;              // 0 melee, 1 missile, 2 spell
    ObjectTemplate basicAttack;
    ObjectTemplate defenseMapAttack;
    std::shared_ptr<GenericBattleAction> mainAction;
    std::vector<std::shared_ptr<Ability>> abilities;  // copies share the ability records
    std::shared_ptr<Ability> enemyPassive;
    bool physOrMag = false;  // true: physical (attackRange), false: magical (magAttackRange)
    int gold = 0;            // monster copy: what defeating it pays
    bool isHero = false;
    bool isBoss = false;
    int boyGirlMonster = 2;  // voice 0, 1 or 2
    int questKillIndex = -1;
    int sideQuestKillIndex = -1;
    int points = 0;    // unspent skill points
    HeroMode currMode = HeroMode::Castle;
    ObjectTemplate heroPrefab;
    Picture heroImage;
    Picture heroFace;
    SkillTree skillTree;
    std::shared_ptr<Item> item;  // monster: its drop
    LangTexts unlockTexts;
    LangTexts howTexts;
    bool isUnlocked = false;  // monster: listed in the monster book
    int battleIndex = 0;
    Vec2 moveGauge{0.f, 30.f};
    int spotInMap = 0;
    std::vector<std::shared_ptr<Ability>> recurAbilities;  // active over-time effects
    int indexInArray = 0;
    bool dead = false;
    int def_level = 0;
    int def_health = 0;
    int def_skillPoints = 0;
    Ref<SceneObject> defPlayerObject;
    // A defence enemy's own record: the enemy it walks as (set by the defence content's reader; copies have none).
    std::weak_ptr<const DefenceEnemy> defEnemy;
    Vec2 previousPhyAtt{0.f, 0.f};
    Vec2 previousMagAtt{0.f, 0.f};
    std::weak_ptr<Actor> originalActor;  // on a copy: its template

    // --- Copies, levels and stats ---

    // A working copy sharing lists and records with this one; never a hero, no stars, tree or effects.
    std::shared_ptr<Actor> Clone();
    // A copy of a monster template, scaled to a level (-1: its own) with the experience and gold it pays.
    std::shared_ptr<Actor> GetLeveledMonsterClone(bool getLeveled, int _level = -1);
    // The level-up step when asked, then the full stat computation.
    void SetHeroStats(bool didLevelUp);
    // The level rule of a stat code for points (or, code 8, a highest damage); a whole number.
    float LevelingAlgo(int stat, float currAmt) const;
    // The class factors of health, magic, attack, physical and magic defence.
    std::array<float, 5> GetClassStatIncrease() const;
    // A stat's own points plus, for codes 0 to 4, the points taken in the skill tree.
    int GetTotalStatPoints(int statType) const;
    // Sums the skill tree's points by stat code into treeStats.
    void ApplyAllTreeStats();
    // Current stats back from their maxima; over-time effects end.
    void ResetVectorStatsAfterBattle(bool isDefense);
    // The bonuses of the hero's stars.
    void SetStarStats();
    // Experience that completes the current level.
    int MaxExpCurrentLevel() const;
    // Adds experience, levelling up as often as it fills; true when a level was gained.
    bool GainExp(int expAmount);
    // Moves from `gain` what the current level still needs (all of it when less); true when the level is full
    // and waits for its level-up. Experience already held past the need fills the level and nothing more.
    bool TakeExpTowardsLevel(int& gain);
    // The power rating shown to the player and on the leaderboard.
    int GetPower() const;
    // Max health, max magic, highest damage, defences, agility, luck, accuracy, power, level, stars.
    std::vector<float> GetHeroStats() const;
    // Tokens and gold that the next star costs.
    std::pair<int, int> GetTokenAndGoldNeededCount() const;
    // Full health (and tower health), not fallen.
    void ResetHealth();
    // Full health and magic, not fallen.
    void ResetHealthMagic();
    // A hero just recruited starts afresh at level 1.
    void ResetHeroForUnlock();
    // Restores the skill tree's points from a save text ("3,0,1,...").
    void SetSkillTreeData(const std::string& treeData);
    // Restores the abilities' levels and experience from a save text ("levels!experience").
    void SetAbilityData(const std::string& abiData);
    const std::string& GetActorName() const;
    const std::string& GetHowText() const;
    const std::string& GetUnlockText() const;
    const Picture& GetHeroImage() const { return heroImage; }
    const Picture& GetHeroFace() const { return heroFace; }

    // --- Battles ---

    // Whether it still has health.
    bool alive() const { return health > 0; }
    // Spends magic, never below 0.
    void DecreaseMagic(int value);
    // Loses health, never below 0; true when none is left.
    bool TakeDamage(int value);
    // Loses tower-defence health, never below 0; true when none is left.
    bool TakeDefDamage(int value);
    // The hit and damage roll; -1 is a miss.
    int GetAttackDamage() const;
    // The lowest damage of its kind.
    int GetDistractedAttack() const;
    // Its weapon's and its own current defence against a physical (true) or magic attack.
    int GetDefenseAmount(bool phyOrMagAttack) const;
    // The part of an attack that its physical (true) or magic defence absorbs.
    int GetDefAmount(bool phyOrMag, int attValue) const;
    // The damage of an attack of value v that gets through a defence d; all of it when d + v is 0 or less.
    static int GetDamageThrough(float v, float d);
    // Changes one stat by a stat-change code (0 health, 1 magic, 2 agility, 3 luck, 4 lowest damage,
    // 5 physical defence, 6 lowest magic damage, 7 magic defence, 10 accuracy).
    void AlterStat(int stat, float amt, int MinOrMax = 0);
    // Starts an over-time effect.
    void AddRecurringAbility(std::shared_ptr<Ability> ability);
    // One turn of every over-time effect; true when it has no health left.
    bool ReduceRecurAbilityTurns();
    // Every ability not yet ready counts one turn.
    void ReduceAbilityCoolDowns();
    // Every ability is ready.
    void ResetAbilityCoolDown();

    // --- Tower defence ---

    // Start of a match: fresh tower values and current stats.
    void ResetForDefence();
    // End of a match: damage ranges as they were before it.
    void ResetAfterDefence();
    // One tower upgrade: more damage and defence, ranged towers a little slower.
    void OnUpgradeDefActor();
    int GetAttackType() const { return attackType; }
    // What placing (or the next upgrade of) the hero costs.
    int GetHeroDefenceCost() const;
    // The side of the hero's square attack area in world units.
    int GetDefenceDistanceOnLevel() const;
    // 0 melee, 1 ranged, 2 magic tower.
    int DefAttackType() const;

private:
    // A damage range from points of code 2: highest by the level rule, lowest three quarters of it.
    Vec2 ComputeDamageRange(float points) const;
    // The points of a stat code that a stat computation uses: the hero's own, none for anyone else.
    float StatPoints(int code) const;
    // The highest damage of its kind.
    float HighestDamage() const;
    // The health that changes in the current game mode: tower health during a match.
    int& ModeHealth();
};
