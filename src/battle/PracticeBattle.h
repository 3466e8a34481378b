#pragma once
#include <functional>

class BattleWindow;
class SaveLoad;

// A battle to try the battle screen with: the knight, the archeress and the jester (at level 3 at least) against a
// house rat, a wild boar and a grass snake, on grass under clouds and trees, without ambush.
class PracticeBattle {
public:
    using Done = std::function<void(bool playerWin, bool ran)>;

    // Opens the battle window over the shown screens and starts the battle; at its end the window closes and
    // `done` hears the outcome.
    static void Start(BattleWindow& bw, SaveLoad& sl, Done done);

    static constexpr int partyLevel = 3;
};
