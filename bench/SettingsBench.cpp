/*
 * Times single writes and reads of a settings store kept in an SQLite file. Each benchmark opens
 * its own store in a fresh temporary directory, which is deleted when the benchmark function
 * returns. The directory object is declared before the store, so the store is destroyed first and
 * the files are removed after it.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/SqliteSettingsBackend.h"

namespace {

struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the path
        // is taken from it afterwards.
        std::string pattern = "/tmp/norq-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal without throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// One committed write of a value that changes every time, as the wallet does after a win.
void BM_SqliteSetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = Norq::SqliteSettingsBackend::Open((dir.path / "settings.db").string());
    if (!store) {
        state.SkipWithError("store did not open");
        return;
    }
    std::int32_t i = 0;
    for (auto _ : state) store->Set("nq_slot_coins", ++i);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt);

// The wallet's 64-bit coins are stored as decimal text.
void BM_SqliteSetString(benchmark::State& state) {
    BenchDir dir;
    auto store = Norq::SqliteSettingsBackend::Open((dir.path / "settings.db").string());
    if (!store) {
        state.SkipWithError("store did not open");
        return;
    }
    std::int64_t i = 1'000'000'000'000;
    for (auto _ : state) store->Set("nq_slot_coins", std::to_string(++i));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetString);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = Norq::SqliteSettingsBackend::Open((dir.path / "settings.db").string());
    if (!store) {
        state.SkipWithError("store did not open");
        // Returning is required, as the Set below would otherwise use a store that was not opened.
        return;
    }
    store->Set("nq_slot_level", std::int32_t{12});
    for (auto _ : state) benchmark::DoNotOptimize(store->Get("nq_slot_level"));
}
BENCHMARK(BM_SqliteGetInt);

}  // namespace
