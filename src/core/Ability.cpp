/*
 * Holds what the ability kinds share: reaching the battle, growing through use and reading amounts
 * by level. A hero kind calls UseIn, keeps the component it returns, then triggers, which adds
 * experience before the effect. The level sets the costs and the experience needed, and is also
 * the index into the amount list.
 */
#include "core/Ability.h"

#include "battle/BattleAbilities.h"
#include "core/Actor.h"
#include "core/RecordMath.h"
#include "platform/SceneObject.h"

BattleAbilities* Ability::UseIn(SceneObject& obj, std::shared_ptr<Ability> currAbi) {
    BattleAbilities* found = obj.GetComponentInChildren<BattleAbilities>(true);
    // When nothing is found, the null result makes the kinds skip their effect.
    if (found) found->currAbility = std::move(currAbi);
    return found;
}

void Ability::CopyCloneFieldsTo(Ability& copy) const {
    // Copying is deleted, so a field left out here keeps its default in the clone; exp, CoolDown
    // and manaCost do so.
    copy.aNames = aNames;
    copy.turns = turns;
    copy.isRecurring = isRecurring;
    copy.level = level;
    copy.aTeamOrEnemy = aTeamOrEnemy;
    copy.abilityType = abilityType;
    copy.attribute = attribute;
    copy.aAlterPercent = aAlterPercent;
    copy.aAlterAmount = aAlterAmount;
    copy.everyTurnOrOnce = everyTurnOrOnce;
    copy.heroOrEnemyTurns = heroOrEnemyTurns;
    copy.recurAmount = recurAmount;
    copy.aSpriteRecurIcon = aSpriteRecurIcon;
    copy.aSprite = aSprite;
    copy.uniqueID = uniqueID;
}

int Ability::GetNextLevelExp() const {
    // Level 0 needs 30 points and level 2 needs 270.
    const double next = static_cast<double>(level) + 1.0;
    return ClampToInt(30.0 * next * next);
}

bool Ability::ReadyToLevel() const { return exp >= GetNextLevelExp(); }

void Ability::AddAbilityExp() {
    if (exp < GetNextLevelExp()) exp += 1;
}

// At level 2 the first ability asks for hero level 15, the others for 30.
int Ability::LevelNeededForLevelUp() const { return ClampToInt(5.0 * level + (abiIndex == 0 ? 5.0 : 20.0)); }

bool Ability::CanLevel(const Actor& actor) const { return actor.level >= LevelNeededForLevelUp() && ReadyToLevel(); }

int Ability::goldNeededForLevel(int lvl) { return ClampToInt(9.0 * lvl * lvl + 20.0); }

int Ability::clothNeededForLevel(int lvl) { return ClampToInt(3.0 * lvl + 3.0); }

int Ability::GetManaCost() const { return ClampToInt(static_cast<double>(manaCost) * (static_cast<double>(level) + 1.0)); }

// An empty amount list selects the percentages, so filling aAlterAmount changes the meaning of the
// number GetAmountOrPerc returns. Both pointers must be set.
std::vector<float>& Ability::UsedAmounts() const { return aAlterAmount->empty() ? *aAlterPercent : *aAlterAmount; }

float Ability::GetAmountOrPerc() const {
    const std::vector<float>& list = UsedAmounts();
    // A level beyond the authored table (a save from a changed table) has no amount rather than a stray read.
    if (level < 0 || static_cast<size_t>(level) >= list.size()) return 0.f;
    return list[static_cast<size_t>(level)];
}

bool Ability::GetIsPercOrAmount() const { return aAlterAmount->empty(); }

void Ability::SetAmountOrPercent(float amt) {
    std::vector<float>& list = UsedAmounts();
    if (level >= 0 && static_cast<size_t>(level) < list.size()) list[static_cast<size_t>(level)] = amt;
}

void Ability::ResetCoolDown() { CoolDown.x = CoolDown.y; }

const Picture& Ability::GetMainSprite() const {
    // Static, so the returned reference stays valid when the index has no frame.
    static const Picture none;
    if (aSpriteMain < 0 || static_cast<size_t>(aSpriteMain) >= aSprite.size()) return none;
    return aSprite[static_cast<size_t>(aSpriteMain)];
}

const std::string& Ability::GetAbilityName() const { return CurrentText(aNames); }

const std::string& Ability::GetAbiInfo() const { return CurrentText(infos); }
