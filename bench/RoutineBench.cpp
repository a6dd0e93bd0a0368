// Cost of routines per frame: 1,000 routines that are all waiting (nothing resumes: the cost
// of polling), 1,000 that resume every frame (`co_await NextFrame()` in a loop: poll, resume,
// suspend), and 1,000 started and ended per frame (frame allocation, first run, end, sweep).
// Each reads against the same world stepped without routines, run side by side.

#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routines/Routines.h"

namespace {

using engine::Routine;
using engine::World;

class Host : public engine::Behaviour {};

constexpr int kRoutines = 1'000;

Host& MakeHost() {
    return *engine::GameObject::Create("Host")->AddComponent<Host>();
}

Routine WaitsForever() {
    co_await engine::WaitForSeconds(1e9f);
}

Routine EveryFrame() {
    for (;;) {
        co_await engine::NextFrame();
    }
}

Routine OneFrame() {
    co_await engine::NextFrame();
}

void ReportPerRoutine(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRoutines);
    // Shown as seconds per routine per frame (with an SI prefix: "12n" is 12 ns).
    state.counters["per_routine"] = benchmark::Counter(
        kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The frame of the same world with no routines, to read the others against.
void BM_FrameWithoutRoutines(benchmark::State& state) {
    World world;
    static_cast<void>(MakeHost());
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
}
BENCHMARK(BM_FrameWithoutRoutines);

void BM_RoutinesWaiting(benchmark::State& state) {
    World world;
    Host& host = MakeHost();
    for (int i = 0; i < kRoutines; ++i) {
        engine::StartRoutine(host, WaitsForever());
    }
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    ReportPerRoutine(state);
}
BENCHMARK(BM_RoutinesWaiting);

void BM_RoutinesResumingEveryFrame(benchmark::State& state) {
    World world;
    Host& host = MakeHost();
    for (int i = 0; i < kRoutines; ++i) {
        engine::StartRoutine(host, EveryFrame());
    }
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    ReportPerRoutine(state);
}
BENCHMARK(BM_RoutinesResumingEveryFrame);

// Each frame starts 1,000 routines that end in the next frame's pass.
void BM_RoutinesStartedAndEnded(benchmark::State& state) {
    World world;
    Host& host = MakeHost();
    world.Step();
    for (auto _ : state) {
        for (int i = 0; i < kRoutines; ++i) {
            engine::StartRoutine(host, OneFrame());
        }
        world.Step();
    }
    ReportPerRoutine(state);
}
BENCHMARK(BM_RoutinesStartedAndEnded);

}  // namespace
