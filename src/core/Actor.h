#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordAssets.h"
#include "core/SkillTree.h"
#include "platform/Vec.h"

class Ability;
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
    int currMode = 0;  // 0 castle, 1 dungeon party, 2 story-map party, 3 voyage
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
    Vec2 previousPhyAtt{0.f, 0.f};
    Vec2 previousMagAtt{0.f, 0.f};
    std::weak_ptr<Actor> originalActor;  // on a copy: its template
};
