// The level generator with the game's data: the wall time of one generated level (it must be
// ready within one frame, 16.7 ms), and the share of it the road's curve walk takes; and the
// careful bot over every authored level, in simulated seconds per wall second.

#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "game/bot/LevelRun.h"
#include "game/core/AssetManager.h"
#include "game/elements/ElementAnalysis.h"
#include "game/loop/GameContent.h"

namespace {

void BM_GenerateLevel(benchmark::State& state) {
    RegisterGameContent();
    engine::World world;
    auto& generator = *engine::GameObject::Create("Generator")->AddComponent<ElementAnalysis>();
    if (const engine::Status ready = generator.Prepare(); !ready.ok()) {
        state.SkipWithError(ready.message().c_str());
        return;
    }
    engine::Random::Seed(3);
    double walk = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        Level* level = generator.GenerateLevel(0.8f);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The road is walked twice in a generation (before and while it is built): the same
        // walk again, timed on its own.
        auto& road = *level->GetComponentInChildren<RoadCreator::GroupPath>();
        const auto walkStarted = std::chrono::steady_clock::now();
        road.CalculateEvenlySpacedPoints();
        walk +=
            2.0 *
            std::chrono::duration<double>(std::chrono::steady_clock::now() - walkStarted).count();
        engine::Destroy(level->gameObject());
        world.Step(1.0f / 60.0f);
    }
    state.counters["curve_walk_share"] = walk / total;
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);

void BM_AuthoredLevelsWithBot(benchmark::State& state) {
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        for (int level = 1; level <= AssetManager::levelCount; ++level) {
            simulated += PlayLevelWithBot(level, static_cast<std::uint32_t>(level)).seconds;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.counters["x_real_time"] = simulated / wall;
}
BENCHMARK(BM_AuthoredLevelsWithBot)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
