#include "support/GameTest.h"

GameTest::GameTest()
    : session(engine, LUMINO_DATA_DIR, {"game test pass phrase", EncryptedPreferenceStore::KdfLimits::Light(), {}}) {
    RunFrames(1);
}
