#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SoundOutput.h"

namespace engine {

// Test double: remembers every file it decoded and every clip it played, in order.
class SoundRecorder final : public SoundOutput {
public:
    [[nodiscard]] std::shared_ptr<const SoundClip> Load(const std::filesystem::path& file,
                                                        const std::string& path) override;
    void Play(const SoundClip& clip, float volume) override;

    // Files decoded, oldest first.
    [[nodiscard]] const std::vector<std::filesystem::path>& loads() const noexcept {
        return loads_;
    }
    // Clips started, oldest first.
    [[nodiscard]] const std::vector<SoundPlay>& plays() const noexcept { return plays_; }

private:
    std::vector<std::filesystem::path> loads_;
    std::vector<SoundPlay> plays_;
};

}  // namespace engine
