/*
 * Checks that the preference store keeps exactly what was saved, across reopening, damaged files,
 * full disks and killed processes. Most tests write through one store, close it and open the same
 * folder again, which must happen in that order because a folder can be held by one store at a
 * time. The crash tests fork a child that saves and reports through a pipe, kill it, and then read
 * in the parent what the file holds. Saves handed to the background writer have to leave the same
 * file as saves that are waited for.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/TempFolder.h"
#include "support/ScopedEnvironment.h"

namespace {

// Gives each test an empty folder of its own. Open() makes a new store on it each time, so the
// store before it has to be destroyed first.
class PreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::OpenIn(folder.path()); }
    // Reads the file as raw bytes, so that two files can be compared exactly.
    static std::string FileText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TempFolder folder;
};

TEST_F(PreferenceStoreTest, MissingKeysAndKeysOfTheOtherKindReadAsDefaults) {
    auto store = Open();
    store->SetInt("Gold", 7);
    store->SetString("Name", "Ann");
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetString("Missing"), "");
    EXPECT_FALSE(store->HasKey("Missing"));
    // The key exists, but as a number: a read of the other kind gives the default and does not
    // convert 7 to text.
    EXPECT_EQ(store->GetString("Gold"), "");
    EXPECT_EQ(store->GetInt("Name"), 0);
    EXPECT_TRUE(store->HasKey("Gold"));
    EXPECT_TRUE(store->HasKey("Name"));
}

TEST_F(PreferenceStoreTest, SavedValuesComeBackAfterReopening) {
    struct IntCase { const char* key; int value; };
    struct TextCase { std::string key, value; };
    const IntCase ints[] = {{"Zero", 0}, {"Sound", 1}, {"Least", INT_MIN}, {"Most", INT_MAX}, {"Below", -42}};
    // Texts that a store could mangle: an empty one, several scripts, SQL that has to stay plain
    // data, and a null character inside both key and value. The last needs explicit lengths (3 + 1
    // + 3 = 7), as the string would otherwise end at the null.
    const TextCase texts[] = {{"Empty", ""},
                              {"List", "1,2,3!4,5"},
                              {"Language", "日本語 한국어 Größe"},
                              {std::string("Nul\0Key", 7), std::string("a\0b", 3)},
                              {"'; DROP TABLE preferences; --", "\"); DELETE FROM preferences; --"}};
    {
        auto store = Open();
        for (const auto& c : ints) store->SetInt(c.key, c.value);
        for (const auto& c : texts) store->SetString(c.key, c.value);
        // A key has one value of one kind: the later text replaces the number, which then reads as
        // 0.
        store->SetInt("Overwritten", 1);
        store->SetString("Overwritten", "now text");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    for (const auto& c : ints) EXPECT_EQ(store->GetInt(c.key), c.value) << c.key;
    for (const auto& c : texts) EXPECT_EQ(store->GetString(c.key), c.value) << c.key;
    EXPECT_EQ(store->GetString("Overwritten"), "now text");
    EXPECT_EQ(store->GetInt("Overwritten"), 0);
}

TEST_F(PreferenceStoreTest, UnsavedWritesAreReadAtOnceButNotKept) {
    {
        auto store = Open();
        store->SetInt("Gold", 10);
        ASSERT_TRUE(store->Save());
        // Closing the store does not save. The new value, the new key and the deletion are all
        // dropped, and the 10 of the last save is back.
        store->SetInt("Gold", 99);
        store->SetInt("Gem", 5);
        store->DeleteKey("Gold");
        EXPECT_FALSE(store->HasKey("Gold"));
        EXPECT_EQ(store->GetInt("Gem"), 5);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Gold"), 10);
    EXPECT_FALSE(store->HasKey("Gem"));
}

TEST_F(PreferenceStoreTest, DeletionsAreSavedLikeWrites) {
    {
        auto store = Open();
        for (const char* key : {"A", "B", "C", "D"}) store->SetInt(key, 1);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("A");
        store->DeleteKey("D");
        store->SetInt("D", 1);  // back to the saved value: kept
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_TRUE(store->HasKey("B"));
        EXPECT_EQ(store->GetInt("D"), 1);
        // The deletion and the write after it go into the same save, and their order counts:
        // "After" has to survive.
        store->DeleteAll();
        store->SetInt("After", 3);
        EXPECT_FALSE(store->HasKey("B"));
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("B"));
    EXPECT_FALSE(store->HasKey("C"));
    EXPECT_EQ(store->GetInt("After"), 3);
}

TEST_F(PreferenceStoreTest, FolderReachedThroughALinkWorks) {
    TempFolder other;
    const auto link = other.path() / "linked";
    std::filesystem::create_directory_symlink(folder.path(), link);
    {
        auto store = PreferenceStore::OpenIn(link);
        store->SetInt("Gold", 3);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(Open()->GetInt("Gold"), 3);
}

TEST_F(PreferenceStoreTest, SecondOpenWhileTheFileIsHeldStopsWithAMessage) {
    auto store = Open();
    EXPECT_THROW(Open(), std::runtime_error);
    // Destroying the store is what releases the file.
    store.reset();
    EXPECT_NO_THROW(Open());
}

TEST_F(PreferenceStoreTest, DamagedFileStopsTheStartAndIsLeftAlone) {
    const auto file = folder.path() / PreferenceStore::fileName;
    // Long enough to be a database file, but without the header that SQLite expects.
    const std::string junk(8192, 'x');
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(junk.data(), 1, junk.size(), out);
    std::fclose(out);
    EXPECT_THROW(Open(), std::runtime_error);
    // A refused file must not be replaced by a fresh one, as that would destroy what could still
    // be rescued.
    EXPECT_EQ(std::filesystem::file_size(file), junk.size());
}

TEST_F(PreferenceStoreTest, FileOfAnotherTableLayoutStopsTheStartNamingItAndIsLeftAlone) {
    // A SQLite file of another program, with a table "preferences" of other columns, in rollback-journal mode.
    const auto fixture = std::filesystem::path("tests/platform/fixtures/other-layout.db");
    const auto file = folder.path() / PreferenceStore::fileName;
    std::filesystem::copy_file(fixture, file);
    try {
        Open();
        ADD_FAILURE() << "opened a file of another layout";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("another layout"), std::string::npos) << e.what();
    }
    // Compared byte by byte, since even a change of journal mode would rewrite part of the file
    // header.
    EXPECT_EQ(FileText(file), FileText(fixture)) << "not even switched to a write-ahead log";
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

TEST_F(PreferenceStoreTest, EmptyFileBesideAStoreKeyIsADamagedSave) {
    const auto file = folder.path() / PreferenceStore::fileName;
    // Creates the file with nothing in it and closes it at once.
    std::ofstream{file};
    std::ofstream(folder.path() / EncryptedPreferenceStore::keyFileName) << "key of the lost save\n";
    EXPECT_THROW(Open(), std::runtime_error);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(folder.path() / EncryptedPreferenceStore::keyFileName);
    EXPECT_NO_THROW(Open()) << "without a key nothing says a save was made";
}

TEST_F(PreferenceStoreTest, SharedStoreIsTheOneSetUpAndAFaultBefore) {
    // Takes away the shared store that may be set and remembers it, so that it can be put back at
    // the end for other tests.
    const PreferenceStore* before = PreferenceStore::SetShared(nullptr);
    EXPECT_THROW(PreferenceStore::Shared(), std::logic_error);
    {
        auto store = Open();
        // Shares the store for this block only; after it HasShared() is expected to be false.
        PreferenceStore::ScopedShared shared(*store);
        EXPECT_EQ(&PreferenceStore::Shared(), store.get());
    }
    EXPECT_FALSE(PreferenceStore::HasShared());
    PreferenceStore::SetShared(const_cast<PreferenceStore*>(before));
}

TEST(DataFolder, OwnSettingThenXdgThenHome) {
    TempFolder temp;
    const std::string base = temp.path().string();
    // The own setting is used as it is, while the other two get a subfolder. A relative XDG path
    // is passed over in favour of the home folder, as the third case shows.
    struct Case { std::optional<std::string> own, xdg, home; std::string expected; };
    const Case cases[] = {
        {base + "/own", base + "/xdg", base + "/home", base + "/own"},
        {std::nullopt, base + "/xdg", base + "/home", base + "/xdg/lumino"},
        {std::nullopt, "relative/xdg", base + "/home", base + "/home/.local/share/lumino"},
        {std::nullopt, std::nullopt, base + "/home", base + "/home/.local/share/lumino"},
    };
    for (const auto& c : cases) {
        ScopedEnvironment own("LUMINO_DATA_HOME", c.own), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        const auto path = DataFolder::Path();
        EXPECT_EQ(path, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
        struct stat info {};
        stat(path.c_str(), &info);
        // Only the permission bits are compared: the folder is open to its owner and to nobody
        // else.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << path;
    }
}

// Runs the body in a child process that reports to the parent through a pipe; answers its id and the pipe's
// reading end. The child never returns: it ends when the parent kills it.
std::pair<pid_t, int> StartChild(const std::function<void(int report)>& body) {
    int pipeEnds[2];
    // A failed pipe gives the id -1, as a failed fork does, so callers need just one check for an
    // id above 0.
    if (pipe(pipeEnds) != 0) return {-1, -1};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        try {
            body(pipeEnds[1]);
        } catch (...) {
            // Ends with _exit, here and in the bodies, so that the child does not run the exit
            // handlers or flush the buffers it inherited from the test program. Code 3 means the
            // body threw, 2 that it returned.
            _exit(3);
        }
        _exit(2);
    }
    // The parent must give up its writing end. Otherwise the pipe would never report its end after
    // the child died, and a read would wait forever.
    close(pipeEnds[1]);
    return {pid, pipeEnds[0]};
}

// Kills the child; answers whether it was still running (so it ended by the kill, not by a failure of its own).
bool Kill(pid_t pid) {
    // A child that already ended by itself still waits to be collected, so waitpid then returns
    // its own exit status and the answer is false.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The last whole number the child reported, or the fallback when it reported none.
int LastReport(int pipeEnd, int fallback) {
    // Reads up to the end of the pipe, so the child must be dead before this is called. Numbers
    // this small are written to a pipe whole or not at all, so a kill leaves no half number
    // behind.
    int value = 0, last = fallback;
    while (read(pipeEnd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    close(pipeEnd);
    return last;
}

// Runs the body in a child that then says it is ready and waits; kills it once it said so. What the body keeps
// outside itself stays alive in the child up to the kill.
void KillOnceReady(const std::function<void()>& body) {
    auto [pid, report] = StartChild([&](int reportEnd) {
        body();
        const int ready = 1;
        if (write(reportEnd, &ready, sizeof ready) != sizeof ready) _exit(5);
        for (;;) pause();
    });
    ASSERT_GT(pid, 0);
    int ready = 0;
    // Waits until the body is done. If the child fails before that, the pipe ends, the read
    // returns 0 and the check fails instead of hanging.
    ASSERT_EQ(read(report, &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
    ASSERT_TRUE(Kill(pid));
    close(report);
}

TEST_F(PreferenceStoreTest, KillAfterSaveKeepsTheSaveAndLosesTheWritesAfterIt) {
    // Lives outside the body, so that the child's store is still open when the kill comes and no
    // destructor runs. The parent's pointer stays null, because the child works on its own copy of
    // the memory.
    std::unique_ptr<PreferenceStore> store;
    KillOnceReady([&] {
        store = Open();
        store->SetInt("Gold", 1);
        if (!store->Save()) _exit(4);
        store->SetInt("Gold", 2);
        store->SetInt("Gem", 3);
    });
    store = Open();
    EXPECT_EQ(store->GetInt("Gold"), 1);
    EXPECT_FALSE(store->HasKey("Gem"));
}

// A save that cannot write (the disk looks full) and the save after room was made again, each done by `save`.
void ExpectAFailedSaveKeptForTheNextSave(const std::filesystem::path& folder,
                                         const std::function<bool(PreferenceStore&)>& save) {
    // In a child, so that the file-size limit that makes the disk look full touches nothing else.
    auto [pid, report] = StartChild([&](int) {
        auto store = PreferenceStore::OpenIn(folder);
        store->SetInt("Gold", 1);
        if (!save(*store)) _exit(10);
        // Without this, the first write over the limit would end the process by a signal. Ignored,
        // the write fails with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The limit is the present size of the main file, and no file may be written beyond it.
        // The upper limit stays as it was, so that the child may raise its own limit again later.
        const rlimit full{static_cast<rlim_t>(std::filesystem::file_size(folder / PreferenceStore::fileName)),
                          limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        store->SetInt("Gold", 2);
        // One mebibyte, far more than fits below the limit, so the save is bound to fail.
        store->SetString("Mail", std::string(1 << 20, 'm'));
        if (save(*store)) _exit(11);
        // The failed save must leave the change readable, and still pending for the save after the
        // limit is lifted.
        if (store->GetInt("Gold") != 2) _exit(12);
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(save(*store) ? 0 : 13);
    });
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    close(report);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "10 first save, 11 save reported success, 12 change lost, 13 retry failed";
    // The child ended without closing its store, so this reads what the last save itself had put
    // on disk.
    auto store = PreferenceStore::OpenIn(folder);
    EXPECT_EQ(store->GetInt("Gold"), 2);
    EXPECT_EQ(store->GetString("Mail").size(), 1u << 20);
}

TEST_F(PreferenceStoreTest, SaveThatCannotWriteSaysSoAndKeepsTheChangesForTheNextSave) {
    ExpectAFailedSaveKeptForTheNextSave(folder.path(), [](PreferenceStore& store) { return store.Save(); });
}

// Round r of the crash test: every key tells r, and "Odd" exists only in odd rounds.
constexpr int crashKeys = 300;

template <class Store>
void WriteRound(Store& store, int round) {
    store.SetInt("Round", round);
    // All 300 keys carry the number of the round, so a save that was written in part shows up as a
    // mix of two numbers.
    const std::string text = "round " + std::to_string(round) + std::string(40, '.');
    for (int k = 0; k < crashKeys; ++k) store.SetString("Key" + std::to_string(k), text);
    // Makes each save either add or delete a key, so that a lost deletion is noticed as well as a
    // lost write.
    if (round % 2)
        store.SetInt("Odd", round);
    else
        store.DeleteKey("Odd");
}

// The round a store holds (0 when empty), or -1 when its keys tell different rounds.
template <class Store>
int RoundHeld(const Store& store) {
    const int round = store.GetInt("Round");
    // An empty store gives round 0 and missing keys read as "", so the same comparison covers it.
    const std::string text = round ? "round " + std::to_string(round) + std::string(40, '.') : "";
    // Round 3 needs "Odd" with the value 3, round 4 needs it gone. Finding it in round 4 means
    // that a deletion was left out.
    if (store.HasKey("Odd") != (round % 2 == 1) || (round % 2 == 1 && store.GetInt("Odd") != round)) return -1;
    for (int k = 0; k < crashKeys; ++k)
        if (store.GetString("Key" + std::to_string(k)) != text) return -1;
    return round;
}

// The crash test on the plain store (false) and on the encrypted store over it (true).
class StoreCrashTest : public PreferenceStoreTest, public ::testing::WithParamInterface<bool> {
protected:
    // Runs the body on the store under test, opened on the folder.
    template <class Body>
    void WithStore(Body body) {
        auto plain = Open();
        // The body gets the store to write to and the plain store to save. Without encryption they
        // are the same object.
        if (!GetParam()) return body(*plain, *plain);
        // Declared after the plain store and so destroyed before it, while the store it refers to
        // still exists.
        EncryptedPreferenceStore encrypted(*plain, "crash test", EncryptedPreferenceStore::KdfLimits::Light());
        body(encrypted, *plain);
    }
};

TEST_P(StoreCrashTest, KillAtAnyMomentOfManySavesLeavesExactlyOneSavedState) {
    // A new seed for each run, printed with each failure so that the delays can be repeated.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(2'000, 100'000);
    int held = 0;
    for (int kill = 0; kill < 30; ++kill) {
        auto [pid, report] = StartChild([this](int reportEnd) {
            WithStore([&](auto& store, PreferenceStore& plain) {
                // Goes on from the round the file holds, so the numbers keep rising over all the
                // kills.
                for (int round = store.GetInt("Round") + 1;; ++round) {
                    WriteRound(store, round);
                    if (!plain.Save()) _exit(4);
                    // Reported only after Save() has returned, so a round the parent reads is one
                    // that must not be lost.
                    if (write(reportEnd, &round, sizeof round) != sizeof round) _exit(5);
                }
            });
        });
        ASSERT_GT(pid, 0);
        // The kill comes a random while after the child's first finished save, so that a slow start on a busy
        // machine still leaves it saving when it dies.
        int firstSaved = held;
        ASSERT_EQ(read(report, &firstSaved, sizeof firstSaved), static_cast<ssize_t>(sizeof firstSaved))
            << "the saving child failed before its first save; seed " << seed;
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_TRUE(Kill(pid)) << "the saving child failed on its own; seed " << seed;
        // The first report is already taken from the pipe, so it is the answer when no other
        // followed.
        const int lastSaved = LastReport(report, firstSaved);
        int now = -1;
        WithStore([&](auto& store, PreferenceStore&) { now = RoundHeld(store); });  // a damaged file throws here
        // The kill can fall between a finished save and its report. If 7 was the last report, the
        // file may hold 7 or 8, but nothing older and no mixture, which would give -1.
        ASSERT_TRUE(now == lastSaved || now == lastSaved + 1)
            << "kill " << kill << ": held " << now << ", last finished save " << lastSaved << "; seed " << seed;
        held = now;
    }
    // Each of the 30 children saves at least once, which alone gives 30. More means that some were
    // killed after several saves.
    EXPECT_GT(held, 30) << "the children saved too little to test anything";
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, StoreCrashTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Encrypted" : "Plain"; });

TEST_F(PreferenceStoreTest, SavesHandedToTheWriterOneAfterAnotherLeaveTheLastStateOfEveryKey) {
    // Saves in quick succession, each changing what the one before wrote (some while it is being written), and
    // the file they leave, the same as saving and waiting each time.
    const auto play = [](const std::filesystem::path& folder, bool background) {
        auto store = PreferenceStore::OpenIn(folder);
        store->SetInt("Kept", 1);
        store->SetInt("Gone", 1);
        EXPECT_TRUE(store->Save());
        for (int round = 0; round < 50; ++round) {
            if (round == 20) store->DeleteAll();
            store->SetInt("Round", round);
            // Seven keys are used in turn, so that a save often changes what the one before is
            // still writing. Round 3 writes "Text3" and then deletes "Text4", which round 4 writes
            // again.
            store->SetString("Text" + std::to_string(round % 7), std::string(round, 't'));
            if (round % 3 == 0) store->DeleteKey("Text" + std::to_string((round + 1) % 7));
            if (round == 30) store->DeleteKey("Gone");
            if (background && round != 25) store->SaveInBackground();
            else EXPECT_TRUE(store->Save());  // one waited for among them takes what the writer holds
            EXPECT_EQ(store->GetInt("Round"), round) << "reads see the changes at once";
        }
        store->SetInt("Kept", 2);
        store->SaveInBackground();
        EXPECT_TRUE(store->WaitForSaves());
        // With nothing left to write, waiting returns at once and still counts as a success.
        EXPECT_TRUE(store->WaitForSaves()) << "waiting again with nothing handed over";
        // Closed before the folder is opened again, which would otherwise be refused.
        store.reset();
        std::vector<std::pair<std::string, std::string>> held;
        store = PreferenceStore::OpenIn(folder);
        // Number keys give "" here, so the list proves only that they exist; their values are
        // checked separately below.
        for (const auto& key : store->Keys()) held.emplace_back(key, store->GetString(key));
        EXPECT_EQ(store->GetInt("Round"), 49);
        EXPECT_EQ(store->GetInt("Kept"), 2);
        EXPECT_FALSE(store->HasKey("Gone"));
        return held;
    };
    TempFolder waited;
    EXPECT_EQ(play(folder.path(), true), play(waited.path(), false));
}

TEST_F(PreferenceStoreTest, PausingWaitsForTheSaveHandedToTheWriterSoAKillThenKeepsIt) {
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PreferenceStore> store;
    KillOnceReady([&] {
        clock = std::make_unique<FakeClock>();
        engine = std::make_unique<Engine>(*clock);
        store = Open();
        // The engine was given just a clock, so sharing the store is how it can reach it. This
        // happens in the child and leaves the parent's shared store as it was.
        PreferenceStore::SetShared(store.get());
        for (int k = 0; k < 2000; ++k) store->SetString("Key" + std::to_string(k), std::string(100, 'k'));
        store->SaveInBackground();
        // Must not return before the writer is done. The child says it is ready right after this
        // call and is then killed, so a save still under way would be lost.
        engine->Pause(true);
    });
    store = Open();
    EXPECT_EQ(store->Keys().size(), 2000u);
}

TEST_F(PreferenceStoreTest, ABackgroundSaveThatCannotWriteIsTriedAgainWithTheNextSave) {
    ExpectAFailedSaveKeptForTheNextSave(folder.path(), [](PreferenceStore& store) {
        store.SaveInBackground();
        // The background call itself tells nothing about the outcome; a failed write shows only in
        // the answer of the wait.
        return store.WaitForSaves();
    });
}

}  // namespace

TEST_F(PreferenceStoreTest, TheCopyHoldsTheSavedStateAndOneThatCannotBeWrittenLeavesTheCopyBefore) {
    auto store = Open();
    // Opens the copy as a store of its own for this one read and closes it again, so that the copy
    // is free when the next one is made.
    const auto copied = [&] { return PreferenceStore(store->copyFile()).GetInt("Gold"); };
    store->SetInt("Gold", 1);
    ASSERT_TRUE(store->Save());
    store->KeepCopy();
    store->SetInt("Gold", 2);  // not saved: the copy is of the file
    // Waits for the copy too, since it is made by the same writer.
    ASSERT_TRUE(store->WaitForSaves());
    EXPECT_EQ(copied(), 1);
    EXPECT_FALSE(std::filesystem::exists(store->copyFile().string() + "-wal")) << "the copy is one file";

    ASSERT_TRUE(store->Save());
    const std::filesystem::path draft = store->copyFile().string() + ".new";
    // A folder under that name cannot be opened for writing, so making the new copy fails before
    // the old one is touched.
    std::filesystem::create_directory(draft);  // where the new copy would be written
    LogCapture log;
    store->KeepCopy();
    // A failed copy is logged but does not count as a failed save, so the wait still succeeds.
    ASSERT_TRUE(store->WaitForSaves());
    EXPECT_TRUE(log.Contains("could not be written"));
    // The file holds 2 by now, but the copy before it is still whole and gives 1.
    EXPECT_EQ(copied(), 1);
    std::filesystem::remove(draft);
    store->KeepCopy();
    ASSERT_TRUE(store->WaitForSaves());
    EXPECT_EQ(copied(), 2);
}
