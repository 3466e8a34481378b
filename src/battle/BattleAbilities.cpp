/*
 * Carries out the ability in use: the target methods pick the fighters, play the picture, let
 * DetermineAlterAmount change the stat, show the returned number and leave an over-time copy if
 * the ability recurs. They all work on currAbility, so it has to be set before one of them is
 * called. A separate table holds the lasting unique effects: UniqueAbilities switches an entry on,
 * ReduceTurnsUniquesActive counts it down, and IsUniqueActive answers for the attack rule. Most
 * methods do nothing without a battle window, but the stat change itself also works when bw is
 * null.
 */
#include "battle/BattleAbilities.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleWindow.h"
#include "battle/DamageText.h"
#include "battle/EnemyBW.h"
#include "battle/PlayerBW.h"
#include "core/Ability.h"
#include "core/PlayAnim.h"
#include "core/Actor.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"

namespace {
bool InDefence() { return SaveLoad::currGameMode == GameMode::Defence; }

// A random entry of a list of living fighters, or null for an empty list.
std::shared_ptr<Actor> DrawOne(const BattleWindow::ActorList& living) {
    if (living.empty()) return nullptr;
    return living[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(living.size())))];
}

int FallenCount(const BattleWindow::ActorList& side) {
    return static_cast<int>(std::count_if(side.begin(), side.end(), [](const auto& a) { return a && a->health <= 0; }));
}
}  // namespace

// --- The stat change ---

void BattleAbilities::ChangeHealth(Actor& target, float amount, bool inDefence) {
    // The reference picks the health pool once, so the limits below hold for both. With 90 of 100
    // health, +25 ends at 100 and -120 ends at 0.
    int& changed = inDefence ? target.def_health : target.health;
    // A negative maximum is raised to 0 because std::clamp needs its lower bound not to exceed the
    // upper one.
    const float top = static_cast<float>(std::max(target.maxHealth, 0));
    const float sum = static_cast<float>(changed) + amount;
    // NaN would pass through the clamp unchanged and has no integer value, so the health is left
    // as it was.
    if (std::isnan(sum)) return;
    changed = TruncToInt(std::clamp(sum, 0.f, top));
}

// Bases 0 and 1 come from the target and are answered before the caster is looked at, so they work
// without one. Bases 2 to 5 use the upper bound of a caster's stat, cut to a whole number. An
// unknown base gives 0 and so no change.
float BattleAbilities::PercentBase(const Actor& target, const Actor* caster, int basedOn) {
    switch (basedOn) {
        case 0: return static_cast<float>(InDefence() ? target.def_health : target.health);
        case 1: return static_cast<float>(target.maxHealth);
        default: break;
    }
    if (!caster) return 0.f;  // a routine without a caster: nothing to base the change on
    switch (basedOn) {
        case 2: return static_cast<float>(TruncToInt(caster->attackRange.y));
        case 3: return static_cast<float>(TruncToInt(caster->magAttackRange.y));
        case 4: return static_cast<float>(TruncToInt(caster->phyDefence.y));
        case 5: return static_cast<float>(TruncToInt(caster->magDefence.y));
        default: return 0.f;
    }
}

