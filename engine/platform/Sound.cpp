/*
 * Plays short sounds by path for the current world. The installed finder turns a path into a file,
 * the world's output loads it, and the clip is cached under its path so later plays skip both
 * steps. Pause and mute are checked here before a sound reaches the output, and a sound asked for
 * meanwhile is dropped, not queued.
 */
#include "engine/platform/Sound.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// What sound keeps per world.
struct SoundStatics {
    // Destroyed after the clips, which a back end may need to free them.
    std::unique_ptr<SoundOutput> output = std::make_unique<NullSoundOutput>();
    Sound::FileFinder finder;
    bool warnedNoFinder = false;
    bool paused = false;
    bool muted = false;
    // Must stay declared below output, since members are destroyed in reverse order. The
    // transparent comparison lets LoadClip search by string_view without building a string.
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips;
};

SoundStatics& Current() {
    return World::Require().Statics<SoundStatics>();
}

std::optional<std::filesystem::path> FindClipFile(SoundStatics& statics, std::string_view path) {
    if (!statics.finder) {
        if (!statics.warnedNoFinder) {
            statics.warnedNoFinder = true;
            log::Warning("Sound has no file finder installed, so no clip can be found");
        }
        return std::nullopt;
    }
    // The order of kExtensions decides: when a path has files of several kinds, the first match
    // wins.
    for (const std::string_view extension : Sound::kExtensions) {
        if (auto file = statics.finder(path, extension)) {
            return file;
        }
    }
    return std::nullopt;
}

// NaN counts as silence: it would otherwise reach the back end's volume arithmetic.
float ClampVolume(float volume) {
    // NaN is tested first because std::clamp would pass it through; 1.5 becomes 1 and -0.2 becomes
    // 0.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void Sound::InstallOutput(World& world, std::unique_ptr<SoundOutput> output) {
    SoundStatics& statics = world.Statics<SoundStatics>();
    // The old clips go first: they may belong to the old output.
    statics.clips.clear();
    statics.output = output ? std::move(output) : std::make_unique<NullSoundOutput>();
    // The world's pause carries over to the new output. Mute needs no such step, as PlayOneShot
    // checks it.
    if (statics.paused) {
        statics.output->SetPaused(true);
    }
}

void Sound::SetFileFinder(World& world, FileFinder finder) {
    SoundStatics& statics = world.Statics<SoundStatics>();
    statics.finder = std::move(finder);
    // A world left without a finder again gets one fresh warning.
    statics.warnedNoFinder = false;
}

std::shared_ptr<const SoundClip> Sound::LoadClip(std::string_view path) {
    SoundStatics& statics = Current();
    if (const auto cached = statics.clips.find(path); cached != statics.clips.end()) {
        return cached->second;
    }
    const auto file = FindClipFile(statics, path);
    if (!file) {
        return nullptr;
    }
    std::string key(path);
    auto clip = statics.output->Load(*file, key);
    // A failed load is not cached, so the next call searches and loads again.
    if (clip) {
        statics.clips.emplace(std::move(key), clip);
    }
    return clip;
}

void Sound::PlayOneShot(const SoundClip& clip, float volume) {
    SoundStatics& statics = Current();
    if (statics.paused || statics.muted) {
        return;
    }
    statics.output->Play(clip, ClampVolume(volume));
}

bool Sound::PlayOneShot(std::string_view path, float volume) {
    // Loading comes before the pause and mute checks, so a missing clip is reported even in
    // silence, and true does not mean that anything was heard.
    const auto clip = LoadClip(path);
    if (!clip) {
        log::Error("{} not exist", path);
        return false;
    }
    PlayOneShot(*clip, volume);
    return true;
}

void Sound::SetPaused(bool paused) {
    SoundStatics& statics = Current();
    if (statics.paused != paused) {
        statics.paused = paused;
        statics.output->SetPaused(paused);
    }
}

bool Sound::paused() {
    return Current().paused;
}

void Sound::SetMuted(bool muted) {
    SoundStatics& statics = Current();
    // Only the change to muted stops playing sounds; unmuting does not bring them back.
    if (muted && !statics.muted) {
        statics.output->StopAll();
    }
    statics.muted = muted;
}

bool Sound::muted() {
    return Current().muted;
}

}  // namespace engine
