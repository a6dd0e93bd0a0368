#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Input of a bot that plays by itself, added to the player's input: after a short wait it taps
// the middle of the screen once (what starts play), then steers with the arrow keys in a slow
// pattern: left, let go, right, let go, so that the chain weaves across the road. The pattern
// follows the frame count alone, so a run at a fixed delta repeats itself.
class BotInput final : public InputSource {
public:
    // Frames before the tap, and between the tap and the first steer.
    static constexpr std::int64_t kTapFrame = 30;
    static constexpr std::int64_t kFirstSteerFrame = kTapFrame + 30;
    // Frames each key is held, and frames without steering after it.
    static constexpr std::int64_t kSteerFrames = 40;
    static constexpr std::int64_t kCoastFrames = 40;

    // `player` is the window's input, which keeps reaching the game (Escape, for instance).
    explicit BotInput(std::unique_ptr<InputSource> player);

    void Poll(std::int64_t frame, std::vector<InputEvent>& events) override;

private:
    std::unique_ptr<InputSource> player_;
};

}  // namespace engine
