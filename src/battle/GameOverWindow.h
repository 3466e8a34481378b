#pragma once
#include "core/GenericWindow.h"
#include "core/Modes.h"
#include "platform/Ref.h"

class SaveLoad;
class SceneObject;
class Text;

// The screen shown after a party is defeated on a map: the run's gold is settled (half of it is kept, all of it
// with the right leader), the party goes home hurt, and the next button saves and moves on.
class GameOverWindow : public GenericWindow {
public:
    Ref<SaveLoad> sl;
    Ref<Text> currGoldAmt;   // the gold the run had gathered
    Ref<Text> halfGoldAmt;   // the gold the player keeps
    Ref<SceneObject> passiveActive;
    int goldToAccept = 0;

    // Settles the lost run.
    void Open() override;
    void Close() override;
    // Sends home every hero of a party with a quarter of its health.
    void ResetGameOnDeath(HeroMode currMode);
    // The next button: saves the game, then opens the next window.
    void OnNext();
};
