#include "app/CoreSession.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "core/Windows.h"

CoreSession::ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumino-scene-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder under " + pattern);
    where = pattern;
}

CoreSession::ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(where, ignored);
}

CoreSession::CoreSession(Engine& engine, const std::filesystem::path& dataFolder)
    : plainStore(PreferenceStore::OpenIn(folder.path())),
      secureStore(std::make_unique<EncryptedPreferenceStore>(*plainStore,
                                                             EncryptedPreferenceStore::PassPhrase(folder.path()))),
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
