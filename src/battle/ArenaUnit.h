#pragma once
#include <memory>

#include "core/Actor.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Color.h"
#include "platform/Vec.h"

class CampBattleWindow;
class Image;

// What a hero and a monster of the arena share: a clone of its fighter, a health bar, and an attack loop that
// hops towards the other side every `agility` seconds and strikes a random living opponent.
class ArenaUnit : public Component {
public:
    Ref<CampBattleWindow> cbw;
    std::shared_ptr<Actor> currActor;  // a clone: the record's own health is never touched
    Ref<SceneObject> healthBar;
    Vec3 startPos{};
    int currentTarget = 0;

    // Takes a clone of the fighter at full health and records where the unit stands.
    void StartBattleUpdateInfo(const std::shared_ptr<Actor>& actor);
    // Picks a first target and starts the attack loop.
    void StartBattle();
    // Aims at a random living opponent; with none left the battle ends.
    void FindTarget();
    // Waits `agility` seconds, attacks, and again, while the unit is shown.
    Routine NormalAttack();
    // The hop towards the opponents, the blow, and the slide home.
    Routine MoveToAttack();
    // One blow: the lower or the upper bound of the attack range.
    void AttackTarget();
    // Loses health; true when the unit falls (and stops).
    bool TakeDamage(int damage);
    bool IsDead() const { return currActor && currActor->dead; }
    // Stops the attack loop and puts the unit back where it stood.
    void StopAttackingGameOver();
    // The bar's length and colour by the share of health left.
    void UpdateHealth();

    // Green above 0.6, red at 0.2 or below, yellow from 0.4, orange between.
    static Color HealthColor(float fraction);

protected:
    // What differs between the sides.
    virtual bool IsHero() const = 0;
    // The object that hops and slides home.
    virtual SceneObject& Mover() = 0;
    virtual void ShowFighter(const Actor& actor) = 0;

private:
    ArenaUnit* Opponent(int index) const;
};
