#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/SoundOutput.h"

namespace engine {

// A sound output that another thread is still opening (finding an audio device can take a
// good part of a start-up). The first call that needs the output waits for it, so no clip or
// effect asked for early is lost; an output that comes back null plays nothing.
class DeferredSoundOutput final : public SoundOutput {
public:
    // `wait` blocks until the opening thread is done and hands over its output; it is called
    // once.
    using Wait = std::function<std::unique_ptr<SoundOutput>()>;
    explicit DeferredSoundOutput(Wait wait);
    ~DeferredSoundOutput() override;
    DeferredSoundOutput(const DeferredSoundOutput&) = delete;
    DeferredSoundOutput& operator=(const DeferredSoundOutput&) = delete;

    [[nodiscard]] std::shared_ptr<const SoundClip> Load(const std::filesystem::path& file,
                                                        const std::string& path) override;
    void Play(const SoundClip& clip, float volume) override;
    void SetPaused(bool paused) override;
    void StopAll() override;

    // The opened output, waiting for it when it is not ready yet.
    SoundOutput& Ready();

private:
    Wait wait_;
    std::unique_ptr<SoundOutput> output_;
};

}  // namespace engine