float BattleAbilities::DetermineAlterAmount(Actor& target2, Actor* caster, std::shared_ptr<Ability> abi) {
    // A given ability replaces the current one for good, so a later AddOverTime or PlayOn uses it
    // as well.
    if (abi) currAbility = std::move(abi);
    if (!currAbility) return 0.f;
    const Ability& a = *currAbility;
    const float v = a.GetAmountOrPerc();
    const bool percent = a.GetIsPercOrAmount();
    // The stat itself as the base of a percent change of the codes 2 and 4 to 7.
    const auto scaled = [&](float maximum) { return percent ? v * maximum / 100.f : v; };
    // Lists the cases below that read the caster. It only decides whether to log: the change still
    // runs, and each case handles a null caster itself.
    const bool needsCaster = (a.attribute == 0 && (percent ? a.attributePercBasedOn >= 2 && a.attributePercBasedOn <= 5
                                                           : v < 0.f)) ||
                             a.attribute == 9 || a.attribute == 12;
    if (needsCaster && !caster)
        Log("ability " + a.aNames[0] + " (code " + std::to_string(a.attribute) + ") has no caster: its caster reads nothing");
    float shown = 0.f;
    switch (a.attribute) {
        case 0: {
            float change = v;
            if (percent) {
                const float raw = v * PercentBase(target2, caster, a.attributePercBasedOn) / 100.f;
                // Rounds away from zero, so a small percentage of a positive base still counts: 5
                // percent of 30 is 1.5 and heals 2, and -5 percent harms by 2.
                change = v > 0.f ? std::ceil(raw) : std::floor(raw);
                shown = change;
            } else {
                // For a fixed harm with a caster the number shown is not the health change: health
                // moves by v, while the caster's defence amount is shown. AddOverTime depends on
                // knowing this difference.
                shown = v < 0.f && caster ? static_cast<float>(caster->GetDefenseAmount(caster->physOrMag)) : v;
            }
            ChangeHealth(target2, change, InDefence());
            break;
        }
        case 1: {
            const int divisor = TruncToInt(v);
            // A fixed amount between -1 and 1 truncates to a divisor of 0 and changes nothing
            // instead of dividing by zero. The long long arithmetic keeps maxMagic * 100 from
            // overflowing.
            const long long d = percent ? divisor
                                        : (divisor == 0 ? 0 : static_cast<long long>(target2.maxMagic) * 100 / divisor);
            target2.magic = static_cast<int>(
                std::clamp<long long>(static_cast<long long>(target2.magic) + d, 0, std::max(target2.maxMagic, 0)));
            // Unlike the other codes, this one shows the resulting magic, not the change.
            shown = static_cast<float>(target2.magic);
            break;
        }
        // Here and in codes 4 to 7 the percentage is taken from y while only x changes, so
        // repeated uses add equal steps and do not compound: with y 50, 20 percent adds 10 each
        // time.
        case 2: shown = scaled(target2.agility.y); target2.agility.x += shown; break;
        case 3: target2.luck += static_cast<float>(TruncToInt(v)); shown = v; break;
        case 4: shown = scaled(target2.attackRange.y); target2.attackRange.x += shown; break;
        case 5: shown = scaled(target2.phyDefence.y); target2.phyDefence.x += shown; break;
        case 6: shown = scaled(target2.magAttackRange.y); target2.magAttackRange.x += shown; break;
        case 7: shown = scaled(target2.magDefence.y); target2.magDefence.x += shown; break;
        case 8: StealGold(v); break;
        case 9:
            if (caster) {
                // The floor is taken per effect, before multiplying: v -10 with an upper attack
                // bound of 45 gives -4.5, floored to -5, and three recurring effects on the target
                // make it -15.
                shown = std::floor(v * caster->attackRange.y / 100.f) * static_cast<float>(target2.recurAbilities.size());
                ChangeHealth(target2, shown, false);
            }
            break;
        case 10: target2.accuracy.x += v; shown = v; break;
        case 11: TakeTurn(target2, v); break;
        case 12:
            shown = FallenDamage(target2, caster, v);
            // FallenDamage returns harm as a positive number, so it is shown as it is and
            // subtracted here.
            if (caster) ChangeHealth(target2, -shown, InDefence());
            break;
        default: break;  // an unknown code changes nothing
    }
    // The extra strike comes after the target's own change and does not alter the returned amount.
    if (a.uniqueID == 0 && !InDefence()) SecondTarget(target2, v);
    return shown;
}

void BattleAbilities::StealGold(float v) {
    // Gold is gained only while the battle's last recorded damage is at least 1.
    if (!bw || bw->lastDamage < 1) return;
    const int gold = TruncToInt(v);
    if (bw->sl) bw->sl->AddTempDungeonGold(gold);
    if (miscText) StartRoutine(miscText->SummonDamageText(std::to_string(gold), false, DamageText::physicalRed));
}

void BattleAbilities::TakeTurn(Actor& target, float v) {
    const int r = Random::Shared().Range(0, 100);
    // v is a percent chance: at 30, the rolls 0 to 29 succeed and 30 or more fail.
    if (!(v > static_cast<float>(r))) return;
    if (bw) {
        auto& queue = bw->battleQueue;
        // The entry is matched by object identity, not by slot, because a hero and a monster can
        // have the same battleIndex.
        const auto entry = std::find_if(queue.begin(), queue.end(), [&](const auto& a) { return a.get() == &target; });
        if (entry != queue.end()) {
            queue.erase(entry);
            if (bw->queueMenu) bw->queueMenu->UpdateActorQ(queue);
            // Losing the queued turn is the whole penalty. The gauge is emptied only for a fighter
            // that is not in the queue, or when there is no battle window.
            return;
        }
    }
    target.moveGauge.x = 0.f;
}

