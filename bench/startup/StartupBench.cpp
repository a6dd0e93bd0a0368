// Start-up of the windowed game to its first presented frame and out again, against the
// minimal SDL2 and OpenGL program that shows one frame (bramo-minimal-window) in the same run.
// Both run offscreen on Mesa with llvmpipe held to two threads, as a small machine would; each
// iteration starts the program afresh and waits for it to end. The time is to exit; the
// counter first_frame_ms is from the start to the end of the first SDL_GL_SwapWindow, and
// last_frame_ms to the end of the last, which a preloaded probe (libbramo-first-present.so)
// reports through a pipe. The game runs one frame of its scene, so its last frame is the
// first of the whole scene, after the backdrop it shows while the scene loads.

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

// Where this benchmark's executable lies: the build's bench folder.
std::filesystem::path BenchFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::int64_t NowNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// One run of a program: when it started, when it first and last presented (0 when it did
// not), and whether it ended well.
struct Run {
    std::int64_t started = 0;
    std::int64_t presented = 0;
    std::int64_t lastPresented = 0;
    bool ok = false;
};

// Starts `arguments` with the probe preloaded and waits for it.
Run Start(std::vector<std::string> arguments) {
    Run run;
    std::array<int, 2> pipe{-1, -1};
    if (::pipe(pipe.data()) != 0) {
        return run;
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    environment.push_back(
        fmt::format("LD_PRELOAD={}", (BenchFolder() / "libbramo-first-present.so").string()));
    environment.push_back(fmt::format("BRAMO_FIRST_PRESENT_FD={}", pipe[1]));
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    pid_t child = 0;
    run.started = NowNanoseconds();
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned == 0) {
        std::int64_t presented = 0;
        while (::read(pipe[0], &presented, sizeof presented) == sizeof presented) {
            run.presented = run.presented == 0 ? presented : run.presented;
            run.lastPresented = presented;
        }
        int status = 0;
        run.ok = waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                 WEXITSTATUS(status) == 0 && run.presented != 0;
    }
    ::close(pipe[0]);
    return run;
}

void RunEachIteration(benchmark::State& state, const std::vector<std::string>& arguments) {
    double firstFrameMs = 0.0;
    double lastFrameMs = 0.0;
    for (auto _ : state) {
        const Run run = Start(arguments);
        if (!run.ok) {
            state.SkipWithError(("could not run " + arguments.front()).c_str());
            return;
        }
        firstFrameMs += static_cast<double>(run.presented - run.started) / 1e6;
        lastFrameMs += static_cast<double>(run.lastPresented - run.started) / 1e6;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = firstFrameMs / iterations;
    state.counters["last_frame_ms"] = lastFrameMs / iterations;
}

void BM_GameFirstFrame(benchmark::State& state) {
    RunEachIteration(state, {(BenchFolder().parent_path() / "app" / "bramo").string(), "--frames",
                             "1", "--size", "540x960"});
}
BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_MinimalFirstFrame(benchmark::State& state) {
    RunEachIteration(state, {(BenchFolder() / "bramo-minimal-window").string()});
}
BENCHMARK(BM_MinimalFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
