// Frame times of the GL renderer on an offscreen context (Mesa's llvmpipe on a machine
// without a GPU): a busy level view stepped and drawn frame by frame, and beside it the
// yardstick of 2,000 instanced cubes under the same camera. Run it pinned to two cores
// (`taskset -c 0,1`) for figures a small machine would see.
//
// Each iteration steps and draws 120 frames (BRAMO_RENDER_BENCH_FRAMES, when set, says how
// many) and times each one to the end of its GPU work;
// the counters give the median and the worst frame in milliseconds, against the 16.7 ms of a
// 60 Hz display. Beside them: the median time the main thread takes to step and submit a
// frame (llvmpipe shades vertices and bins triangles there; its threads rasterise after), and
// the median processor time of a frame over all threads, which other programs on a shared
// machine disturb less than the wall time. With BRAMO_RENDER_BENCH_PNG=prefix the last frame of
// each size is written to prefix-WxH.png; with BRAMO_RENDER_BENCH_OCCLUSION=0 the renderer
// draws the meshes that nearer ones hide too.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "LevelScene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/HiddenGlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"

namespace {

constexpr int kFramesPerIteration = 120;
constexpr int kWarmUpFrames = 10;

int FramesPerIteration() {
    const char* frames = std::getenv("BRAMO_RENDER_BENCH_FRAMES");
    return frames != nullptr && std::atoi(frames) > 0 ? std::atoi(frames) : kFramesPerIteration;
}

// One measured frame, stepped and drawn to the end of its GPU work; returns the milliseconds
// the step took, before the wait. Not inlined, so that an instruction count (callgrind) can
// take the measured frames alone, without the warm-up that builds the rasteriser's shaders.
[[gnu::noinline]] double StepAndFinish(engine::World& world) {
    const auto start = std::chrono::steady_clock::now();
    world.Step();
    const std::chrono::duration<double, std::milli> submitted =
        std::chrono::steady_clock::now() - start;
    engine::GlRenderer::WaitForFrame();
    return submitted.count();
}

// Processor time used so far by every thread of this process, in milliseconds.
double ProcessMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Median(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void WriteSnapshot(const char* scene, int width, int height) {
    const char* prefix = std::getenv("BRAMO_RENDER_BENCH_PNG");
    if (prefix == nullptr) {
        return;
    }
    std::string error;
    const std::string path = std::string(prefix) + "-" + scene + "-" + std::to_string(width) + "x" +
                             std::to_string(height) + ".png";
    engine::gl::WritePng(engine::gl::ReadFramebuffer(width, height), path, error);
}

// Steps and draws the scene that `build` makes, timing each frame.
void RunFrames(benchmark::State& state, const char* scene, void (*build)()) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    std::string error;
    const auto window = engine::sdl::OpenHiddenGlWindow("render bench", width, height, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    {
        engine::World world;
        engine::Screen::SetResolution(width, height);
        auto created = engine::GlRenderer::Create(error);
        if (!created) {
            state.SkipWithError(("no renderer: " + error).c_str());
            return;
        }
        engine::GlRenderer* renderer = created.get();
        const char* occlusion = std::getenv("BRAMO_RENDER_BENCH_OCCLUSION");
        renderer->SetOcclusionTest(occlusion == nullptr || std::string(occlusion) != "0");
        engine::InstallRenderer(world, std::move(created));
        build();
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            world.Step();
        }
        engine::GlRenderer::WaitForFrame();

        std::vector<double> frames;
        std::vector<double> submits;
        std::vector<double> processor;
        const int framesPerIteration = FramesPerIteration();
        for (auto _ : state) {
            for (int frame = 0; frame < framesPerIteration; ++frame) {
                const double startProcessor = ProcessMilliseconds();
                const auto start = std::chrono::steady_clock::now();
                const double submitted = StepAndFinish(world);
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                frames.push_back(took.count());
                submits.push_back(submitted);
                processor.push_back(ProcessMilliseconds() - startProcessor);
            }
        }
        state.counters["submit_ms"] = Median(submits);
        state.counters["cpu_ms"] = Median(processor);
        state.counters["median_ms"] = Median(frames);
        state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
        state.counters["worst_ms"] = frames.back();
        state.counters["draw_calls"] = renderer->lastDrawCalls();
        state.counters["triangles"] = static_cast<double>(renderer->lastTriangles());
        state.counters["frames"] = static_cast<double>(frames.size());
        WriteSnapshot(scene, width, height);
    }
}

void BM_LevelFrame(benchmark::State& state) {
    RunFrames(state, "level", render_bench::BuildLevelScene);
}

void BM_CubesFrame(benchmark::State& state) {
    RunFrames(state, "cubes", render_bench::BuildCubesScene);
}

BENCHMARK(BM_LevelFrame)
    ->Args({1280, 720})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_CubesFrame)->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
