#include "app/CoreSession.h"

#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "core/Windows.h"

CoreSession::CoreSession(Engine& engine, const std::filesystem::path& dataFolder)
    : CoreSession(engine, dataFolder, Keys{}) {}

CoreSession::CoreSession(Engine& engine, const std::filesystem::path& dataFolder, const Keys& keys)
    : plainStore(PreferenceStore::OpenIn(folder.path())),
      secureStore(std::make_unique<EncryptedPreferenceStore>(
          *plainStore, keys.passPhrase.empty() ? EncryptedPreferenceStore::PassPhrase(folder.path()) : keys.passPhrase,
          keys.limits)),
      records(RecordSet::Load(dataFolder)) {
    plainShared.emplace(*plainStore);
    secureShared.emplace(*secureStore);
    built = BuildGameScene(engine, records, ReadSceneValues(dataFolder / "scene.json"));
}

CoreSession::~CoreSession() {
    secureShared.reset();
    plainShared.reset();
}

bool CoreSession::Open(int windowsValue) {
    return built.manager->Open(WindowIndex(static_cast<Windows>(windowsValue)), true) != nullptr;
}

void CoreSession::Message(const std::vector<std::string>& pages) { built.saveLoad->LocalMessage(pages); }
