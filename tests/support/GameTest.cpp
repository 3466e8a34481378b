#include "support/GameTest.h"

#include "platform/DataFolder.h"

namespace {
const std::filesystem::path dataFolder = LUMINO_DATA_DIR;
}

GameTest::GameTest()
    : plainStore(PreferenceStore::OpenIn(DataFolder::Path())),
      secureStore(std::make_unique<EncryptedPreferenceStore>(*plainStore, "game test pass phrase",
                                                             EncryptedPreferenceStore::KdfLimits::Light())),
      records(RecordSet::Load(dataFolder)) {
    plainShared.emplace(*plainStore);
    secureShared.emplace(*secureStore);
    scene = BuildGameScene(engine, records, ReadSceneValues(dataFolder / "scene.json"));
    RunFrames(1);
}

GameTest::~GameTest() {
    secureShared.reset();
    plainShared.reset();
}
