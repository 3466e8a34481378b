#include "app/CoreSession.h"

#include "castle/CastleWindow.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "core/Windows.h"
#include "map/MapScene.h"
#include "text/Language.h"

CoreSession::CoreSession(Engine& engine, const std::filesystem::path& dataFolder)
    : CoreSession(engine, dataFolder, Keys{}) {}

CoreSession::CoreSession(Engine& engine, const std::filesystem::path& dataFolder, const Keys& keys)
    : plainStore(PreferenceStore::OpenIn(folder.path())),
      secureStore(std::make_unique<EncryptedPreferenceStore>(
          *plainStore,
          keys.passPhrase.empty() ? EncryptedPreferenceStore::PassPhrase(folder.path(), *plainStore) : keys.passPhrase,
          keys.limits)),
      records(RecordSet::Load(dataFolder)),
      levels(StoryLevels::Load(dataFolder, records)) {
    plainShared.emplace(*plainStore);
    secureShared.emplace(*secureStore);
    Language::currLang = 0;  // as at the program's start, also for a test that follows another
    Language::catalogue = DialogueCatalogue::Load(dataFolder / DialogueCatalogue::fileName);
    built = BuildGameScene(engine, records, levels, ReadSceneValues(dataFolder / "scene.json"));
    CheckDungeonContent(*built.saveLoad->cw->rmt, *built.saveLoad);
}

CoreSession::~CoreSession() {
    secureShared.reset();
    plainShared.reset();
}

bool CoreSession::Open(int windowsValue) {
    return built.manager->Open(WindowIndex(static_cast<Windows>(windowsValue)), true) != nullptr;
}

void CoreSession::Message(const std::vector<std::string>& pages) { built.saveLoad->LocalMessage(pages); }

void CoreSession::ChooseLanguage(int lang) { built.saveLoad->language->ChangeLanguage(lang); }

bool CoreSession::Tutorial(int step) {
    const std::vector<Dialogue> lines = Language::SpokenLines(CatalogueBook::Tutorial, step);
    if (lines.empty()) return false;
    built.saveLoad->StoryMessage(lines);
    return true;
}
