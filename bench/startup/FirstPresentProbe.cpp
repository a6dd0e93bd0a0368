// Preloaded into the programs the start-up benchmark starts: after each SDL_GL_SwapWindow it
// writes the monotonic clock, in nanoseconds, to the descriptor BRAMO_FIRST_PRESENT_FD names,
// so the benchmark reads when each frame was presented without the program's help.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using SwapWindow = void (*)(void*);

void ReportPresent() {
    const char* fd = std::getenv("BRAMO_FIRST_PRESENT_FD");
    if (fd == nullptr) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t nanoseconds = std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
    (void)!write(std::atoi(fd), &nanoseconds, sizeof nanoseconds);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(void* window) {
    static const auto swap = reinterpret_cast<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    swap(window);
    ReportPresent();
}
