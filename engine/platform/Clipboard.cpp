/*
 * Passes clipboard calls on to a store held in the current world's statics.
 */
#include "engine/platform/Clipboard.h"

#include "engine/core/World.h"

namespace engine {
namespace {

struct ClipboardStatics {
    std::unique_ptr<ClipboardStore> store = std::make_unique<MemoryClipboard>();
};

}  // namespace

// A null `store` becomes an empty MemoryClipboard, so the text calls can use the pointer without
// checking it.
void Clipboard::InstallStore(World& world, std::unique_ptr<ClipboardStore> store) {
    world.Statics<ClipboardStatics>().store =
        store ? std::move(store) : std::make_unique<MemoryClipboard>();
}

std::string Clipboard::text() {
    return World::Require().Statics<ClipboardStatics>().store->GetText();
}

void Clipboard::SetText(const std::string& text) {
    World::Require().Statics<ClipboardStatics>().store->SetText(text);
}

}  // namespace engine
