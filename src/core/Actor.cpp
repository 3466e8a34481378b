/*
 * Turns level, class, stat points and skill tree into fighting numbers and keeps them in step as
 * experience arrives. SetHeroStats is the centre: it sums the tree, asks LevelingAlgo for health,
 * magic, damage and defence, copies the maxima (y) into the current values (x), then adds the star
 * bonuses. GainExp and ResetHeroForUnlock go through it, and GetLeveledMonsterClone runs it on a
 * fresh copy. SetSkillTreeData writes node points only; they reach the stats at the next
 * SetHeroStats.
 */
#include "core/Actor.h"

#include <algorithm>
#include <cmath>

#include "core/Ability.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/RecordMath.h"
#include "core/Weapon.h"

namespace {

// The skill-tree node whose stat code picks a passive bonus of agility, luck or accuracy.
constexpr size_t passiveNode = 9;

// The node-9 bonus applies when the node holds exactly one point on the given stat code.
bool PassiveNodeIs(const SkillTree& tree, float code) {
    if (tree.nodePoints.size() <= passiveNode) return false;
    const Vec3& node = tree.nodePoints[passiveNode];
    return node.z == code && node.x == 1.f;
}

}  // namespace

// Fields not listed here keep their defaults, so a new field reaches copies only when it is added.
// Because isHero stays false, later stat computations on the copy use no stat points, just level
// and class.
std::shared_ptr<Actor> Actor::Clone() {
    auto copy = std::make_shared<Actor>();
    copy->actorName = actorName;
    copy->id = id;
    copy->level = level;
    copy->exp = exp;
    copy->health = health;
    copy->maxHealth = maxHealth;
    copy->magic = magic;
    copy->maxMagic = maxMagic;
    copy->attackRange = attackRange;
    copy->magAttackRange = magAttackRange;
    copy->phyDefence = phyDefence;
    copy->magDefence = magDefence;
    copy->agility = agility;
    copy->accuracy = accuracy;
    copy->luck = luck;
    copy->physOrMag = physOrMag;
    copy->weapon = weapon;
    copy->gold = gold;
    copy->questKillIndex = questKillIndex;
    copy->sideQuestKillIndex = sideQuestKillIndex;
    copy->indexInArray = indexInArray;
    copy->abilities = abilities;
    copy->heroImage = heroImage;
    copy->heroFace = heroFace;
    copy->mainAction = mainAction;
    copy->item = item;
    copy->isBoss = isBoss;
    copy->isUnlocked = isUnlocked;
    copy->classType = classType;
    copy->baseStats = baseStats;
    copy->treeStats = treeStats;
    copy->def_level = def_level;
    copy->def_health = def_health;
    copy->def_skillPoints = def_skillPoints;
    // Empty unless this record is owned by a shared_ptr; being weak, it does not keep the template
    // alive.
    copy->originalActor = weak_from_this();
    return copy;
}

std::shared_ptr<Actor> Actor::GetLeveledMonsterClone(bool getLeveled, int _level) {
    const int L = _level == -1 ? level : _level;
    originalActor = weak_from_this();
    auto copy = Clone();
    if (!getLeveled) return copy;
    // The level goes in before SetHeroStats, which reads it; the gold below comes after, because
    // GetPower needs the new maxima. Health is merely capped at the new maximum, so a copy that
    // grew is not at full health yet.
    copy->level = L;
    copy->SetHeroStats(false);
    copy->originalActor = weak_from_this();
    const float fl = static_cast<float>(L);
    // At level 10 a boss pays 110 experience and any other monster 21.
    copy->exp = isBoss ? TruncToInt(std::floor(0.25f * fl * fl * 4.f + 10.f))
                       : TruncToInt(std::floor(0.2f * fl * fl + 1.f));
    // A power of 200 pays 40 gold for a boss and 10 otherwise.
    copy->gold = TruncToInt(static_cast<float>(copy->GetPower()) * (isBoss ? 0.2f : 0.05f));
    return copy;
}

std::array<float, 5> Actor::GetClassStatIncrease() const {
    switch (classType) {
        case ClassType::Melee: return {3.25f, 0.5f, 0.3f, 0.35f, 0.15f};
        case ClassType::Ranged: return {2.5f, 0.75f, 0.6f, 0.2f, 0.15f};
        case ClassType::Magical: return {2.25f, 1.5f, 0.5f, 0.15f, 0.35f};
        case ClassType::Mixed: return {3.0f, 0.75f, 0.7f, 0.25f, 0.25f};
        case ClassType::Healer: return {2.5f, 1.2f, 0.5f, 0.15f, 0.4f};
    }
    // Reached when classType holds a number outside the enum, as a cast from an int can produce;
    // the stats then grow from points alone.
    return {0.f, 0.f, 0.f, 0.f, 0.f};
}

