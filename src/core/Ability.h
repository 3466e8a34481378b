#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/RecordAssets.h"
#include "platform/Vec.h"

class Actor;
class BattleAbilities;
class SceneObject;

// A battle skill of a hero or a monster. Only its kinds exist; they decide what triggering does.
class Ability {
public:
    using AmountList = std::shared_ptr<std::vector<float>>;
    // The highest level: the amount tables hold levels 0 to it.
    static constexpr int maxLevel = 5;

    LangTexts aNames;
    LangTexts infos;
    int exp = 0;
    bool isActive = false;
    int soundType = 0;
    std::vector<Picture> aSprite;  // animation frames
    Picture aSpriteRecurIcon;      // icon while it works as an over-time effect
    int aSpriteMain = 0;           // index in aSprite of its icon
    Vec2 CoolDown{0.f, 0.f};       // x counter, y length in turns; ready when x equals y
    int turns = 0;
    bool isRecurring = false;
    int level = 0;
    int abiIndex = 0;  // 0 marks the hero's first ability
    int manaCost = 0;
    bool physOrMag = false;
    bool aTeamOrEnemy = true;
    int abilityType = 0;
    int attribute = 0;  // stat-change code of Actor::AlterStat
    int attributePercBasedOn = 0;
    AmountList aAlterPercent = std::make_shared<std::vector<float>>();
    AmountList aAlterAmount = std::make_shared<std::vector<float>>();  // empty: the ability works in percent
    float recurAmount = 0.f;
    bool alterSelfOrEnemy = true;
    bool everyTurnOrOnce = true;
    int uniqueID = -1;
    bool heroOrEnemyTurns = false;
    int def_SkillType = 0;
    int def_subSkillType = 0;
    int def_SkillSize = 0;

    Ability() = default;
    Ability(const Ability&) = delete;
    Ability& operator=(const Ability&) = delete;
    virtual ~Ability() = default;

    // Uses the ability in the battle whose window is obj.
    virtual void Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) = 0;
    // Applies the ability's effect.
    virtual void TriggerAbility() = 0;
    // A new record of the same kind carrying the fields an over-time copy needs; the amount lists are shared.
    virtual std::shared_ptr<Ability> CloneAbility() const = 0;

    // Experience that completes the current level: 30 x (level + 1)^2.
    int GetNextLevelExp() const;
    // Whether its experience is enough for the next level.
    bool ReadyToLevel() const;
    // One point of experience from a use, up to the need of the next level.
    void AddAbilityExp();
    // The hero level its next level asks for.
    int LevelNeededForLevelUp() const;
    // Whether the hero is high enough and the ability has the experience.
    bool CanLevel(const Actor& actor) const;
    // Gold that raising an ability from a level costs.
    static int goldNeededForLevel(int lvl);
    // Cloth that raising an ability from a level costs.
    static int clothNeededForLevel(int lvl);
    // Magic that a use costs at its level.
    int GetManaCost() const;
    // Its amount at its level, or its percentage when it has no amounts; 0 past the authored levels.
    float GetAmountOrPerc() const;
    // True when it works in percent.
    bool GetIsPercOrAmount() const;
    // Writes the entry that GetAmountOrPerc reads (shared with every copy).
    void SetAmountOrPercent(float amt);
    // Ready to use.
    void ResetCoolDown();
    const std::string& GetAbilityName() const;
    const std::string& GetAbiInfo() const;
    const Picture& GetMainSprite() const;

protected:
    // The battle's ability component among obj's children, with currAbi as the ability being used (null when
    // obj has none).
    static BattleAbilities* UseIn(SceneObject& obj, std::shared_ptr<Ability> currAbi);
    // Copies the fields of an over-time copy into a fresh record of any kind.
    void CopyCloneFieldsTo(Ability& copy) const;
    // A fresh record of a kind with the fields of an over-time copy.
    template <class Kind>
    std::shared_ptr<Ability> CloneAs() const {
        auto copy = std::make_shared<Kind>();
        CopyCloneFieldsTo(*copy);
        return copy;
    }

private:
    // The list GetAmountOrPerc reads.
    std::vector<float>& UsedAmounts() const;
};
