#include "engine/platform/sdl/SdlSoundOutput.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/sdl/ClipDecoder.h"

namespace engine {

// The process's one open audio device and the effects it mixes, one per channel. SDL calls
// Mix on its audio thread with the device locked; everything else locks it too.
class SdlSoundOutput::Device {
public:
    // The open device, opening it when none is; null with `error` set when it cannot open.
    static std::shared_ptr<Device> Acquire(const SdlAudioSettings& settings, std::string& error);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    [[nodiscard]] int frequency() const noexcept { return frequency_; }
    // Starts `samples` on a free channel, adding channels when all are busy; false when none
    // is left.
    bool Start(std::shared_ptr<const StereoSamples> samples, const std::string& path, float volume);
    [[nodiscard]] std::vector<SoundPlay> Playing() const;
    void SetPaused(bool paused);
    void StopAll();

private:
    // What one channel plays; nothing when `samples` is null.
    struct Voice {
        std::shared_ptr<const StereoSamples> samples;
        std::size_t at = 0;
        float volume = 0.0f;
        std::string path;
    };

    Device(SDL_AudioDeviceID id, int frequency, int channels, int maxChannels);
    static void Mix(void* device, Uint8* stream, int length);

    // Holds the device's lock while it lives.
    class Locked {
    public:
        explicit Locked(SDL_AudioDeviceID id) : id_(id) { SDL_LockAudioDevice(id_); }
        ~Locked() { SDL_UnlockAudioDevice(id_); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        SDL_AudioDeviceID id_;
    };

    SDL_AudioDeviceID id_ = 0;
    int frequency_;
    std::vector<Voice> voices_;
    std::size_t maxChannels_;
};

namespace {

// Samples of one clip, decoded for the device. Holds the device open while it exists; a
// channel that still plays it keeps its samples until it ends.
class MixerClip final : public SoundClip {
public:
    MixerClip(std::string path, std::shared_ptr<const StereoSamples> samples,
              std::shared_ptr<SdlSoundOutput::Device> device)
        : SoundClip(std::move(path)), samples_(std::move(samples)), device_(std::move(device)) {}