float Actor::LevelingAlgo(int stat, float currAmt) const {
    const std::array<float, 5> f = GetClassStatIncrease();
    const float L = static_cast<float>(level);
    float v = 0.f;
    if (stat == 0) {
        // Health points are multiplied by the class factor, unlike those of codes 1 to 4. Melee at
        // level 10 with 4 points gets 3.25 x 14 = 45.5, rounded up to 46, while its magic is 0.5 x
        // 10 + 4 = 9.
        v = f[0] * L + f[0] * currAmt;
    } else if (stat >= 1 && stat <= 4) {
        v = f[static_cast<size_t>(stat)] * L + currAmt;
    } else if (stat >= 5 && stat <= 7) {
        return std::trunc(currAmt);
    } else if (stat == 8) {
        // Three quarters of the highest damage, rounded up below: 9 gives 6.75, so 7.
        v = currAmt + currAmt * -0.25f;
    } else {
        return 0.f;
    }
    return std::ceil(v);
}

int Actor::GetTotalStatPoints(int statType) const {
    auto entry = [statType](const std::vector<int>& list) {
        return statType >= 0 && statType < static_cast<int>(list.size()) ? list[static_cast<size_t>(statType)] : 0;
    };
    // Tree points on codes 5 to 7 are left out, since they count through the passive node, which
    // SetHeroStats reads by itself.
    if (statType >= 5 && statType <= 7) return entry(baseStats);
    return entry(baseStats) + entry(treeStats);
}

void Actor::ApplyAllTreeStats() {
    // Starting from zero lets this run at every stat computation without counting a node twice.
    std::fill(treeStats.begin(), treeStats.end(), 0);
    for (const Vec3& node : skillTree.nodePoints) {
        const int code = TruncToInt(node.z);
        // A code beyond the list (accuracy, 7, is read from the passive node only) counts nowhere.
        if (code >= 0 && code < static_cast<int>(treeStats.size()))
            treeStats[static_cast<size_t>(code)] += TruncToInt(node.x);
    }
}

float Actor::StatPoints(int code) const { return isHero ? static_cast<float>(GetTotalStatPoints(code)) : 0.f; }

Vec2 Actor::ComputeDamageRange(float points) const {
    const float highest = LevelingAlgo(2, points);
    return {LevelingAlgo(8, static_cast<float>(TruncToInt(highest))), highest};
}

float Actor::HighestDamage() const { return physOrMag ? attackRange.y : magAttackRange.y; }

void Actor::SetHeroStats(bool didLevelUp) {
    if (didLevelUp) {
        // Going from level 0 to 1 is the recruitment and gives no skill point.
        if (level != 0) points += 1;
        level += 1;
        exp = 0;
    }
    // Must come before the maxima, which read treeStats through StatPoints.
    if (isHero) ApplyAllTreeStats();
    maxHealth = TruncToInt(LevelingAlgo(0, StatPoints(0)));
    maxMagic = TruncToInt(LevelingAlgo(1, StatPoints(1)));
    if (isHero) {
        (physOrMag ? attackRange : magAttackRange) = ComputeDamageRange(StatPoints(2));
        const int grade = baseStats.size() > 5 ? baseStats[5] : 0;
        // Grade 0, also assumed when the list is too short, costs 0.1 agility and grade 2 adds
        // 0.1; with the passive node, grade 2 reaches 1.2.
        const float gradeBonus = grade == 0 ? -0.1f : (grade == 2 ? 0.1f : 0.f);
        agility.y = (PassiveNodeIs(skillTree, 5.f) ? 1.1f : 1.0f) + gradeBonus;
        luck = PassiveNodeIs(skillTree, 6.f) ? 2.f : 1.f;
        accuracy.y = PassiveNodeIs(skillTree, 7.f) ? 90.f : 80.f;
    } else {
        attackRange = ComputeDamageRange(0.f);
        magAttackRange = ComputeDamageRange(0.f);
    }
    phyDefence.y = LevelingAlgo(3, StatPoints(3));
    magDefence.y = LevelingAlgo(4, StatPoints(4));
    // This also clears the over-time effects, so computing stats in the middle of a fight ends
    // them.
    ResetVectorStatsAfterBattle(false);
    if (didLevelUp) {
        dead = false;
        health = maxHealth;
        magic = maxMagic;
    }
    SetStarStats();
    // The maxima may have dropped, for example after tree points were taken back; a lower health
    // is left as it is, not refilled.
    health = std::min(health, maxHealth);
    magic = std::min(magic, maxMagic);
    previousPhyAtt = attackRange;
    previousMagAtt = magAttackRange;
}

