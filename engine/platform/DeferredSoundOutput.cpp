/*
 * Passes each sound call on to an output that Ready() obtains from the wait function on first use.
 * Later calls go straight to that stored output.
 */
#include "engine/platform/DeferredSoundOutput.h"

#include <utility>

namespace engine {

DeferredSoundOutput::DeferredSoundOutput(Wait wait) : wait_(std::move(wait)) {}

// The opening thread may still run; it ends before the output it makes is dropped.
DeferredSoundOutput::~DeferredSoundOutput() {
    Ready();
}

SoundOutput& DeferredSoundOutput::Ready() {
    if (wait_) {
        // wait_ is emptied before it is called, so a non-empty wait_ means the output has not been
        // asked for yet, and no later call waits again.
        output_ = std::exchange(wait_, nullptr)();
        if (!output_) {
            output_ = std::make_unique<NullSoundOutput>();
        }
    }
    return *output_;
}

std::shared_ptr<const SoundClip> DeferredSoundOutput::Load(const std::filesystem::path& file,
                                                           const std::string& path) {
    return Ready().Load(file, path);
}

void DeferredSoundOutput::Play(const SoundClip& clip, float volume) {
    Ready().Play(clip, volume);
}

void DeferredSoundOutput::SetPaused(bool paused) {
    Ready().SetPaused(paused);
}

void DeferredSoundOutput::StopAll() {
    Ready().StopAll();
}

}  // namespace engine
