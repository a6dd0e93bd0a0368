#include "engine/platform/sdl/SdlSoundOutput.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <string_view>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine {

// The process's one open mixer, with what each of its channels last started.
class SdlSoundOutput::Device {
public:
    // The open device, opening it when none is; null with `error` set when it cannot open.
    static std::shared_ptr<Device> Acquire(const SdlAudioSettings& settings, std::string& error);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // A channel that plays nothing, adding channels when all are busy; -1 when none is left.
    int FreeChannel();
    void Started(int channel, const std::string& path);
    [[nodiscard]] std::vector<SoundPlay> Playing() const;

private:
    Device(int channels, int maxChannels);

    std::vector<std::string> clipOfChannel_;
    int maxChannels_;
};

namespace {

// Samples of one clip, decoded for the device. Holds the device open while it exists.
class MixerClip final : public SoundClip {
public:
    MixerClip(std::string path, Mix_Chunk* chunk, std::shared_ptr<SdlSoundOutput::Device> device)
        : SoundClip(std::move(path)), chunk_(chunk), device_(std::move(device)) {}
    // Stops the channels that still play it, then frees it.
    ~MixerClip() override { Mix_FreeChunk(chunk_); }

    [[nodiscard]] Mix_Chunk* chunk() const noexcept { return chunk_; }
    [[nodiscard]] const SdlSoundOutput::Device* device() const noexcept { return device_.get(); }

private:
    Mix_Chunk* chunk_;
    std::shared_ptr<SdlSoundOutput::Device> device_;
};

std::weak_ptr<SdlSoundOutput::Device>& OpenDevice() {
    static std::weak_ptr<SdlSoundOutput::Device> device;
    return device;
}

// Starts SDL's audio, with the driver asked for when there is one.
bool StartAudio(const std::string& driver) {
    if (!driver.empty()) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    return started;
}

}  // namespace

std::shared_ptr<SdlSoundOutput::Device> SdlSoundOutput::Device::Acquire(
    const SdlAudioSettings& settings, std::string& error) {
    if (auto device = OpenDevice().lock()) {
        return device;
    }
    if (!StartAudio(settings.driver)) {
        error = SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        log::Warning("Sound: .ogg clips cannot be decoded: {}", Mix_GetError());
    }
    if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int channels = std::max(1, settings.channels);
    std::shared_ptr<Device> device(new Device(channels, std::max(channels, settings.maxChannels)));
    OpenDevice() = device;
    return device;
}

SdlSoundOutput::Device::Device(int channels, int maxChannels)
    : clipOfChannel_(static_cast<std::size_t>(Mix_AllocateChannels(channels))),
      maxChannels_(maxChannels) {}

SdlSoundOutput::Device::~Device() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlSoundOutput::Device::FreeChannel() {
    const int count = static_cast<int>(clipOfChannel_.size());
    for (int channel = 0; channel < count; ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    if (count >= maxChannels_) {
        return -1;
    }
    // Channels that exist keep playing; the first new one is free.
    const int grown = Mix_AllocateChannels(std::min(count * 2, maxChannels_));
    clipOfChannel_.resize(static_cast<std::size_t>(grown));
    return grown > count ? count : -1;
}

void SdlSoundOutput::Device::Started(int channel, const std::string& path) {
    clipOfChannel_[static_cast<std::size_t>(channel)] = path;
}

std::vector<SoundPlay> SdlSoundOutput::Device::Playing() const {
    std::vector<SoundPlay> playing;
    for (std::size_t channel = 0; channel < clipOfChannel_.size(); ++channel) {
        const int index = static_cast<int>(channel);
        if (Mix_Playing(index) != 0) {
            playing.push_back({clipOfChannel_[channel], static_cast<float>(Mix_Volume(index, -1)) /
                                                            static_cast<float>(MIX_MAX_VOLUME)});
        }
    }
    return playing;
}

std::unique_ptr<SoundOutput> SdlSoundOutput::Open(const SdlAudioSettings& settings) {
    std::string error;
    auto device = Device::Acquire(settings, error);
    if (!device) {
        log::Warning("Sound: no audio device opens ({}); sound effects stay silent", error);
        return std::make_unique<NullSoundOutput>();
    }
    return std::unique_ptr<SoundOutput>(new SdlSoundOutput(std::move(device)));
}

std::unique_ptr<DeferredSoundOutput> SdlSoundOutput::OpenInBackground(
    const SdlAudioSettings& settings) {
    return std::make_unique<DeferredSoundOutput>(
        std::async(std::launch::async, [settings] { return Open(settings); }));
}

SdlSoundOutput::SdlSoundOutput(std::shared_ptr<Device> device) : device_(std::move(device)) {}

SdlSoundOutput::~SdlSoundOutput() = default;

std::shared_ptr<const SoundClip> SdlSoundOutput::Load(const std::filesystem::path& file,
                                                      const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        log::Error("Sound clip '{}' cannot be decoded from {}: {}", path, file.string(),
                   Mix_GetError());
        return nullptr;
    }
    return std::make_shared<const MixerClip>(path, chunk, device_);
}

void SdlSoundOutput::Play(const SoundClip& clip, float volume) {
    const auto* mixerClip = dynamic_cast<const MixerClip*>(&clip);
    if (mixerClip == nullptr || mixerClip->device() != device_.get()) {
        log::Warning("Sound clip '{}' was not loaded by this output and is not played",
                     clip.path());
        return;
    }
    const int channel = device_->FreeChannel();
    if (channel < 0) {
        log::Debug("Sound clip '{}' dropped: every mixer channel is busy", clip.path());
        return;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) *
                                                     static_cast<float>(MIX_MAX_VOLUME))));
    if (Mix_PlayChannel(channel, mixerClip->chunk(), 0) < 0) {
        log::Warning("Sound clip '{}' cannot be played: {}", clip.path(), Mix_GetError());
        return;
    }
    device_->Started(channel, clip.path());
}

void SdlSoundOutput::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlSoundOutput::StopAll() {
    Mix_HaltChannel(-1);
}

std::vector<SoundPlay> SdlSoundOutput::playing() const {
    return device_->Playing();
}

}  // namespace engine
