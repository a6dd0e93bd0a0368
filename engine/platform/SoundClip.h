#pragma once

#include <string>
#include <string_view>

namespace engine {

// A loaded sound effect, named by its resource path ("Sounds/gem"). Clips never change once
// loaded and are shared by whoever holds them; a back end derives from this to keep its
// decoded samples.
class SoundClip {
public:
    explicit SoundClip(std::string path) : path_(std::move(path)) {}
    virtual ~SoundClip() = default;
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // The resource path the clip was loaded from.
    [[nodiscard]] const std::string& path() const noexcept { return path_; }

private:
    std::string path_;
};

}  // namespace engine
