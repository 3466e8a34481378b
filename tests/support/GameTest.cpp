#include "support/GameTest.h"

GameTest::GameTest()
    : session(engine, LUMINO_DATA_DIR, {"game test pass phrase", EncryptedPreferenceStore::KdfLimits::Light(), {}}) {
    // The splash holds still, so that the title (which closes every window) never opens under a test's screens.
    window(Windows::SplashWindow).SetEnabled(false);
    RunFrames(1);
}
