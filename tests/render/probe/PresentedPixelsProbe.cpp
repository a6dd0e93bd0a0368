// Preloaded into the game by the launch-frame test: before each SDL_GL_SwapWindow it reads the
// pixels at the centre and at a corner of the frame about to be presented and prints them to
// standard error, "presented frame N: centre R G B, corner R G B", so the test sees what the
// window showed first without the program's help.

#include <cstdio>
#include <dlfcn.h>

namespace {

using SwapWindow = void (*)(void*);
using GetProcAddress = void* (*)(const char*);
using GetDrawableSize = void (*)(void*, int*, int*);
using GetIntegerv = void (*)(unsigned, int*);
using BindFramebuffer = void (*)(unsigned, unsigned);
using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);

constexpr unsigned kReadFramebuffer = 0x8CA8;
constexpr unsigned kReadFramebufferBinding = 0x8CAA;
constexpr unsigned kRgba = 0x1908;
constexpr unsigned kUnsignedByte = 0x1401;

template <class Function>
Function Find(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

void PrintPixels(void* window, int frame) {
    static const auto getProcAddress = Find<GetProcAddress>("SDL_GL_GetProcAddress");
    static const auto drawableSize = Find<GetDrawableSize>("SDL_GL_GetDrawableSize");
    static const auto getIntegerv = reinterpret_cast<GetIntegerv>(getProcAddress("glGetIntegerv"));
    static const auto bindFramebuffer =
        reinterpret_cast<BindFramebuffer>(getProcAddress("glBindFramebuffer"));
    static const auto readPixels = reinterpret_cast<ReadPixels>(getProcAddress("glReadPixels"));
    int width = 0;
    int height = 0;
    drawableSize(window, &width, &height);
    int bound = 0;
    getIntegerv(kReadFramebufferBinding, &bound);
    bindFramebuffer(kReadFramebuffer, 0);
    unsigned char centre[4] = {};
    unsigned char corner[4] = {};
    readPixels(width / 2, height / 2, 1, 1, kRgba, kUnsignedByte, centre);
    readPixels(1, 1, 1, 1, kRgba, kUnsignedByte, corner);
    bindFramebuffer(kReadFramebuffer, static_cast<unsigned>(bound));
    std::fprintf(stderr, "presented frame %d: centre %d %d %d, corner %d %d %d\n", frame, centre[0],
                 centre[1], centre[2], corner[0], corner[1], corner[2]);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(void* window) {
    static const auto swap = reinterpret_cast<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static int frame = 0;
    PrintPixels(window, ++frame);
    swap(window);
}
