// The game started again on the same data folder: after a kill, and over a damaged save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CoreSession.h"
#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "castle/CastleWindow.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/SaveLoad.h"
#include "core/StartWindow.h"
#include "core/WindowManager.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"
#include "support/LateGame.h"
#include "support/PlatformTest.h"
#include "text/Language.h"

namespace {

constexpr int castleLevel = 0;
constexpr int grassTile = 45;  // a plain tile of level 0 that starts nothing
constexpr const char* passPhrase = "restart test pass phrase";

// What a battle leaves in the game state.
struct Progress {
    int runGold = 0, heroExp = 0, heroLevel = 0, dropped = 0;
    bool operator==(const Progress&) const = default;
};

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program's game scene started, stopped and started again on one data folder, as a player's runs are.
class RestartTest : public PlatformTest {
protected:
    ~RestartTest() override { Stop(); }

    // Starts the game on the folder as the program does.
    void Start(EncryptedPreferenceStore::KdfLimits limits = EncryptedPreferenceStore::KdfLimits::Light(),
               const std::string& phrase = passPhrase) {
        game.emplace(engine, LUMINO_DATA_DIR, CoreSession::Keys{phrase, limits, folder.path()});
        window(Windows::SplashWindow).SetEnabled(false);
        RunFrames(1);
    }
    // Runs frames while the pass phrase's keys are being derived.
    void RunUntilTheStoreOpens() {
        for (int frame = 0; frame < 3000 && !game->storeOpen(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            RunFrames(1);
        }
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
    BattleWindow& battle() { return static_cast<BattleWindow&>(window(Windows::BattleWindow)); }
    // Continue on the title, as the player starts a saved game.
    void Continue() {
        ASSERT_TRUE(game->scene().manager->Open(WindowIndex(Windows::StartWindow), true));
        RunFrames(1);
        static_cast<StartWindow&>(window(Windows::StartWindow)).Continue();
        RunFrames(2);
    }
    Progress ProgressNow(int item) {
        return {sl().lastStoryGold, sl().heroActors[0]->exp, sl().heroActors[0]->level,
                sl().inventory[static_cast<size_t>(item)]->itemQuantity};
    }

    TempFolder folder;
    std::optional<CoreSession> game;
};

// Runs the body in a child process, which then reports what it wrote and waits to be killed; answers the report.
template <class Report, class Body>
std::optional<Report> KilledAfter(Body body) {
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        const Report report = body();
        if (write(ends[1], &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(5);
        for (;;) pause();
    }
    close(ends[1]);
    Report report;
    const bool reported = read(ends[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    close(ends[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!reported || !WIFSIGNALED(status)) return std::nullopt;
    return report;
}

}  // namespace

TEST_F(RestartTest, AWonBattleOutlastsAKillOnceItsResultScreenCloses) {
    constexpr int dropItem = 5;
    const auto played = KilledAfter<Progress>([&] {
        Start();
        if (!SaveCastleGame(sl(), 100)) _exit(6);
        // Out on the story map with the first hero, then a battle won and its result screen closed.
        SaveLoad::currGameMode = GameMode::Story;
        StoryMap& story = *sl().sm;
        story.SetCurrentActors({0});
        sl().lastStoryLevel = castleLevel;
        sl().lastStoryTileNum = grassTile;
        story.loadLastMap = true;
        game->scene().manager->Open(WindowIndex(Windows::StoryWindow), true);
        RunFrames(2);
        auto monster = story.storyMaps[castleLevel]->levelMonsters[0]->GetLeveledMonsterClone(true, 10);
        monster->item = sl().inventory[dropItem];
        Random::Shared().Script({5.f});  // no ambush
        story.StartPreDeterminedBattle({monster}, 2, nullptr);
        for (const auto& m : battle().enemyList) m->health = 0;
        battle().CheckIfAllAlive();
        Random::Shared().Script({5.f, 0.f});  // not lucky; the monster drops its item
        RunSeconds(2.0);
        battle().bom->CloseBattleOverMenu();
        RunFrames(2);
        // The save is written off the frame within moments; the kill comes after that, before any pause or quit.
        PreferenceStore::Shared().WaitForSaves();
        return ProgressNow(dropItem);
    });
    ASSERT_TRUE(played) << "the child did not get to the kill";
    EXPECT_GT(played->runGold, 0);
    EXPECT_GT(played->dropped, 0);
    Start();
    Continue();
    EXPECT_EQ(ProgressNow(dropItem), *played);
    EXPECT_EQ(sl().goldStorage, 100);
    SaveLoad::currGameMode = GameMode::Dungeon;
}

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

TEST_F(RestartTest, APassPhrasesKeysThatOutlastTheLoadShowTheTitleFirstThenItsNameAndStopTheStartWhenWrong) {
    // Argon2id at many times the interactive cost, so that the keys outlast the load of the records.
    EncryptedPreferenceStore::KdfLimits slow = EncryptedPreferenceStore::KdfLimits::Interactive();
    slow.operations *= 40;
    Start(slow);
    RunUntilTheStoreOpens();
    ASSERT_TRUE(SaveCastleGame(sl(), 100));
    Stop();
    const std::filesystem::path file = folder.path() / PreferenceStore::fileName;
    const std::string saved = Bytes(file);

    Start(slow);
    ASSERT_FALSE(game->storeOpen()) << "the keys were there before the scene was built";
    auto& title = static_cast<StartWindow&>(window(Windows::StartWindow));
    ASSERT_TRUE(game->scene().manager->Open(WindowIndex(Windows::StartWindow), true));
    RunFrames(1);
    EXPECT_TRUE(title.object().shownSelf());
    EXPECT_EQ(title.username->text, "") << "no name before the store that keeps the session opens";
    title.Continue();  // kept until the store opens
    RunFrames(1);
    EXPECT_FALSE(sl().gameActive);
    EXPECT_TRUE(Bytes(file) == saved) << "nothing is written before the store opens";
    RunUntilTheStoreOpens();
    ASSERT_TRUE(game->storeOpen());
    EXPECT_EQ(title.username->text, Language::guestUser[0]);
    RunFrames(2);
    EXPECT_TRUE(sl().gameActive);
    EXPECT_EQ(sl().goldStorage, 100);
    Stop();

    const std::string before = Bytes(file);
    Start(slow, "not the save's pass phrase");
    try {
        RunUntilTheStoreOpens();
        ADD_FAILURE() << "the game went on with a pass phrase that does not open its save";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("does not open with this pass phrase"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(game->storeOpen());
    EXPECT_TRUE(Bytes(file) == before) << "a wrong pass phrase leaves the save as it was";
}

TEST_F(RestartTest, ADeeperDungeonFloorOutlastsAKillOnceItIsBuilt) {
    struct Run {
        int floor = 0, gold = 0;
        bool operator==(const Run&) const = default;
    };
    const auto played = KilledAfter<Run>([&] {
        Start();
        if (!SaveCastleGame(sl(), 100)) _exit(6);
        RandomMapTest& dungeon = *sl().cw->rmt;
        dungeon.SetCurrentActors({0});
        game->scene().manager->Open(WindowIndex(Windows::GameWindow), true);
        RunFrames(2);
        sl().lastDungeonGold = 120;  // gathered on the first floor
        dungeon.DescendToNextLevel(false);
        RunFrames(2);
        PreferenceStore::Shared().WaitForSaves();
        return Run{sl().lastDungeonLevel, sl().lastDungeonGold};
    });
    ASSERT_TRUE(played) << "the child did not get to the kill";
    EXPECT_EQ(played->floor, 2);
    Start();
    Continue();
    EXPECT_EQ((Run{sl().lastDungeonLevel, sl().lastDungeonGold}), *played);
}
