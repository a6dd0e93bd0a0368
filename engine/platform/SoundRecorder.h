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
    void SetPaused(bool paused) override { paused_ = paused; }
    void StopAll() override { ++stops_; }

    // Files decoded, oldest first.
    [[nodiscard]] const std::vector<std::filesystem::path>& loads() const noexcept {
        return loads_;
    }
    // Clips started, oldest first.
    [[nodiscard]] const std::vector<SoundPlay>& plays() const noexcept { return plays_; }
    // Whether the effects are held now.
    [[nodiscard]] bool paused() const noexcept { return paused_; }
    // How many times every effect was ended.
    [[nodiscard]] int stops() const noexcept { return stops_; }

private:
    std::vector<std::filesystem::path> loads_;
    std::vector<SoundPlay> plays_;
    bool paused_ = false;
    int stops_ = 0;
};

}  // namespace engine