float BattleAbilities::FallenDamage(Actor& /*target*/, const Actor* caster, float v) {
    if (!caster) return 0.f;
    const int fallen = bw ? FallenCount(bw->heroList) + FallenCount(bw->enemyList) : 0;
    // The attack damage is asked for twice: the first value is scaled by the fallen of both sides,
    // the second is added whole. With v 20, values 50 and 40 and two fallen, the result is 20 * 50
    // * 2 / 100 + 40 = 60. With nobody fallen only the second value counts.
    const float g1 = static_cast<float>(caster->GetAttackDamage());
    const float g2 = static_cast<float>(caster->GetAttackDamage());
    return v * g1 * static_cast<float>(fallen) / 100.f + g2;
}

void BattleAbilities::SecondTarget(const Actor& target, float v) {
    if (!bw) return;
    BattleWindow::ActorList others;
    for (const auto& monster : bw->GetAllEnemyActors())
        if (monster->battleIndex != target.battleIndex) others.push_back(monster);
    const std::shared_ptr<Actor> second = DrawOne(others);
    if (!second) return;
    // The second monster takes v as plain health points, even when the ability is a percentage for
    // its main target.
    ChangeHealth(*second, v, false);
    PlayOn(*second, true);
    RefreshMonsterIcons(*second);
    if (second->health > 0) return;
    // A negative battleIndex turns into a huge size_t, so this one comparison rejects both ends of
    // the range. The same idiom guards the other slot lookups.
    if (const size_t k = static_cast<size_t>(second->battleIndex); k < bw->enemyScripts.size() && bw->enemyScripts[k])
        StartRoutine(bw->enemyScripts[k]->DeathAnimation(bw));
    if (bw->sl) bw->sl->BadgeAddToGoal(0, 1);
    bw->RemoveDeadFromQueue();
}

// --- Targets ---

void BattleAbilities::AddOverTime(Actor& target, float amount) {
    if (!currAbility || !currAbility->isRecurring) return;
    // The target gets its own copy, so storing the amount leaves the current ability unchanged for
    // the next target.
    std::shared_ptr<Ability> copy = currAbility->CloneAbility();
    // A fixed harm shows the caster's defence, but its over-time copy must go on harming by the amount itself.
    const float v = currAbility->GetAmountOrPerc();
    const bool fixedHarm = currAbility->attribute == 0 && !currAbility->GetIsPercOrAmount() && v < 0.f;
    // With a fixed harm of -20 and a shown defence of 35, the copy stores -20.
    copy->recurAmount = fixedHarm ? v : amount;
    target.AddRecurringAbility(std::move(copy));
}

void BattleAbilities::AlterAttributeOneHero(bool isPlayerTurn) {
    if (!bw) return;
    const std::shared_ptr<Actor> target = isPlayerTurn ? bw->GetCurrentSelectedHeroActor() : DrawOne(bw->GetAllEnemyActors());
    if (!target || !currAbility) return;
    PlayOn(*target, !isPlayerTurn);
    // Without a caster, percent changes based on a caster's stat come to 0, and codes 9 and 12
    // change nothing.
    const float amount = DetermineAlterAmount(*target, nullptr);
    SummonDamageText(isPlayerTurn, *target, amount);
    AddOverTime(*target, amount);
    if (currAbility->aNames[0] != "Raise Dead") return;
    // The fallen hero's weapon stands for it again.
    if (const size_t k = static_cast<size_t>(target->battleIndex); k < bw->weaponImages.size() && bw->weaponImages[k]) {
        bw->weaponImages[k]->color = Color{1.f, 1.f, 1.f, 1.f};
        bw->weaponImages[k]->object().SetShown(true);
    }
}

void BattleAbilities::AlterAttributeAllHero(bool isPlayerTurn) {
    if (!bw) return;
    // The pictures start before any health changes, while the list of fighters is still the one
    // the ability was used on.
    SetMultipleImages(isPlayerTurn);
    for (const auto& target : isPlayerTurn ? bw->GetAllHeroActors() : bw->GetAllEnemyActors()) {
        const float amount = DetermineAlterAmount(*target, target.get());
        SummonDamageText(isPlayerTurn, *target, amount);
        AddOverTime(*target, amount);
    }
}

