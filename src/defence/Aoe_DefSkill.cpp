/*
 * Applies one ability to whatever its area touches during a short life. InitDefSkill hands over
 * the ability, the caster and the map and starts the countdown; contacts then branch to heroes or
 * enemies by the ability's team flag. Amounts come from the map's battle abilities, and the
 * results go back to the map as damage texts and to the figures as refreshed bars and icons.
 */
#include "defence/Aoe_DefSkill.h"

#include <cmath>

#include "battle/BattleAbilities.h"
#include "battle/GenericBattleAction.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "map/Player.h"
#include "platform/SceneObject.h"

Aoe_DefSkill::Aoe_DefSkill() = default;
Aoe_DefSkill::Aoe_DefSkill(const Aoe_DefSkill& other) = default;
Aoe_DefSkill::~Aoe_DefSkill() = default;

void Aoe_DefSkill::InitDefSkill(std::shared_ptr<Ability> ability, std::shared_ptr<Actor> actor, DefenceMap* map) {
    currAbi = std::move(ability);
    shootingActor = std::move(actor);
    dm = map;
    StartRoutine(EndCo());
}

// For x = 20 against a defence of 10: 20 / 30 * 20 is 13.3, rounded up to 14. With no defence the
// full 20 comes through.
int Aoe_DefSkill::FixedAmountAgainst(int x, float def) {
    const float sum = def + static_cast<float>(x);
    if (sum == 0.f) return 0;
    return static_cast<int>(std::ceil(static_cast<float>(x) / sum * static_cast<float>(x)));
}

void Aoe_DefSkill::OnContactEnter(SceneObject& other) {
    // The insert stands last, so a contact that arrives before the skill is set up isn't marked as
    // touched and can still count later.
    if (!currAbi || !shootingActor || !dm || !dm->ba || !touched.insert(&other).second) return;
    if (currAbi->aTeamOrEnemy) {
        if (Player* hero = other.tag == "Player" ? other.GetComponent<Player>() : nullptr; hero && hero->currDefActor)
            TouchHero(*hero);
    } else if (DefenceEnemy* enemy = other.tag == "Enemy" ? other.GetComponent<DefenceEnemy>() : nullptr;
               enemy && !enemy->IsGone() && enemy->enemyActor) {
        TouchEnemy(*enemy);
    }
}

void Aoe_DefSkill::TouchHero(Player& hero) {
    DefenceMap& map = *dm;
    const float amount = map.ba->DetermineAlterAmount(*hero.currDefActor, shootingActor.get(), currAbi);
    map.SummonDmgText(*shootingActor, hero.object(), std::to_string(static_cast<int>(amount)), false, false);
    hero.UpdateDefHealth();
    RefreshCaster();
}

// Does nothing when the map has no hero with the caster's id.
void Aoe_DefSkill::RefreshCaster() {
    if (SceneObject* caster = dm->GetMapHeroById(shootingActor->id))
        if (Player* tower = caster->GetComponent<Player>()) {
            tower->UpdateDefHealth();
            tower->UpdateRecurringIcons();
        }
}

void Aoe_DefSkill::TouchEnemy(DefenceEnemy& enemy) {
    DefenceMap& map = *dm;
    Actor& caster = *shootingActor;
    Actor& foe = *enemy.enemyActor;
    // Who carries a recurring effect afterwards: the caster for a self-altering ability, otherwise
    // the enemy.
    Actor& effectTarget = currAbi->alterSelfOrEnemy ? caster : foe;
    float amount = 0.f;
    if (currAbi->abilityType != 0) {
        if (currAbi->alterSelfOrEnemy) {
            amount = map.ba->DetermineAlterAmount(caster, nullptr, currAbi);
            RefreshCaster();
        } else {
            amount = map.ba->DetermineAlterAmount(foe, &caster, currAbi);
        }
        // An ability of a non-zero type also performs the caster's main action on the enemy, and
        // the text shows that action's damage, critical hit or miss instead of the ability's
        // amount.
        GenericBattleAction& action = *caster.mainAction;
        action.Action(caster, foe, map.BattleWindowObject());
        map.SummonDmgText(caster, enemy.object(), std::to_string(action.dmg), action.isCritical, action.didMiss);
    } else {
        amount = map.ba->DetermineAlterAmount(foe, &caster, currAbi);
        map.SummonDmgText(caster, enemy.object(), std::to_string(static_cast<int>(amount)), false, false);
    }
    const int x = static_cast<int>(amount);
    const float def = caster.physOrMag ? foe.phyDefence.x : foe.magDefence.x;
    // Only an ability with a filled aAlterAmount is weighed against the defence here; otherwise
    // the amount passes on with just its fraction cut off.
    const int finalAmt = currAbi->aAlterAmount && !currAbi->aAlterAmount->empty() ? FixedAmountAgainst(x, def) : x;
    enemy.TakeDamage(finalAmt, false, currAbi->physOrMag ? 1 : 0);
    if (!currAbi->isRecurring) return;
    // A clone is changed, because the ability is shared by every target of this skill: writing the
    // amount and turns into currAbi would carry over to the next enemy touched.
    std::shared_ptr<Ability> recurring = currAbi->CloneAbility();
    recurring->recurAmount = static_cast<float>(finalAmt);
    recurring->turns = currAbi->turns + 1;
    effectTarget.AddRecurringAbility(std::move(recurring));
    enemy.UpdateRecurringIcons();
}

Routine Aoe_DefSkill::EndCo() {
    co_await Wait::Seconds(lifetime);
    Destroy(&object());
}
