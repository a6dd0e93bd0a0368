#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/SoundClip.h"

namespace engine {

// A clip started at a volume.
struct SoundPlay {
    std::string path;
    float volume = 0.0f;
    friend bool operator==(const SoundPlay&, const SoundPlay&) = default;
};

// Where one-shot sound effects go: decodes clip files and plays clips over each other.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // The clip decoded from `file` under its resource path, or null (logged) when the file
    // cannot be decoded.
    [[nodiscard]] virtual std::shared_ptr<const SoundClip> Load(const std::filesystem::path& file,
                                                                const std::string& path) = 0;
    // Plays `clip` once at `volume` (0 to 1) over whatever is already playing.
    virtual void Play(const SoundClip& clip, float volume) = 0;
    // Holds every effect where it is, or lets the held ones go on.
    virtual void SetPaused(bool paused) = 0;
    // Ends every effect that is playing or held.
    virtual void StopAll() = 0;
};

// Plays nothing: headless runs and machines without an audio device. Every file loads.
class NullSoundOutput final : public SoundOutput {
public:
    [[nodiscard]] std::shared_ptr<const SoundClip> Load(const std::filesystem::path& file,
                                                        const std::string& path) override;
    void Play(const SoundClip& clip, float volume) override;
    void SetPaused(bool paused) override;
    void StopAll() override;
};

}  // namespace engine
