// The result screen over the gameplay view, drawn by the GL renderer on an offscreen context
// (Mesa's llvmpipe on two threads): the whole frame, and the same frame with the screens'
// canvases switched off, so the difference is the user interface's share of the frame.
//
// The Gameplay scene of level 1 is loaded, its run started and lost, and the result screen
// left to finish its fill and pop-in before timing starts.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ScreenBenchWorld.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/SceneID.h"
#include "game/loop/Gameplay.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFramesPerIteration = 60;
// Enough for the skin bar and the claim button to have settled (2.2 s).
constexpr int kSettleFrames = 150;

// Median frame, in milliseconds, of `frames` stepped and drawn frames.
double MedianFrame(engine::World& world, int frames, std::vector<double>& all) {
    std::vector<double> times;
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(engine::FrameClock::kFixedDelta);
        engine::GlRenderer::WaitForFrame();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
        all.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void SetCanvasesEnabled(engine::World& world, bool enabled) {
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>(true)) {
        canvas->SetEnabled(enabled);
    }
}

void BM_ResultOverGameplay(benchmark::State& state) {
    ScreenBenchWorld bench("result bench", kWidth, kHeight);
    if (!bench.error().empty()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    engine::HeadlessApp& app = bench.app();
    engine::World& world = bench.world();
    world.LoadScene("Gameplay");
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(engine::FrameClock::kFixedDelta);
    }
    app.input().TapKey(engine::Key::Right);
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(engine::FrameClock::kFixedDelta);
    }
    Gameplay::Instance()->Lose();
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        world.Step(engine::FrameClock::kFixedDelta);
    }
    engine::GlRenderer::WaitForFrame();

    std::vector<double> withUi;
    std::vector<double> withoutUi;
    for (auto _ : state) {
        SetCanvasesEnabled(world, true);
        MedianFrame(world, kFramesPerIteration, withUi);
        SetCanvasesEnabled(world, false);
        MedianFrame(world, kFramesPerIteration, withoutUi);
    }
    SetCanvasesEnabled(world, true);
    std::sort(withUi.begin(), withUi.end());
    std::sort(withoutUi.begin(), withoutUi.end());
    const double full = withUi[withUi.size() / 2];
    const double bare = withoutUi[withoutUi.size() / 2];
    state.counters["frame_ms"] = full;
    state.counters["without_ui_ms"] = bare;
    state.counters["ui_share"] = full > 0.0 ? (full - bare) / full : 0.0;
}

BENCHMARK(BM_ResultOverGameplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