void Actor::ResetVectorStatsAfterBattle(bool isDefense) {
    if (isHero) {
        attackRange = ComputeDamageRange(StatPoints(2));
        magAttackRange = ComputeDamageRange(StatPoints(2));
    } else if (isDefense) {
        // Keeps the highest damage as it stands and derives the lowest from it, rounding down: 10
        // gives 7, where the level rule would give 8.
        attackRange.x = static_cast<float>(TruncToInt(attackRange.y * 0.75f));
        magAttackRange.x = static_cast<float>(TruncToInt(magAttackRange.y * 0.75f));
    } else {
        attackRange = ComputeDamageRange(0.f);
        magAttackRange = ComputeDamageRange(0.f);
    }
    phyDefence.x = phyDefence.y;
    magDefence.x = magDefence.y;
    agility.x = agility.y;
    accuracy.x = accuracy.y;
    recurAbilities.clear();
}

// Adds to the maxima in place, so it must follow a fresh computation; run twice in a row, the
// bonuses would pile up. Each star is worth 5 percent, rounded up: two stars turn 46 health into
// 51. Ranged heroes gain a flat 0.1 agility per star instead of a percentage.
void Actor::SetStarStats() {
    if (heroStars < 1) return;
    const float p = static_cast<float>(heroStars) * 0.05f;
    auto bonus = [p](float of) { return std::ceil(p * of); };
    maxHealth += TruncToInt(bonus(static_cast<float>(maxHealth)));
    maxMagic += TruncToInt(bonus(static_cast<float>(maxMagic)));
    switch (classType) {
        case ClassType::Melee: phyDefence.y += bonus(phyDefence.y); break;
        case ClassType::Ranged: agility.y += static_cast<float>(heroStars) * 0.1f; break;
        case ClassType::Magical: magAttackRange.y += bonus(magAttackRange.y); break;
        case ClassType::Mixed: attackRange.y += bonus(attackRange.y); break;
        case ClassType::Healer: magDefence.y += bonus(magDefence.y); break;
    }
}

int Actor::MaxExpCurrentLevel() const { return ClampToInt(2.0 * level * level + 10.0); }

// Leaves the level itself to the caller. At level 5 the need is 60, so with 50 held and a gain of
// 25 it stores 10, leaves 15 in gain and returns true. A gain that fits exactly also returns true.
bool Actor::TakeExpTowardsLevel(int& gain) {
    const int need = ClampToInt(std::max<int64_t>(int64_t{MaxExpCurrentLevel()} - exp, 0));
    if (gain < need) {
        exp += gain;
        gain = 0;
        return false;
    }
    exp += need;
    gain -= need;
    return true;
}

bool Actor::GainExp(int expAmount) {
    exp = ClampToInt(static_cast<double>(exp) + expAmount);
    bool gained = false;
    while (exp >= MaxExpCurrentLevel()) {
        // Saved first because the level-up sets exp to 0. From level 1 with no experience, 40
        // points pay 12 and then 18, ending at level 3 with 10. The loop ends because a level
        // needs at least 10.
        const int excess = exp - MaxExpCurrentLevel();
        SetHeroStats(true);
        exp = excess;
        gained = true;
    }
    return gained;
}

// Built from the maxima and the weapon, where no weapon counts as zero. Each term is cut to a
// whole number before the sum, so merging terms could shift the rating, and with it the gold of
// monster copies. Accuracy counts just for its part above 80: 90 adds 20.
int Actor::GetPower() const {
    const int weaponDamage = weapon ? weapon->damage : 0;
    const float weaponSpeed = weapon ? weapon->attSpeed : 0.f;
    const int weaponDefences = weapon ? weapon->phyDefence + weapon->magDefence : 0;
    return TruncToInt(1.5f * static_cast<float>(maxHealth)) + TruncToInt(1.5f * static_cast<float>(maxMagic)) +
           TruncToInt(3.f * (HighestDamage() + static_cast<float>(weaponDamage))) +
           TruncToInt(2.f * phyDefence.y) + TruncToInt(2.f * magDefence.y) + TruncToInt(5.f * agility.y) +
           TruncToInt(5.f * weaponSpeed) + TruncToInt(2.f * (accuracy.y - 80.f)) + TruncToInt(3.f * luck) +
           2 * weaponDefences;
}

