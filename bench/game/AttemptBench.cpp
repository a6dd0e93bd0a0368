// Whole headless attempts of a test level: how many times faster than real time the game
// plays itself without a window, from scene load to the win.

#include <chrono>

#include <benchmark/benchmark.h>

#include "HeadlessAttempt.h"
#include "engine/core/Time.h"

namespace {

// An attempt that has not ended after this many frames (ten minutes of play) is broken.
constexpr int kFrameLimit = 60 * 600;

void BM_WholeAttempt(benchmark::State& state) {
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        HeadlessAttempt attempt("Levels/Level1");
        HeadlessAttempt::Game().Play();
        int frames = 0;
        while (!HeadlessAttempt::Ended()) {
            if (++frames > kFrameLimit) {
                state.SkipWithError("the attempt did not end");
                return;
            }
            attempt.Step();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        simulated += frames * static_cast<double>(engine::FrameClock::kFixedDelta);
    }
    state.counters["game_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = simulated / wall;
}
BENCHMARK(BM_WholeAttempt)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