    [[nodiscard]] const std::shared_ptr<const StereoSamples>& samples() const noexcept {
        return samples_;
    }
    [[nodiscard]] const SdlSoundOutput::Device* device() const noexcept { return device_.get(); }

private:
    std::shared_ptr<const StereoSamples> samples_;
    std::shared_ptr<SdlSoundOutput::Device> device_;
};

std::weak_ptr<SdlSoundOutput::Device>& OpenDevice() {
    static std::weak_ptr<SdlSoundOutput::Device> device;
    return device;
}

std::mutex& OpeningLock() {
    static std::mutex lock;
    return lock;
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

constexpr Uint16 kBufferFrames = 1024;

}  // namespace

std::shared_ptr<SdlSoundOutput::Device> SdlSoundOutput::Device::Acquire(
    const SdlAudioSettings& settings, std::string& error) {
    const std::lock_guard opening(OpeningLock());
    if (auto device = OpenDevice().lock()) {
        return device;
    }
    if (!StartAudio(settings.driver)) {
        error = SDL_GetError();
        return nullptr;
    }
    const int channels = std::max(1, settings.channels);
    std::shared_ptr<Device> device(
        new Device(0, settings.frequency, channels, std::max(channels, settings.maxChannels)));
    SDL_AudioSpec wanted{};
    wanted.freq = settings.frequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &Device::Mix;
    wanted.userdata = device.get();
    // No changes allowed: SDL converts to the device's own format itself.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->id_ == 0) {
        error = SDL_GetError();
        // SDL's audio stays started for the rest of the process: stopping it joins the ALSA
        // device watcher, which looks at its stop flag only every 100 ms, and the game's exit
        // waits for this thread.
        return nullptr;
    }
    SDL_PauseAudioDevice(device->id_, 0);
    OpenDevice() = device;
    return device;
}

SdlSoundOutput::Device::Device(SDL_AudioDeviceID id, int frequency, int channels, int maxChannels)
    : id_(id),
      frequency_(frequency),
      voices_(static_cast<std::size_t>(channels)),
      maxChannels_(static_cast<std::size_t>(maxChannels)) {}

SdlSoundOutput::Device::~Device() {
    if (id_ != 0) {
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlSoundOutput::Device::Mix(void* device, Uint8* stream, int length) {
    auto& self = *static_cast<Device*>(device);
    float* out = reinterpret_cast<float*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : self.voices_) {
        if (!voice.samples) {
            continue;
        }
        const StereoSamples& samples = *voice.samples;
        const std::size_t take = std::min(count, samples.size() - voice.at);
        for (std::size_t i = 0; i < take; ++i) {
            out[i] += samples[voice.at + i] * voice.volume;
        }
        voice.at += take;
        if (voice.at >= samples.size()) {
            voice.samples.reset();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

bool SdlSoundOutput::Device::Start(std::shared_ptr<const StereoSamples> samples,
                                   const std::string& path, float volume) {
    const Locked locked(id_);
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& voice) { return !voice.samples; });
    if (free == voices_.end()) {
        if (voices_.size() >= maxChannels_) {
            return false;
        }
        // Channels that exist keep playing; the first new one is free.
        const std::size_t busy = voices_.size();
        voices_.resize(std::min(busy * 2, maxChannels_));
        free = voices_.begin() + static_cast<std::ptrdiff_t>(busy);
    }
    *free = Voice{std::move(samples), 0, volume, path};
    return true;
}

std::vector<SoundPlay> SdlSoundOutput::Device::Playing() const {
    const Locked locked(id_);
    std::vector<SoundPlay> playing;
    for (const Voice& voice : voices_) {
        if (voice.samples) {
            playing.push_back({voice.path, voice.volume});
        }
    }
    return playing;
}

void SdlSoundOutput::Device::SetPaused(bool paused) {
    SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

void SdlSoundOutput::Device::StopAll() {
    const Locked locked(id_);
    for (Voice& voice : voices_) {
        voice.samples.reset();
    }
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

namespace {

// What the opening thread is given and hands back.
struct Opening {
    SdlAudioSettings settings;
    std::unique_ptr<SoundOutput> output;
};

int OpenOnItsThread(void* opening) {
    auto& asked = *static_cast<Opening*>(opening);
    asked.output = SdlSoundOutput::Open(asked.settings);
    return 0;
}

}  // namespace

std::unique_ptr<DeferredSoundOutput> SdlSoundOutput::OpenInBackground(
    const SdlAudioSettings& settings) {
    auto opening = std::make_shared<Opening>();
    opening->settings = settings;
    // An SDL thread, not a standard one: SDL frees what it keeps per thread (the error text,
    // for one) only for the threads it made.
    SDL_Thread* thread = SDL_CreateThread(&OpenOnItsThread, "sound-open", opening.get());
    if (thread == nullptr) {
        OpenOnItsThread(opening.get());
    }
    return std::make_unique<DeferredSoundOutput>([opening, thread] {
        if (thread != nullptr) {
            SDL_WaitThread(thread, nullptr);
        }
        return std::move(opening->output);
    });
}

SdlSoundOutput::SdlSoundOutput(std::shared_ptr<Device> device) : device_(std::move(device)) {}

SdlSoundOutput::~SdlSoundOutput() = default;

std::shared_ptr<const SoundClip> SdlSoundOutput::Load(const std::filesystem::path& file,
                                                      const std::string& path) {
    auto samples = std::make_shared<StereoSamples>();
    std::string error;
    if (!DecodeClip(file, device_->frequency(), *samples, error)) {
        log::Error("Sound clip '{}' cannot be decoded from {}: {}", path, file.string(), error);
        return nullptr;
    }
    return std::make_shared<const MixerClip>(path, std::move(samples), device_);
}

void SdlSoundOutput::Play(const SoundClip& clip, float volume) {
    const auto* mixerClip = dynamic_cast<const MixerClip*>(&clip);
    if (mixerClip == nullptr || mixerClip->device() != device_.get()) {
        log::Warning("Sound clip '{}' was not loaded by this output and is not played",
                     clip.path());
        return;
    }
    if (!device_->Start(mixerClip->samples(), clip.path(), std::clamp(volume, 0.0f, 1.0f))) {
        log::Debug("Sound clip '{}' dropped: every mixer channel is busy", clip.path());
    }
}

void SdlSoundOutput::SetPaused(bool paused) {
    device_->SetPaused(paused);
}

void SdlSoundOutput::StopAll() {
    device_->StopAll();
}

std::vector<SoundPlay> SdlSoundOutput::playing() const {
    return device_->Playing();
}

}  // namespace engine
