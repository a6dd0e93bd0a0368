// Start-up of the windowed game to its first presented frame and out again, against the
// minimal SDL2 and OpenGL program that shows one frame (bramo-minimal-window) in the same run.
// Both run offscreen on Mesa with llvmpipe held to two threads, as a small machine would; each
// iteration starts the program afresh and waits for it to end.

#include <filesystem>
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

// Starts `arguments` and waits for it; false when it could not start or failed.
bool Run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunEachIteration(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        if (!Run(arguments)) {
            state.SkipWithError(("could not run " + arguments.front()).c_str());
            return;
        }
    }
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
