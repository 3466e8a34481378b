/*
 * Builds the game's scene on the stores of one folder and then drives it much as a player's clicks
 * would. The constructor opens the plain store, starts on the encrypted one, loads the records and
 * builds the scene. The encrypted store opens before the scene is built or in a later frame; both
 * ways run OpenStore and then, once the scene exists, HandOverStore. The defence methods share
 * OpenDefenceMenu and set heroes, kingdoms and quest state around it.
 */
#include "app/CoreSession.h"

#include <algorithm>

#include "castle/CastleWindow.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/SaveLoadKeys.h"
#include "core/StartWindow.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "defence/DefenceRecords.h"
#include "core/WindowManager.h"
#include "core/Windows.h"
#include "map/MapScene.h"
#include "online/PowerMenu.h"
#include "online/Web.h"
#include "platform/EncryptedSessionKeeper.h"
#include "platform/MainThread.h"
#include "text/Language.h"

CoreSession::CoreSession(Engine& engine, const std::filesystem::path& dataFolder)
    : CoreSession(engine, dataFolder, Keys{}) {}

namespace {
// Fills temporary only when no folder is given. The header declares temporary before folder, so
// the optional already exists when folder's initialiser calls this.
std::filesystem::path SaveFolder(std::optional<TempFolder>& temporary, const std::filesystem::path& given) {
    if (!given.empty()) return given;
    return temporary.emplace().path();
}
}  // namespace

// The header's member order matters here: folder comes before the stores in it, and opening before
// records, so that keys can be derived during the load. An empty pass phrase lets the store's
// folder settle phrase and limits; a given one goes with the caller's limits.
CoreSession::CoreSession(Engine& engine, const std::filesystem::path& dataFolder, const Keys& keys)
    : folder(SaveFolder(temporary, keys.saveFolder)),
      plainStore(PreferenceStore::OpenIn(folder)),
      opening(std::in_place, *plainStore,
              keys.passPhrase.empty() ? EncryptedPreferenceStore::PassPhrase(folder, *plainStore) : keys.passPhrase,
              keys.passPhrase.empty() ? EncryptedPreferenceStore::KdfLimits::For(folder, keys.limits) : keys.limits),
      records(RecordSet::Load(dataFolder)),
      levels(StoryLevels::Load(dataFolder, records)) {
    records.defence = std::make_shared<DefenceRecords>(DefenceRecords::Load(dataFolder, records));
    Language::currLang = 0;  // as at the program's start, also for a test that follows another
    Language::catalogue = DialogueCatalogue::Load(dataFolder / DialogueCatalogue::fileName);
    plainShared.emplace(*plainStore);
    // A random key's store opens at once, so that a save that does not open stops before the scene is built.
    if (opening->Ready()) OpenStore();
    built = BuildGameScene(engine, records, levels, ReadSceneValues(dataFolder / "scene.json"));
    SaveKeys::CheckFamilyLimits(*built.saveLoad);
    CheckDungeonContent(*built.saveLoad->cw->rmt, *built.saveLoad);
    // The hand-over needs the built scene, so a store opened early waits until here.
    if (secureStore) HandOverStore();
    else OpenStoreInALaterFrame();
}

// Can run once only, as it empties opening. The share and the session keeper both need secureStore
// set first.
void CoreSession::OpenStore() {
    secureStore = opening->Open();
    opening.reset();
    secureShared.emplace(*secureStore);
    backend = std::make_unique<BackendClient>(BackendSettings::FromDataFolder(folder),
                                              std::make_unique<EncryptedSessionKeeper>(*secureStore));
}

void CoreSession::OpenStoreInALaterFrame() {
    // The weak pointer does not keep the session alive and is tested before any member is touched.
    // While the keys are not ready, the check posts itself again.
    MainThread::Post([this, session = std::weak_ptr(alive)] {
        if (session.expired()) return;
        if (!opening->Ready()) return OpenStoreInALaterFrame();
        OpenStore();
        HandOverStore();
    });
}

// The client is set before StoreOpened, so that the title can use it.
void CoreSession::HandOverStore() {
    built.helpers->web->client = backend.get();
    if (CastleWindow* castle = built.saveLoad->cw.get(); castle && castle->powerBoard) castle->powerBoard->client = backend.get();
    if (auto* title = dynamic_cast<StartWindow*>(built.windows.at(WindowIndex(Windows::StartWindow))))
        title->StoreOpened();
}

CoreSession::~CoreSession() {
    // Ends both shares before the scene and the backend client are destroyed; the members' own
    // order would end them after.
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

void CoreSession::OpenDefenceMenu(int openKingdoms) {
    SaveLoad& sl = *built.saveLoad;
    Open(static_cast<int>(Windows::CastleWindow));
    sl.defenceEnergy = DefenceMenu::maxEnergy;
    std::vector<CustomDefMap>& kingdoms = sl.dm->defenceMaps;
    // With 2, kingdoms 0 and 1 open; a number above the list's size opens them all, and 0 leaves
    // kingdoms and tutorial quest unchanged.
    for (int k = 0; k < openKingdoms && k < static_cast<int>(kingdoms.size()); ++k) {
        CustomDefMap& kingdom = kingdoms[static_cast<size_t>(k)];
        kingdom.isUnlocked = true;
        for (Def_Levels& level : kingdom.defLevels) level.stars = 3;
    }
    if (openKingdoms > 0) sl.SetMiscQuest(DefenceMenu::tutorialQuest, 4);
    SaveLoad::currGameMode = GameMode::Defence;
    sl.cw->defenceMenu->OpenDefenceMenu();
}

void CoreSession::StartDefenceMatch(int kingdom, int level) {
    SaveLoad& sl = *built.saveLoad;
    OpenDefenceMenu(0);
    sl.SetMiscQuest(DefenceMenu::tutorialQuest, 4);  // past the first visit's lesson
    DefenceMenu& menu = *sl.cw->defenceMenu;
    CustomDefMap& map = sl.dm->defenceMaps.at(static_cast<size_t>(kingdom));
    map.isUnlocked = true;
    map.isPresentTaken = 1;
    const int team = std::min(map.heroesAllowed, static_cast<int>(sl.heroActors.size()));
    for (int id = 0; id < team; ++id) {
        Actor& hero = *sl.heroActors[static_cast<size_t>(id)];
        if (hero.level == 0) hero.ResetHeroForUnlock();
        hero.currMode = HeroMode::Castle;
    }
    // Follows the player's path: kingdom, level, team picker, one pick per hero, start.
    menu.LevelButtonClicked(kingdom);
    menu.currLevel = level;
    menu.LoadNextLevel(level);
    menu.ToHeroesButton();
    for (int id = 0; id < team; ++id) menu.HeroButtons(id);
    menu.StartDefence();
}

void CoreSession::OpenDefenceLesson() {
    SaveLoad& sl = *built.saveLoad;
    for (size_t id : {size_t{0}, size_t{2}}) {
        Actor& hero = *sl.heroActors.at(id);
        hero.ResetHeroForUnlock();
        hero.SetHeroStats(false);
        // Copied after SetHeroStats, so that it is the maximum that call leaves.
        hero.health = hero.maxHealth;
        hero.currMode = HeroMode::Castle;
    }
    Actor& archer = *sl.heroActors.at(1);
    archer.level = 0;
    for (Vec3& node : archer.skillTree.nodePoints) node.x = 0.f;
    // Set before the menu opens; OpenDefenceMenu(0) does not change it.
    sl.SetMiscQuest(DefenceMenu::tutorialQuest, 0);
    OpenDefenceMenu(0);
    sl.cw->defenceMenu->LevelButtonClicked(0);
}
