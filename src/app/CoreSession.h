#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "core/RecordLoader.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/PreferenceStore.h"

class Engine;

// The game core's scene built with the authored records and scene values, on stores in a fresh data folder of
// its own that is removed again at the end: looking at the screens never reads or writes the player's save.
class CoreSession {
public:
    // Opens the stores, reads the records and the scene values of the data folder and builds the scene.
    CoreSession(Engine& engine, const std::filesystem::path& dataFolder);
    ~CoreSession();
    CoreSession(const CoreSession&) = delete;
    CoreSession& operator=(const CoreSession&) = delete;

    const CoreScene& scene() const { return built; }
    // Opens the window of a Windows value through the window manager, closing the others; false when the value
    // names no window.
    bool Open(int windowsValue);
    // Shows a message to the player in the dialogue window over the current screen, a page at a time.
    void Message(const std::vector<std::string>& pages);

private:
    // A folder only the player can read, made fresh and removed with everything in it at the end.
    class ScratchFolder {
    public:
        ScratchFolder();
        ~ScratchFolder();
        ScratchFolder(const ScratchFolder&) = delete;
        ScratchFolder& operator=(const ScratchFolder&) = delete;
        const std::filesystem::path& path() const { return where; }

    private:
        std::filesystem::path where;
    };

    ScratchFolder folder;
    std::unique_ptr<PreferenceStore> plainStore;
    std::unique_ptr<EncryptedPreferenceStore> secureStore;
    std::optional<PreferenceStore::ScopedShared> plainShared;
    std::optional<EncryptedPreferenceStore::ScopedShared> secureShared;
    RecordSet records;
    CoreScene built;
};
