#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Actor;
class BattleWindow;
class Image;

// A hero slot of the battle: the hero shown, its effect icons and its fade-out when it falls.
class PlayerBW : public Component {
public:
    Ref<Image> avatar;
    Ref<Image> weapon;  // the weapon picture beside the hero fades with it
    std::vector<Ref<Image>> recurEffects;
    std::shared_ptr<Actor> currActor;

    // Binds the slot to a hero of the battle; no icons yet.
    void SetUpPlayerBW(std::shared_ptr<Actor> actor);
    // One icon per over-time effect of the hero, the rest hidden.
    void UpdateRecurringIcons();
    void TurnOffAllRecurEffects();
    // The hero's voice, then its picture fades out; the slot stays for a revive.
    Routine DeathAnimation(Ref<BattleWindow> bw);
    // Stops the slot's own routines (a revive).
    void StopAllCo() { StopAllRoutines(); }
};