void BattleAbilities::AlterAttributeOneEnemy(bool isPlayerTurn) {
    if (!bw) return;
    const std::shared_ptr<Actor> target = isPlayerTurn ? bw->currMonster : DrawOne(bw->GetAllHeroActors());
    if (!target) return;
    PlayOn(*target, isPlayerTurn);
    // This is the selected hero, whereas AlterAttributeAllEnemy and AttackAlterEnemy use the
    // acting one, currPlayer.
    const std::shared_ptr<Actor> caster = bw->GetCurrentSelectedHeroActor();
    const float amount = DetermineAlterAmount(*target, caster.get());
    SummonDamageText(!isPlayerTurn, *target, amount);
    AddOverTime(*target, amount);
    if (bw->currMonster) RefreshMonsterIcons(*bw->currMonster);
}

void BattleAbilities::AlterAttributeAllEnemy(bool isPlayerTurn) {
    if (!bw) return;
    SetMultipleImages(!isPlayerTurn);
    // On a monster's turn there is no caster, so the parts of the stat change that read one yield
    // nothing.
    Actor* caster = isPlayerTurn ? bw->currPlayer.get() : nullptr;
    for (const auto& target : isPlayerTurn ? bw->GetAllEnemyActors() : bw->GetAllHeroActors()) {
        const float amount = DetermineAlterAmount(*target, caster);
        SummonDamageText(!isPlayerTurn, *target, amount);
        AddOverTime(*target, amount);
        // Called for heroes too on a monster's turn; RefreshMonsterIcons ignores them.
        RefreshMonsterIcons(*target);
    }
}

// The target is currPlayer whatever the flag says; isPlayerTurn only picks the side on which the
// picture and the number appear.
void BattleAbilities::AttackAlterSelf(bool isPlayerTurn) {
    if (!bw || !bw->currPlayer) return;
    Actor& target = *bw->currPlayer;
    PlayOn(target, !isPlayerTurn);
    const float amount = DetermineAlterAmount(target, nullptr);
    SummonDamageText(isPlayerTurn, target, amount);
    AddOverTime(target, amount);
}

void BattleAbilities::AttackAlterEnemy(bool isPlayerTurn) {
    if (!bw || !bw->currMonster) return;
    Actor& target = *bw->currMonster;
    PlayOn(target, isPlayerTurn);
    const float amount = DetermineAlterAmount(target, bw->currPlayer.get());
    SummonDamageText(!isPlayerTurn, target, amount);
    AddOverTime(target, amount);
    RefreshMonsterIcons(target);
}

void BattleAbilities::RefreshMonsterIcons(const Actor& monster) {
    // Heroes and monsters both count their slots from 0, so without the isHero check a hero in
    // slot 1 would refresh the monster in slot 1.
    if (!bw || monster.isHero) return;
    const size_t k = static_cast<size_t>(monster.battleIndex);
    if (k < bw->enemyScripts.size() && bw->enemyScripts[k]) bw->enemyScripts[k]->UpdateRecurringIcons();
}

// --- Unique effects ---

void BattleAbilities::UniqueAbilities(const Ability& ability, bool _isDefMap) {
    const int id = ability.uniqueID;
    if (ability.isRecurring && id >= 0 && id < static_cast<int>(uniquesActive.size())) {
        // Using the effect again overwrites the entry, so turns restart and do not add up. Three
        // turns counted by the heroes are stored as (3, 1, 0) and end on the third countdown for
        // side 0.
        uniquesActive[static_cast<size_t>(id)] =
            Vec3{static_cast<float>(ability.turns), 1.f, ability.heroOrEnemyTurns ? 0.f : 1.f};
        ShowIndicator(static_cast<size_t>(id), true);
    }
    if (!_isDefMap) SetMultipleImages(ability.aTeamOrEnemy);
}

bool BattleAbilities::IsUniqueActive(int id) const {
    return id >= 0 && id < static_cast<int>(uniquesActive.size()) && uniquesActive[static_cast<size_t>(id)].y == 1.f;
}

