/*
 * Plays a defence match by stepping the fake clock and the engine together. The constructor fixes
 * the random streams and the calendar before it builds the session; after that, time passes only
 * through Frame, which RunSeconds and RunUntil repeat. A match is opened before it is started.
 */
#include "support/DefenceRunner.h"

#include <cmath>

#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "core/Windows.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "platform/Calendar.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

DefenceRunner::DefenceRunner(uint32_t seed) {
    Random::Shared().InitState(seed);
    Random::Cosmetic().InitState(seed + 1);
    const DateTime start = DateTime::FromParts(2026, 1, 5, 12, 0, 0);
    Calendar::SetSource([this, start] { return start.AddSeconds(clock.Now()); }, 60);
    engine.AddSystem(physics);
    engine.StartScene();
    session = std::make_unique<CoreSession>(
        engine, LUMINO_DATA_DIR,
        CoreSession::Keys{"defence runner pass phrase", EncryptedPreferenceStore::KdfLimits::Light(), {}});
    // The splash holds still, so that the title never opens over the match.
    session->scene().windows.at(static_cast<size_t>(WindowIndex(Windows::SplashWindow)))->SetEnabled(false);
    Frame();
}

DefenceRunner::~DefenceRunner() {
    // The session goes while its engine is still whole. Physics is declared after the engine and
    // so is destroyed before it, which is why it must be taken out here. The calendar source reads
    // this object's clock and may not outlive it.
    session.reset();
    engine.RemoveSystem(physics);
    Calendar::UseSystem();
}

SaveLoad& DefenceRunner::sl() const { return *session->scene().saveLoad; }
DefenceMap& DefenceRunner::map() const { return *sl().dm; }

void DefenceRunner::Open(int kingdom, int level) {
    session->StartDefenceMatch(kingdom, level);
    Frame();
}

void DefenceRunner::Start() { map().OnStartMatchButton(); }

void DefenceRunner::Frame() {
    clock.Advance(frameSeconds);
    engine.Frame();
}

void DefenceRunner::RunSeconds(double seconds) {
    // Part frames round up: 0.51 s is 30.6 frames and runs 31. The small subtraction keeps a
    // rounding error in a whole count, such as 30.0000000001, from adding a frame.
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9));
    for (int i = 0; i < frames; ++i) Frame();
}

bool DefenceRunner::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    // The condition is first checked after one frame, even if it held already; a limit of zero
    // runs nothing and gives false.
    for (double t = 0.0; t < limitSeconds; t += frameSeconds) {
        Frame();
        if (done()) return true;
    }
    return false;
}

std::vector<DefenceEnemy*> DefenceRunner::Enemies() const {
    std::vector<DefenceEnemy*> enemies;
    for (const Ref<SceneObject>& entry : map().summonedEnemies)
        if (DefenceEnemy* enemy = entry ? entry->GetComponent<DefenceEnemy>() : nullptr; enemy && !enemy->IsGone())
            enemies.push_back(enemy);
    return enemies;
}
