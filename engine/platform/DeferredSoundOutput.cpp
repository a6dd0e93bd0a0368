#include "engine/platform/DeferredSoundOutput.h"

#include <utility>

namespace engine {

DeferredSoundOutput::DeferredSoundOutput(std::future<std::unique_ptr<SoundOutput>> opening)
    : opening_(std::move(opening)) {}

// The opening thread may still run; it ends before the output it makes is dropped.
DeferredSoundOutput::~DeferredSoundOutput() {
    Ready();
}

SoundOutput& DeferredSoundOutput::Ready() {
    if (opening_.valid()) {
        output_ = opening_.get();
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