void BattleAbilities::ShowIndicator(size_t id, bool shown) {
    if (InDefence()) return;
    if (bw && id < bw->uniquesActiveObjs.size() && bw->uniquesActiveObjs[id]) bw->uniquesActiveObjs[id]->SetShown(shown);
}

void BattleAbilities::ReduceTurnsUniquesActive(int heroOrEnemy) {
    for (size_t id = 0; id < uniquesActive.size(); ++id) {
        Vec3& entry = uniquesActive[id];
        if (entry.z != static_cast<float>(heroOrEnemy) || entry.y != 1.f) continue;
        entry.x -= 1.f;
        // The exact comparison works because whole turns are exact in a float. An effect entered
        // with 0 turns goes to -1 and stays on until it is reset or used again.
        if (entry.x == 0.f) {
            entry.y = 0.f;
            ShowIndicator(id, false);
        }
    }
}

void BattleAbilities::ResetUniqueAbilities() {
    // z can keep its old side: an entry with y 0 is skipped by the countdown, and UniqueAbilities
    // rewrites all three values.
    for (Vec3& entry : uniquesActive) entry.x = entry.y = 0.f;
}

bool BattleAbilities::MonsterUniques() {
    if (!currAbility || currAbility->uniqueID != 0 || !bw) return false;
    if (bw->GetAllEnemyActors().size() != 1) return false;
    // With no acting monster, -1 matches no slot, so none is skipped.
    const int acting = bw->currMonster ? bw->currMonster->battleIndex : -1;
    for (size_t k = 0; k < bw->enemyList.size() && k < bw->enemyScripts.size(); ++k) {
        if (static_cast<int>(k) == acting || !bw->enemyScripts[k]) continue;
        StartRoutine(bw->enemyScripts[k]->SpawnAbilityAnimation());
    }
    return true;
}

// --- Pictures and texts ---

void BattleAbilities::SetMultipleImages(bool isHeroOrEnemy) {
    if (!bw) return;
    for (const auto& actor : isHeroOrEnemy ? bw->GetAllHeroActors() : bw->GetAllEnemyActors()) PlayOn(*actor, !isHeroOrEnemy);
}

void BattleAbilities::SummonDamageText(bool isPlayer, const Actor& _actor, float dmg) {
    if (!bw) return;
    const auto& texts = isPlayer ? bw->heroDmgTexts : bw->enemyDmgTexts;
    const size_t k = static_cast<size_t>(_actor.battleIndex);
    if (k < texts.size() && texts[k]) StartRoutine(texts[k]->SummonDamageText(DamageText::NumberText(dmg), false, DamageText::magicCyan));
}

std::shared_ptr<Actor> BattleAbilities::GetSLHeroList(int id) const {
    if (!bw || !bw->sl || id < 0 || id >= static_cast<int>(bw->sl->heroActors.size())) return nullptr;
    return bw->sl->heroActors[static_cast<size_t>(id)];
}

void BattleAbilities::PlayOn(const Actor& actor, bool monsterSide) {
    // Hero 1 plays on slot 1 and monster 1 on slot 4.
    if (currAbility) PlaySkillImage(actor.battleIndex + (monsterSide ? monsterSlotOffset : 0), *currAbility);
}

void BattleAbilities::PlaySkillImage(int slot, const Ability& ability) {
    if (slot < 0 || slot >= static_cast<int>(skillImages.size()) || !skillImages[static_cast<size_t>(slot)]) return;
    // Every frame of every picture the ability names, in order.
    std::vector<Sprite> frames;
    for (const Picture& picture : ability.aSprite) {
        if (picture.empty()) continue;
        // A name with '#' stands for a single sprite; any other name loads a whole set and adds
        // all its frames.
        if (picture.find('#') != std::string::npos) {
            frames.push_back(SpriteOf(picture));
            continue;
        }
        const SpriteSet& set = SpriteSets::Load(picture);
        frames.insert(frames.end(), set.frames.begin(), set.frames.end());
    }
    // This check has to come before the blank last frame is added, or the list would never be
    // empty. Returning here leaves the slot's earlier animation as it was.
    if (frames.empty()) return;
    // The animation hides its object in the step after the last frame, so every frame is seen once.
    frames.emplace_back();
    PlayAnim& anim = *skillImages[static_cast<size_t>(slot)];
    anim.anims = std::move(frames);
    anim.Initialize();
}
