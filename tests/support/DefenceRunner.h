#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/CoreSession.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"

class DefenceEnemy;
class DefenceMap;
class SaveLoad;

// A defence match run headless, for tests and benchmarks: the real scene with the real data on a fake clock, a
// fixed calendar and fixed seeds, frames of a fixed length with the physics contacts in their own fixed steps,
// nothing drawn and no sound. The same run every time.
class DefenceRunner {
public:
    static constexpr double frameSeconds = 1.0 / 60.0;

    explicit DefenceRunner(uint32_t seed = 12345);
    ~DefenceRunner();
    DefenceRunner(const DefenceRunner&) = delete;
    DefenceRunner& operator=(const DefenceRunner&) = delete;

    SaveLoad& sl() const;
    DefenceMap& map() const;

    // Picks the level and the first heroes the kingdom allows on the world map and opens the match, whose start
    // button then waits.
    void Open(int kingdom, int level);
    // Presses the match's start button.
    void Start();
    // One frame of play.
    void Frame();
    void RunSeconds(double seconds);
    // Plays until `done` holds (checked after every frame) or `limitSeconds` have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds);
    // The enemies on the map, gone ones left out.
    std::vector<DefenceEnemy*> Enemies() const;

    FakeClock clock;
    Engine engine{clock};
    Physics2D physics;  // the range areas' contacts: the one engine system a match needs
    std::unique_ptr<CoreSession> session;
};
