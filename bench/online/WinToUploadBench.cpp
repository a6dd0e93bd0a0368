// From a won level to the backend's acknowledgement of the upload that carries it, against
// the reference backend on loopback: the win raises the save, the next frame writes the file
// and hands the upload in, and frames go on (a millisecond apart, as the backend answers on
// its own threads) until the answer has been taken in.

#include <chrono>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "LoopbackBackend.h"
#include "ProgressWorld.h"
#include "game/loop/Gameplay.h"

namespace {

void StepFrame(ProgressWorld& world) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Argument 1: the backend hashes access codes at the cost the game's embedded backend uses;
// 0: at the cheapest cost, which leaves the rest of the way.
void BM_WinToUploadAcknowledged(benchmark::State& state) {
    LoopbackBackend backend({},
                            state.range(0) != 0 ? server::HashCost{} : server::HashCost::Minimum());
    const LoopbackBackend::User user = backend.Register("bench@example.com");
    ProgressWorld world(backend.client, backend.backend->settings());
    world.panel.identity = {"bench@example.com", user.uid, user.code};
    world.Start().LoadData();
    while (!world.panel.playEnabled) {
        StepFrame(world);
    }
    for (auto _ : state) {
        world.screens.Load("Gameplay");
        world.screens.StartRun();
        while (!world.progress().uploads().idle()) {
            StepFrame(world);
        }
        const std::uint64_t before = world.progress().uploads().submitted();
        const auto start = std::chrono::steady_clock::now();
        Gameplay::Instance()->Win();
        int frames = 0;
        while (world.progress().uploads().submitted() == before ||
               !world.progress().uploads().idle()) {
            StepFrame(world);
            ++frames;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        // Frames from the win to the answer: the save's own frame, then the wait.
        state.counters["frames"] = frames;
    }
    if (Profile::UnacknowledgedProgress()) {
        state.SkipWithError("an upload was not acknowledged");
    }
}
BENCHMARK(BM_WinToUploadAcknowledged)
    ->ArgName("embeddedHashCost")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
