/*
 * Keeps a world's renderer and its render hook together in the world's statics. Installing swaps
 * the renderer first, then adds or removes the hook to match.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"

namespace engine {
namespace {

// The renderer a world owns and the frame hook that runs it.
struct RendererSlot {
    std::unique_ptr<Renderer> renderer;
    int hook = 0;
};

}  // namespace

Renderer* InstallRenderer(World& world, std::unique_ptr<Renderer> renderer) {
    RendererSlot& slot = world.Statics<RendererSlot>();
    slot.renderer = std::move(renderer);
    // A hook of 0 means none is added. Swapping one renderer for another keeps the existing hook;
    // a second one would draw each frame twice.
    if (slot.renderer && slot.hook == 0) {
        slot.hook = world.AddFrameHook(FramePhase::Render, [&world] {
            // Looked up at each run, because the renderer may have been replaced since the hook
            // was added.
            if (Renderer* installed = world.Statics<RendererSlot>().renderer.get()) {
                installed->Render(world);
            }
        });
    } else if (!slot.renderer && slot.hook != 0) {
        world.RemoveFrameHook(slot.hook);
        slot.hook = 0;
    }
    return slot.renderer.get();
}

Renderer* InstalledRenderer(World& world) {
    return world.Statics<RendererSlot>().renderer.get();
}

}  // namespace engine