std::vector<float> Actor::GetHeroStats() const {
    return {static_cast<float>(maxHealth), static_cast<float>(maxMagic), HighestDamage(), phyDefence.y,
            magDefence.y, agility.y, luck, accuracy.y, static_cast<float>(GetPower()), static_cast<float>(level),
            static_cast<float>(heroStars)};
}

std::pair<int, int> Actor::GetTokenAndGoldNeededCount() const {
    switch (heroStars) {
        case 0: return {id == 0 ? 5 : 15, 100};
        // The hero with id 0 gets the first star for 5 tokens instead of 15. From three stars on
        // no price is listed and both numbers are 0.
        case 1: return {60, 500};
        case 2: return {150, 1000};
        default: return {0, 0};
    }
}

// Leaves magic alone, while ResetHealthMagic leaves the tower health alone.
void Actor::ResetHealth() {
    dead = false;
    health = maxHealth;
    def_health = maxHealth;
}

void Actor::ResetHealthMagic() {
    dead = false;
    health = maxHealth;
    magic = maxMagic;
}

void Actor::ResetHeroForUnlock() {
    level = 1;
    points = 0;
    for (const auto& ability : abilities) {
        if (!ability) continue;
        ability->level = 0;
        ability->exp = 0;
    }
    if (weapon) {
        weapon->level = 1;
        // The weapon's stats follow its level, so the level is set first.
        weapon->SetLevelStats();
    }
    // Cleared before SetHeroStats, which would otherwise count the old points again.
    for (Vec3& node : skillTree.nodePoints) node.x = 0.f;
    SetHeroStats(false);
    heroStars = 0;
    exp = 0;
    // Needed because SetHeroStats without a level-up never raises health or magic.
    health = maxHealth;
    magic = maxMagic;
}

void Actor::SetSkillTreeData(const std::string& treeData) {
    const std::vector<int> list = Helpers::TryParseSplit(treeData);
    // A hero not recruited keeps its tree untouched, so the level has to be restored before this
    // text is read.
    if (level <= 0) return;
    // A short text (an old save, a cut backend value) sets the nodes it has and leaves the rest; a node never
    // holds more points than it takes, whatever the text says.
    const size_t count = std::min(list.size(), skillTree.nodePoints.size());
    for (size_t i = 0; i < count; ++i) {
        Vec3& node = skillTree.nodePoints[i];
        // With room for 3 points, a 5 becomes 3 and a -1 becomes 0. The inner max keeps the upper
        // bound from falling below the lower one, which clamp requires.
        node.x = std::clamp(static_cast<float>(list[i]), 0.f, std::max(node.y, 0.f));
    }
}

void Actor::SetAbilityData(const std::string& abiData) {
    // "2,0!40,10" gives the first ability level 2 with 40 experience and the second level 0 with
    // 10. Without the mark the whole text is read as levels and the experience stays unchanged.
    const size_t bang = abiData.find('!');
    const std::vector<int> levels = Helpers::TryParseSplit(abiData.substr(0, bang));
    const std::vector<int> exps = bang == std::string::npos ? std::vector<int>{} : Helpers::TryParseSplit(abiData.substr(bang + 1));
    // Entries the text lacks leave the ability as it is. A level reads the amount tables at it and the next one,
    // so it is held to the levels they have.
    for (size_t i = 0; i < abilities.size(); ++i) {
        // An empty slot is skipped but still uses up its position, so later entries stay with
        // their own abilities.
        if (!abilities[i]) continue;
        if (i < levels.size()) abilities[i]->level = std::clamp(levels[i], 0, Ability::maxLevel);
        if (i < exps.size()) abilities[i]->exp = exps[i];
    }
}

const std::string& Actor::GetActorName() const { return CurrentText(actorName); }

const std::string& Actor::GetHowText() const { return CurrentText(howTexts); }

const std::string& Actor::GetUnlockText() const { return CurrentText(unlockTexts); }
