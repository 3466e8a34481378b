#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/EncryptedPreferenceStore.h"
#include "platform/TempFolder.h"

namespace {

// A full save of the game: about 6,000 keys, most of them numbers, some lists as text.
constexpr int saveKeys = 6000;
constexpr int textEvery = 6;

struct SaveKeys {
    std::vector<std::string> names;
    SaveKeys() {
        for (int i = 0; i < saveKeys; ++i) names.push_back((i % textEvery ? "MapEnemy" : "Abi") + std::to_string(i));
    }
};

// Writes every key of a full save; `changed` of them (spread evenly) get a value that differs from the last round.
template <class Store>
void WriteFullSave(Store& store, const SaveKeys& keys, int round, int changed = saveKeys) {
    const int changedEvery = saveKeys / changed;
    for (int i = 0; i < saveKeys; ++i) {
        const int value = i % changedEvery == 0 ? round + i : i;
        if (i % textEvery)
            store.SetInt(keys.names[i], value);
        else
            store.SetString(keys.names[i], "3,1,0,2,5,0,1!" + std::to_string(value) + ",15,0,220,0,7");
    }
}

// The stores of a fresh install in a temporary folder, with the game's key derivation.
struct Install {
    TempFolder folder;
    PreferenceStore plain{folder.path() / PreferenceStore::fileName};
    EncryptedPreferenceStore encrypted{plain, "bench pass phrase"};
    SaveKeys keys;
};

}  // namespace

// An install after its first full save, keeping how long each save timed after it took: a save must fit in a
// frame every time, not only on average (the log's checkpoints come every few saves).
struct SavedInstall : Install {
    int round = 0;
    std::vector<double> took;  // milliseconds

    SavedInstall() {
        WriteFullSave(encrypted, keys, 0);
        plain.Save();
    }
    // Runs the work; answers how long it took in milliseconds.
    template <class Work>
    double Time(Work work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        took.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        return took.back();
    }
    // The median and the slowest (on a busy machine the mean also counts the times the thread was put aside).
    void Report(benchmark::State& state) {
        if (took.empty()) return;
        std::sort(took.begin(), took.end());
        state.counters["median_ms"] = took[took.size() / 2];
        state.counters["slowest_ms"] = took.back();
    }
};

// Writing the 6,000 encrypted values of a full save and committing them: the work of one full save. The argument
// is how many of the values changed since the last save (all of them on the first save of an install; a few
// dozen between two saves of play).
static void BM_EncryptedWriteAndSave(benchmark::State& state) {
    SavedInstall install;
    for (auto _ : state)
        install.Time([&] {
            WriteFullSave(install.encrypted, install.keys, ++install.round, static_cast<int>(state.range(0)));
            if (!install.plain.Save()) state.SkipWithError("save failed");
        });
    install.Report(state);
}
BENCHMARK(BM_EncryptedWriteAndSave)->Arg(saveKeys)->Arg(60)->Unit(benchmark::kMillisecond);

// What the same save costs the frame when it is committed in the background: handing the changed keys to the
// writer. The writes are timed apart (below), and the wait for the last commit before the next round's writes
// is not the frame's.
static void BM_EncryptedSaveInBackgroundOnTheFrame(benchmark::State& state) {
    SavedInstall install;
    for (auto _ : state) {
        if (!install.plain.WaitForSaves()) state.SkipWithError("save failed");
        WriteFullSave(install.encrypted, install.keys, ++install.round, static_cast<int>(state.range(0)));
        state.SetIterationTime(install.Time([&] { install.plain.SaveInBackground(); }) / 1000.0);
    }
    if (!install.plain.WaitForSaves()) state.SkipWithError("save failed");
    install.Report(state);
}
// A fixed number of rounds: each waits for a commit (milliseconds) to time a hand-over (microseconds).
BENCHMARK(BM_EncryptedSaveInBackgroundOnTheFrame)
    ->Arg(saveKeys)
    ->Arg(60)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The writes alone, without the commit, every value changed.
static void BM_EncryptedWriteOnly(benchmark::State& state) {
    Install install;
    int round = 0;
    for (auto _ : state) WriteFullSave(install.encrypted, install.keys, ++round);
}
BENCHMARK(BM_EncryptedWriteOnly)->Unit(benchmark::kMillisecond);

// Reading all 6,000 encrypted values back, as the load does once at start (a store just opened with the same
// pass phrase and key derivation, so every value is opened for the first time); every value must open.
static void BM_EncryptedReadAll(benchmark::State& state) {
    Install install;
    WriteFullSave(install.encrypted, install.keys, 1);
    // What round 1 wrote: every value changed.
    PreferenceStore wanted(install.folder.path() / "wanted.db");
    WriteFullSave(wanted, install.keys, 1);
    for (auto _ : state) {
        state.PauseTiming();
        EncryptedPreferenceStore encrypted(install.plain, "bench pass phrase");
        state.ResumeTiming();
        int opened = 0;
        for (int i = 0; i < saveKeys; ++i) {
            const std::string& key = install.keys.names[i];
            opened += i % textEvery ? encrypted.GetInt(key) == wanted.GetInt(key)
                                    : encrypted.GetString(key) == wanted.GetString(key);
        }
        if (opened != saveKeys) state.SkipWithError("a value did not open");
    }
}
BENCHMARK(BM_EncryptedReadAll)->Unit(benchmark::kMillisecond);

// The same full save in the plain store, without encryption.
static void BM_PlainWriteAndSave(benchmark::State& state) {
    TempFolder folder;
    PreferenceStore plain(folder.path() / PreferenceStore::fileName);
    SaveKeys keys;
    WriteFullSave(plain, keys, 0);
    plain.Save();
    int round = 0;
    for (auto _ : state) {
        WriteFullSave(plain, keys, ++round, static_cast<int>(state.range(0)));
        if (!plain.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PlainWriteAndSave)->Arg(saveKeys)->Arg(60)->Unit(benchmark::kMillisecond);

// Deriving the keys from the pass phrase, once per start.
static void BM_KeyDerivationAtStart(benchmark::State& state) {
    TempFolder folder;
    PreferenceStore plain(folder.path() / PreferenceStore::fileName);
    for (auto _ : state) EncryptedPreferenceStore encrypted(plain, "bench pass phrase");
}
BENCHMARK(BM_KeyDerivationAtStart)->Unit(benchmark::kMillisecond);
