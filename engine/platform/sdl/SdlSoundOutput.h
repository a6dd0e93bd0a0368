#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DeferredSoundOutput.h"
#include "engine/platform/SoundOutput.h"

namespace engine {

// How the desktop opens its audio device.
struct SdlAudioSettings {
    // SDL audio driver to ask for ("dummy" has no device behind it); empty lets SDL choose.
    // It only counts while SDL's audio is not started yet.
    std::string driver;
    int frequency = 48000;
    // Mixer channels at first: how many effects play over each other. More are added while
    // all are busy, up to maxChannels; beyond that a new effect is dropped.
    int channels = 16;
    int maxChannels = 64;
};

// Sound effects mixed on SDL's audio device: .wav files (SDL's own loader) and .ogg Vorbis
// files decoded into memory, each play on a free channel at its own volume. The process
// shares one device; it closes when the last output and the last of its clips are gone.
class SdlSoundOutput final : public SoundOutput {
public:
    // The mixer on the audio device, or, when no device opens, a NullSoundOutput: one
    // warning says why, and the game goes on in silence.
    [[nodiscard]] static std::unique_ptr<SoundOutput> Open(const SdlAudioSettings& settings = {});
    // Open on a thread of its own, so that the search for a device overlaps the rest of the
    // start-up; the first use of the output waits for it. No other SDL subsystem may start or
    // stop until the output is Ready() (SDL counts its subsystems without a lock).
    [[nodiscard]] static std::unique_ptr<DeferredSoundOutput> OpenInBackground(
        const SdlAudioSettings& settings = {});
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    [[nodiscard]] std::shared_ptr<const SoundClip> Load(const std::filesystem::path& file,
                                                        const std::string& path) override;
    void Play(const SoundClip& clip, float volume) override;
    void SetPaused(bool paused) override;
    void StopAll() override;

    // The effects playing right now, by channel, at the volume of their channel.
    [[nodiscard]] std::vector<SoundPlay> playing() const;

    // The process's mixer device, shared by the outputs and their clips.
    class Device;

private:
    explicit SdlSoundOutput(std::shared_ptr<Device> device);

    std::shared_ptr<Device> device_;
};

}  // namespace engine
