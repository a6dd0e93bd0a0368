// Cost of one crash-safe save of a file the size of "user.dat": temporary file, write, flush
// to disk, rename, flush of the folder. The flushes make it bound by the disk, not the CPU;
// that is the price of never leaving half a file. Read against a plain overwrite of the same
// file (open, truncate, write, close, no flush) run beside it.
//
// Each run saves 1,000 times and reports the median and the worst single save in
// microseconds ("median_us", "worst_us"). The files go to a fresh folder under
// $BRAMO_BENCH_DIR, else the system's temporary folder: point it at the disk that matters.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/platform/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSaves = 1'000;

// A save file of a player well into the game, as the profile writes it.
constexpr const char* kUserData =
    "{\"noAds\":false,\"firstOpen\":false,\"rateShowed\":true,\"coins\":12840,\"level\":57,"
    "\"currentSkin\":3,\"ownedSkins\":[1,2,3,4],\"skinProgress\":0.65,\"unlockSkinIndex\":4,"
    "\"keyAmount\":2}";

class BenchFolder {
public:
    BenchFolder() {
        const char* chosen = std::getenv("BRAMO_BENCH_DIR");
        const fs::path parent =
            chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : fs::temp_directory_path();
        fs::create_directories(parent);
        std::string pattern = (parent / "bramo-save-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~BenchFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    [[nodiscard]] const fs::path& path() const noexcept { return path_; }

private:
    fs::path path_;
};

// Times `save` kSaves times per iteration and reports the median and worst of the last run.
template <class F>
void MeasureSaves(benchmark::State& state, F&& save) {
    std::vector<double> micros(kSaves);
    for (auto _ : state) {
        for (double& elapsed : micros) {
            const auto start = std::chrono::steady_clock::now();
            if (!save()) {
                state.SkipWithError("a save failed");
                return;
            }
            elapsed =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = (micros[kSaves / 2 - 1] + micros[kSaves / 2]) / 2.0;
    state.counters["worst_us"] = micros.back();
    state.SetItemsProcessed(state.iterations() * kSaves);
}

void BM_CrashSafeSave(benchmark::State& state) {
    const BenchFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot make a folder for the files");
        return;
    }
    MeasureSaves(state, [&] {
        return engine::WriteFileAtomically(folder.path(), "user.dat", kUserData).ok();
    });
}
BENCHMARK(BM_CrashSafeSave)->Iterations(1)->Unit(benchmark::kMillisecond);

// The direct overwrite the crash-safe save replaces: a crash can leave half a file.
void BM_PlainOverwrite(benchmark::State& state) {
    const BenchFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot make a folder for the files");
        return;
    }
    const fs::path target = folder.path() / "user.dat";
    MeasureSaves(state, [&] {
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << kUserData;
        out.close();
        return static_cast<bool>(out);
    });
}
BENCHMARK(BM_PlainOverwrite)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
