#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "core/RecordLoader.h"
#include "map/CustomMapLoader.h"
#include "platform/BackendClient.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"

class Engine;

// The game's scene built with the authored records and scene values, on the stores of a save folder: by default
// a fresh folder of its own that is removed again at the end, so that looking at the screens, or testing them,
// never reads or writes the player's save. The program's core scene and the game tests are both built here.
class CoreSession {
public:
    // How the encrypted store is keyed.
    struct Keys {
        // Empty: the random key kept in the session's folder, as on a first start.
        std::string passPhrase;
        EncryptedPreferenceStore::KdfLimits limits = EncryptedPreferenceStore::KdfLimits::Interactive();
        // Where the stores live; empty: a fresh folder removed at the end.
        std::filesystem::path saveFolder;
    };

    // Opens the stores, reads the records and the scene values of the data folder and builds the scene.
    CoreSession(Engine& engine, const std::filesystem::path& dataFolder);
    CoreSession(Engine& engine, const std::filesystem::path& dataFolder, const Keys& keys);
    ~CoreSession();
    CoreSession(const CoreSession&) = delete;
    CoreSession& operator=(const CoreSession&) = delete;

    const CoreScene& scene() const { return built; }
    // The folder the stores live in.
    const std::filesystem::path& storeFolder() const { return folder; }
    // Whether the encrypted store is open: at once with a random key, in a later frame when a pass phrase's
    // keys outlast the load (the title shows meanwhile, and the save is neither read nor written).
    bool storeOpen() const { return secureStore != nullptr; }
    // Opens the window of a Windows value through the window manager, closing the others; false when the value
    // names no window.
    bool Open(int windowsValue);
    // Shows a message to the player in the dialogue window over the current screen, a page at a time.
    void Message(const std::vector<std::string>& pages);
    // Picks a language as its button on the language menu does.
    void ChooseLanguage(int lang);
    // Shows the lines of a tutorial step in the dialogue window as their speakers say them; false when the
    // step has none.
    bool Tutorial(int step);
    // Opens the castle's defence world map as its hub does, with the first `openKingdoms` kingdoms open and won
    // with three stars on every level (their presents waiting), the energy full and the defence tutorial done;
    // 0 is the very first visit.
    void OpenDefenceMenu(int openKingdoms);
    // From the world map (its lesson behind the player), plays level `level` of kingdom `kingdom`, its stars as
    // they are, with the first heroes the kingdom allows (recruited at level 1 where they are not yet), picked in
    // the team picker and started as its button does.
    void StartDefenceMatch(int kingdom, int level);
    // A new player's first visit to the defence world map and the level panel of kingdom 0, level 0 (the
    // defence tutorial then stands at its scripted team picker): the Knight and the Jester hired, the Archeress
    // not yet, the energy full.
    void OpenDefenceLesson();

private:
    // Opens the encrypted store (its keys are there) with the client of the backend, whose session it keeps.
    void OpenStore();
    // Opens the store at the start of the first frame in which its keys are there, then hands it over. A key
    // that does not open the save stops the frame loop (and so the start) with the store's message.
    void OpenStoreInALaterFrame();
    // Gives the scene the client of the backend and tells the title that the store is open.
    void HandOverStore();

    std::optional<TempFolder> temporary;
    std::filesystem::path folder;
    std::unique_ptr<PreferenceStore> plainStore;
    // The encrypted store's keys, derived while the records load; then the store.
    std::optional<EncryptedPreferenceStore::Opening> opening;
    std::unique_ptr<EncryptedPreferenceStore> secureStore;
    std::optional<PreferenceStore::ScopedShared> plainShared;
    std::optional<EncryptedPreferenceStore::ScopedShared> secureShared;
    RecordSet records;
    StoryLevels levels;
    // The game's client of the backend, its session kept in the encrypted store; the address comes from the
    // folder's settings (or LUMINO_BACKEND_URL).
    std::unique_ptr<BackendClient> backend;
    CoreScene built;
    // Lives as long as the session, so that a check queued for a later frame knows whether it still may run.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
