#pragma once
#include <string>

class Actor;
class SceneObject;

// A fighter's basic battle action. The base does nothing; a record may be shared by several fighters, so every
// call overwrites the results and the caller reads them right after it.
class GenericBattleAction {
public:
    std::string name;
    int dmg = 0;              // damage of the last call (0 after a miss)
    bool didMiss = false;
    bool isCritical = false;  // the last critical roll succeeded (also set on a miss)
    float attPerc = 1.f;      // factor on the damage against a monster, for one call
    bool guardedAttack = false;
    int knightBID = -1;       // battle slot of the hero who took a guarded hit
    std::string message = "Undefined Battle Action Message";

    virtual ~GenericBattleAction() = default;

    // The record's text form.
    virtual std::string ToString() const { return message; }
    // Applies the action of target1 on target2 in the battle whose ability component lies below window.
    virtual void Action(Actor& target1, Actor& target2, SceneObject& window);
    // Unused by the game.
    virtual bool NewAction(Actor& target1, Actor& target2);

    int DmgAmount() const { return dmg; }
    bool DidMiss() const { return didMiss; }
    bool IsCritical() const { return isCritical; }
    bool IsGuardedAttack() const { return guardedAttack; }
    int GetKnightBID() const { return knightBID; }
    void SetAttackPercent(float _perc) { attPerc = _perc; }
};
