#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/platform/SoundClip.h"
#include "engine/platform/SoundOutput.h"

namespace engine {

class World;

// One-shot sound effects of the current world, by resource path ("Sounds/gem").
//
// Each world has one output (a NullSoundOutput until one is installed) and a cache of the
// clips it loaded. A clip path becomes a file through the world's file finder, trying
// ".wav" then ".ogg"; a path without a file is looked up again on every call. A clip asked
// for while the sound is paused or muted is still loaded (and a missing one reported), but
// not played.
class Sound {
public:
    // The file of an asset path with an extension, when there is one; the shape of
    // Resources::FindFile, which is what a running game installs.
    using FileFinder = std::function<std::optional<std::filesystem::path>(
        std::string_view path, std::string_view extension)>;
    // The file extensions of clips, in the order they are tried.
    static constexpr std::array<std::string_view, 2> kExtensions{".wav", ".ogg"};

    // Replaces the world's output and forgets the clips the previous one loaded.
    template <class T>
    static T& Install(World& world, std::unique_ptr<T> output) {
        T& installed = *output;
        InstallOutput(world, std::move(output));
        return installed;
    }
    // Sets how the world turns clip paths into files. Without a finder no clip is found.
    static void SetFileFinder(World& world, FileFinder finder);

    // The clip at `path`, loaded once per world; null when there is no file for it or the
    // file cannot be decoded. The caller reports a missing clip.
    [[nodiscard]] static std::shared_ptr<const SoundClip> LoadClip(std::string_view path);
    // Plays `clip` once at `volume`, clamped to 0..1, over anything already playing.
    static void PlayOneShot(const SoundClip& clip, float volume);
    // Loads and plays the clip at `path`; a missing clip logs "<path> not exist" and plays
    // nothing. True when the clip was started.
    static bool PlayOneShot(std::string_view path, float volume);

    // Holds the effects that play where they are (the game went to the background) or lets
    // them go on. Effects started while paused are not heard.
    static void SetPaused(bool paused);
    [[nodiscard]] static bool paused();
    // The player's switch: while muted, nothing plays and switching off ends what plays.
    static void SetMuted(bool muted);
    [[nodiscard]] static bool muted();

private:
    static void InstallOutput(World& world, std::unique_ptr<SoundOutput> output);
};

}  // namespace engine
