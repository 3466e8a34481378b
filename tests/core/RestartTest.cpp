// The game started again on the same data folder over a damaged save.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CoreSession.h"
#include "core/SaveLoad.h"
#include "core/StartWindow.h"
#include "core/WindowManager.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/TempFolder.h"
#include "support/LateGame.h"
#include "support/PlatformTest.h"

namespace {

constexpr const char* passPhrase = "restart test pass phrase";

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program's game scene started, stopped and started again on one data folder, as a player's runs are.
class RestartTest : public PlatformTest {
protected:
    ~RestartTest() override { Stop(); }

    // Starts the game on the folder as the program does.
    void Start() {
        game.emplace(engine, LUMINO_DATA_DIR,
                     CoreSession::Keys{passPhrase, EncryptedPreferenceStore::KdfLimits::Light(), folder.path()});
        window(Windows::SplashWindow).SetEnabled(false);
        RunFrames(1);
    }
    // Ends the run: its scene goes, then its stores close.
    void Stop() {
        if (!game) return;
        for (SceneObject* object : root().Children()) Destroy(object);
        RunFrames(1);
        game.reset();
    }

    SaveLoad& sl() { return *game->scene().saveLoad; }
    GenericWindow& window(Windows which) {
        return *game->scene().windows.at(static_cast<size_t>(WindowIndex(which)));
    }
    // Continue on the title, as the player starts a saved game.
    void Continue() {
        ASSERT_TRUE(game->scene().manager->Open(WindowIndex(Windows::StartWindow), true));
        RunFrames(1);
        static_cast<StartWindow&>(window(Windows::StartWindow)).Continue();
        RunFrames(2);
    }

    TempFolder folder;
    std::optional<CoreSession> game;
};

}  // namespace

TEST_F(RestartTest, ASaveWithOneDamagedValueStopsTheStartUntouchedAndOffersTheCopyOfTheLastWholeStart) {
    Start();
    ASSERT_TRUE(SaveCastleGame(sl(), 321));
    Stop();
    Start();  // a start that opened whole: its save is copied
    Stop();
    // The tutorial step, whose loss once made the title offer a new game over the whole save.
    const std::filesystem::path file = folder.path() / PreferenceStore::fileName;
    {
        auto plain = PreferenceStore::OpenIn(folder.path());
        EncryptedPreferenceStore secure(*plain, passPhrase, EncryptedPreferenceStore::KdfLimits::Light());
        std::map<std::string, std::string> sealed;
        for (const std::string& key : plain->Keys()) sealed[key] = plain->GetString(key);
        ASSERT_EQ(secure.GetInt("Tutorial"), 9);
        secure.DeleteKey("Tutorial");  // finds its row: the one that goes
        for (auto& [key, value] : sealed)
            if (!plain->HasKey(key)) {
                value[value.size() / 2] = value[value.size() / 2] == 'A' ? 'B' : 'A';
                plain->SetString(key, value);
            }
        ASSERT_EQ(plain->Keys().size(), sealed.size());
        ASSERT_TRUE(plain->Save());
    }
    const std::string damaged = Bytes(file);
    const std::filesystem::path copy = folder.path() / "preferences-copy.db";
    try {
        Start();
        ADD_FAILURE() << "the game started on a damaged save";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string() + " is damaged: 1 of its"), std::string::npos) << message;
        EXPECT_NE(message.find(copy.string()), std::string::npos) << message;
    }
    EXPECT_TRUE(Bytes(file) == damaged) << "nothing rewrites the damaged save";
    // The copy named is whole: put in place, it starts the game as it was saved.
    std::filesystem::rename(copy, file);
    Start();
    Continue();
    EXPECT_EQ(sl().tutorial, 9);
    EXPECT_EQ(sl().goldStorage, 321);
}
