#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class SaveLoad;

// The tavern: hiring, healing, promoting and recalling heroes.
class TavernMenu : public Component {
public:
    Ref<SaveLoad> sl;
    // The tavern's mark of a daily quest whose reward waits.
    Ref<SceneObject> dailiesReadyDot;

    // Opens the tavern's front page.
    void OnTavernOpen();
    // A new day's rest: with the tavern at level 1 or 2 every hero heals 10 % of its maximum health, from
    // level 3 on 25 %.
    void DailyTavernUpdate();
    // The share of a kept run's gold that recalling its last hero credits: 0.8 with the main building at
    // level 3, 0.65 at level 2, else 0.5.
    float RecallPercOff() const;
};
