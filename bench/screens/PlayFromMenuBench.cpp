// From pressing Play on the main menu to the first frame of the run: the Gameplay scene built
// and drawn, and then the frame in which its Home screen shows over it, with the GL renderer
// on an offscreen context. Each of 20 presses starts from a freshly loaded main menu; the
// medians are reported.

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
#include "game/core/SceneID.h"
#include "game/loop/Gameplay.h"
#include "game/online/FirebaseRewardSystem.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kPresses = 20;
// Frames the menu runs before Play is pressed.
constexpr int kMenuFrames = 5;
// A press that has not reached the run after this many frames is a failure.
constexpr int kMostFrames = 30;

using Milliseconds = std::chrono::duration<double, std::milli>;

void Step(engine::World& world) {
    world.Step(engine::FrameClock::kFixedDelta);
    engine::GlRenderer::WaitForFrame();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool HomeShown(engine::World& world) {
    return world.GetSceneByBuildIndex(static_cast<int>(SceneID::Home)) != nullptr;
}

void BM_PlayFromMenuToFirstFrame(benchmark::State& state) {
    ScreenBenchWorld bench("play bench", kWidth, kHeight);
    if (!bench.error().empty()) {
        state.SkipWithError(bench.error().c_str());
        return;
    }
    engine::World& world = bench.world();

    std::vector<double> toGameplay;
    std::vector<double> toHome;
    for (auto _ : state) {
        world.LoadScene("MainMenu");
        for (int frame = 0; frame < kMenuFrames; ++frame) {
            Step(world);
        }
        FirebaseRewardSystem* menu = FirebaseRewardSystem::instance();
        if (menu == nullptr || !menu->startButton) {
            state.SkipWithError("the main menu has no Play button");
            return;
        }
        const auto pressed = std::chrono::steady_clock::now();
        menu->startButton->onClick.Invoke();
        int frames = 0;
        while (Gameplay::Instance() == nullptr && frames++ < kMostFrames) {
            Step(world);
        }
        toGameplay.push_back(Milliseconds(std::chrono::steady_clock::now() - pressed).count());
        while (!HomeShown(world) && frames++ < kMostFrames) {
            Step(world);
        }
        // The frame that shows Home is the one after its scene has loaded.
        Step(world);
        toHome.push_back(Milliseconds(std::chrono::steady_clock::now() - pressed).count());
        if (frames >= kMostFrames) {
            state.SkipWithError("Play never reached the run");
            return;
        }
    }
    state.counters["to_gameplay_frame_ms"] = Median(toGameplay);
    state.counters["to_home_frame_ms"] = Median(toHome);
}

BENCHMARK(BM_PlayFromMenuToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(kPresses);

}  // namespace
