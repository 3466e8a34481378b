#pragma once
#include <memory>
#include <vector>

#include "core/PlayAnim.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class Ability;
class Actor;
class BattleWindow;
class DamageText;

// The ability component of a battle (the tower-defence map has one too): the ability being used, the stat-change
// rule and its targets, and the table of the heroes' unique effects that the attack rule reads.
class BattleAbilities : public Component {
public:
    // Unique ids the attack rule reads: the knight's guard and the reduction of monster attacks.
    static constexpr int guardUnique = 0, reductionUnique = 1;
    // Monster slots follow the three hero slots in skillImages.
    static constexpr int monsterSlotOffset = 3;

    Ref<BattleWindow> bw;
    std::shared_ptr<Ability> currAbility;
    std::vector<Ref<PlayAnim>> skillImages;  // per battle slot: 0 to 2 heroes, 3 to 5 monsters
    Ref<DamageText> miscText;             // gold gained
    // Per unique id: x the turns left, y 1 while active, z the side whose turns count it down (0 heroes, 1 monsters).
    std::vector<Vec3> uniquesActive;

    // Sets the ability being used.
    void Initialize(std::shared_ptr<Ability> ability) { currAbility = std::move(ability); }

    // --- The stat change ---

    // Applies the current ability's stat change (abi, when given, becomes the current one) to target2 and returns
    // the amount to show. caster may be null: the rows that read it then read nothing.
    float DetermineAlterAmount(Actor& target2, Actor* caster, std::shared_ptr<Ability> abi = nullptr);

    // --- Targets, named from the heroes' side: on a monster's turn the sides swap ---

    // The chosen hero (a random living monster on a monster's turn).
    void AlterAttributeOneHero(bool isPlayerTurn);
    // Every living hero (every living monster on a monster's turn), each its own caster.
    void AlterAttributeAllHero(bool isPlayerTurn);
    // The chosen monster (a random living hero on a monster's turn), cast by the chosen hero.
    void AlterAttributeOneEnemy(bool isPlayerTurn);
    // Every living monster (every living hero on a monster's turn), cast by the acting hero.
    void AlterAttributeAllEnemy(bool isPlayerTurn);
    // The acting hero itself, before its attack.
    void AttackAlterSelf(bool isPlayerTurn);
    // The chosen monster, before the acting hero's attack.
    void AttackAlterEnemy(bool isPlayerTurn);

    // --- Unique effects ---

    // Turns a unique effect on for its turns; the tower-defence map (_isDefMap) plays no pictures.
    void UniqueAbilities(const Ability& ability, bool _isDefMap);
    // Whether the unique effect of an id is on.
    bool IsUniqueActive(int id) const;
    // One turn of the side's active unique effects; an effect ends when its turns reach exactly 0.
    void ReduceTurnsUniquesActive(int heroOrEnemy);
    // No unique effect is on (a new battle or match).
    void ResetUniqueAbilities();
    // A monster's unique of id 0 used by the last living monster brings the fallen ones back; true when it did.
    bool MonsterUniques();

    // --- Pictures and texts ---

    // The skill animation over every living hero (true) or monster (false).
    void SetMultipleImages(bool isHeroOrEnemy);
    // The amount over a hero (isPlayer) or monster slot, in the general number format.
    void SummonDamageText(bool isPlayer, const Actor& _actor, float dmg);
    // The hero record of an id.
    std::shared_ptr<Actor> GetSLHeroList(int id) const;
    // Plays an ability's frames on a battle slot (0 to 5).
    void PlaySkillImage(int slot, const Ability& ability);

    // Seconds each frame of a skill animation stays.
    static constexpr float skillFrameTime = 0.1f;

private:
    // The health code's change: clamped to 0 and the maximum, in tower health during a match.
    static void ChangeHealth(Actor& target, float amount, bool inDefence);
    // The base of a percent health change.
    static float PercentBase(const Actor& target, const Actor* caster, int basedOn);
    // The codes that need the battle: gold, a lost turn and damage by the fallen.
    void StealGold(float v);
    void TakeTurn(Actor& target, float v);
    float FallenDamage(Actor& target, const Actor* caster, float v);
    // A guard-id ability strikes one more living monster besides the target's slot.
    void SecondTarget(const Actor& target, float v);
    // An over-time copy of the current ability on the target with the amount.
    void AddOverTime(Actor& target, float amount);
    // The skill animation on a fighter's slot.
    void PlayOn(const Actor& actor, bool monsterSide);
    // Refreshes the effect icons of a monster's view.
    void RefreshMonsterIcons(const Actor& monster);
    // Shows or hides the battle window's indicator of a unique effect, in the story and dungeon modes only.
    void ShowIndicator(size_t id, bool shown);
};
