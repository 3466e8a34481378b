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

// Writing the 6,000 encrypted values of a full save and committing them: the work of one full save. The argument
// is how many of the values changed since the last save (all of them on the first save of an install; a few
// dozen between two saves of play).
static void BM_EncryptedWriteAndSave(benchmark::State& state) {
    Install install;
    WriteFullSave(install.encrypted, install.keys, 0);
    install.plain.Save();
    int round = 0;
    // A save must fit in a frame every time, not only on average (the log's checkpoints come every few saves).
    std::chrono::duration<double, std::milli> slowest{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        WriteFullSave(install.encrypted, install.keys, ++round, static_cast<int>(state.range(0)));
        if (!install.plain.Save()) state.SkipWithError("save failed");
        slowest = std::max<decltype(slowest)>(slowest, std::chrono::steady_clock::now() - start);
    }
    state.counters["slowest_ms"] = slowest.count();
}
BENCHMARK(BM_EncryptedWriteAndSave)->Arg(saveKeys)->Arg(60)->Unit(benchmark::kMillisecond);

// The writes alone, without the commit, every value changed.
static void BM_EncryptedWriteOnly(benchmark::State& state) {
    Install install;
    int round = 0;
    for (auto _ : state) WriteFullSave(install.encrypted, install.keys, ++round);
}
BENCHMARK(BM_EncryptedWriteOnly)->Unit(benchmark::kMillisecond);

// Reading all 6,000 encrypted values back, as the load does once at start (a store just opened, so every value
// is opened for the first time).
static void BM_EncryptedReadAll(benchmark::State& state) {
    Install install;
    WriteFullSave(install.encrypted, install.keys, 1);
    for (auto _ : state) {
        state.PauseTiming();
        EncryptedPreferenceStore encrypted(install.plain, "bench pass phrase", EncryptedPreferenceStore::KdfLimits::Light());
        state.ResumeTiming();
        long long sum = 0;
        for (int i = 0; i < saveKeys; ++i)
            sum += i % textEvery ? encrypted.GetInt(install.keys.names[i])
                                 : static_cast<long long>(encrypted.GetString(install.keys.names[i]).size());
        benchmark::DoNotOptimize(sum);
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
