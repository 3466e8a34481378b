#pragma once
#include <memory>
#include <optional>

#include "app/GameScene.h"
#include "core/GenericWindow.h"
#include "core/RecordLoader.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "support/PlatformTest.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

class SaveLoad;
class Helpers;
class WindowManager;

// The real scene with the real data, on the fake clock and calendar and fixed seeds, drawn off-screen without
// sound, with the player's data folder (and so both stores) in a fresh temporary folder. The window manager
// has started: the splash shows.
class GameTest : public PlatformTest {
protected:
    GameTest();
    ~GameTest() override;

    SaveLoad& sl() { return *scene.saveLoad; }
    Helpers& helpers() { return *scene.helpers; }
    WindowManager& manager() { return *scene.manager; }
    // The window at a Windows value.
    GenericWindow& window(Windows which) { return *scene.windows.at(static_cast<size_t>(WindowIndex(which))); }
    // Whether the window's object is shown.
    bool Shown(Windows which) { return window(which).object().shownSelf(); }

    TempFolder dataHome;
    ScopedEnvironment dataHomeVariable{"LUMINO_DATA_HOME", dataHome.path().string()};
    std::unique_ptr<PreferenceStore> plainStore;
    std::unique_ptr<EncryptedPreferenceStore> secureStore;
    std::optional<PreferenceStore::ScopedShared> plainShared;
    std::optional<EncryptedPreferenceStore::ScopedShared> secureShared;
    RecordSet records;
    CoreScene scene;
};
