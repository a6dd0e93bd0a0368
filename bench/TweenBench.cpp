// Cost of advancing running tweens by one frame: 10,000 objects, each with a local move that
// lasts far longer than the run, stepped one frame per iteration. Read against two baselines
// run side by side: the same frame with no tweens (what the frame itself costs) and a frame
// hook that writes the same interpolated positions by hand (what the work costs without the
// tween machinery).

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::World;

constexpr int kTweens = 10'000;
// Long enough that no tween ends during a run.
constexpr float kDuration = 1.0e6f;

std::vector<Transform*> BuildObjects() {
    std::vector<Transform*> transforms;
    transforms.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        transforms.push_back(GameObject::Create("Moved")->transform());
    }
    return transforms;
}

void ReportPerTween(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kTweens);
    // Shown as seconds per tween (with an SI prefix: "12n" is 12 ns).
    state.counters["per_tween"] = benchmark::Counter(
        kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TweenFrame(benchmark::State& state) {
    World world;
    for (Transform* transform : BuildObjects()) {
        engine::tween::LocalMove(*transform, {1.0f, 2.0f, 3.0f}, kDuration);
    }
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    ReportPerTween(state);
}
BENCHMARK(BM_TweenFrame);

// The same objects and frame with nothing to tween.
void BM_TweenFrameBaselineEmpty(benchmark::State& state) {
    World world;
    const std::vector<Transform*> transforms = BuildObjects();
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    ReportPerTween(state);
}
BENCHMARK(BM_TweenFrameBaselineEmpty);

// The same positions written by a hand-made loop in the tween phase.
void BM_TweenFrameBaselineByHand(benchmark::State& state) {
    World world;
    const std::vector<Transform*> transforms = BuildObjects();
    double elapsed = 0.0;
    world.AddFrameHook(engine::FramePhase::Tweens, [&] {
        elapsed += static_cast<double>(world.clock().deltaTime);
        const auto t = static_cast<float>(elapsed / kDuration);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        for (Transform* transform : transforms) {
            transform->SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f) * eased);
        }
    });
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    ReportPerTween(state);
}
BENCHMARK(BM_TweenFrameBaselineByHand);

// Making 10,000 tweens and letting them finish in the next frame: the cost of a short-lived
// tween from creation to sweep.
void BM_TweenMakeAndFinish(benchmark::State& state) {
    World world;
    const std::vector<Transform*> transforms = BuildObjects();
    world.Step();
    for (auto _ : state) {
        for (Transform* transform : transforms) {
            engine::tween::LocalMove(*transform, {1.0f, 2.0f, 3.0f}, 0.0f);
        }
        world.Step();
    }
    ReportPerTween(state);
}
BENCHMARK(BM_TweenMakeAndFinish);

}  // namespace
