#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

class Character;
class Element;

// A bot that plays like a careful player, through the input a finger or the keys give: it taps
// to start, then each frame looks along the road ahead of the chain's head, scores every lane
// by the babies, gems and keys it would take and the obstacle blocks it would meet (nearer
// things weigh more), and holds the arrow key towards the best lane until the head is there.
class CarefulBot final : public engine::InputSource {
public:
    // How far ahead along the road the bot looks.
    static constexpr float kLookAhead = 28.0f;
    // Frames the level waits on its first tap before the bot taps.
    static constexpr std::int64_t kTapDelay = 10;

    // `player` is the window's input, which keeps reaching the game; null without a window.
    explicit CarefulBot(std::unique_ptr<engine::InputSource> player = nullptr);

    void Poll(std::int64_t frame, std::vector<engine::InputEvent>& events) override;

    // The lane, as the head's sideways offset, that scores best for `chain` now; exposed
    // for the report and the tests.
    [[nodiscard]] float ChooseLane(const Character& chain);

private:
    // How much a head at sideways offset `x` gains (negative) or loses by `e`, which lies
    // `ahead` units in front of it.
    [[nodiscard]] float Cost(const Element& e, const Character& chain, float x, float ahead);
    // Holds `key` (or none) from this frame on.
    void Hold(std::optional<engine::Key> key, std::vector<engine::InputEvent>& events);

    std::unique_ptr<engine::InputSource> player_;
    std::int64_t waitingSince_ = -1;
    bool tapped_ = false;
    std::optional<engine::Key> held_;
    // Sideways offsets of the moving hazards on the last frame, for their speed.
    std::vector<std::pair<const void*, float>> lastHazardX_;
    std::vector<std::pair<const void*, float>> hazardX_;
};
