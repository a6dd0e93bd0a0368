#include <cstdlib>

#include <benchmark/benchmark.h>

// The entry point of the benchmarks that open a GL context: offscreen Mesa, with llvmpipe held
// to the two threads a small machine can give it. Both must be set before the first context;
// the caller's own settings win.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
