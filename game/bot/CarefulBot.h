#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "game/bot/LanePlanner.h"
#include "game/bot/RoadIndex.h"

class Character;
class Level;

// A bot that plays like a careful player, through the input a finger or the keys give: it taps
// to start, then plans the head's way along the road ahead, lane by lane, to take babies, gems
// and keys, pass the hazards and barriers, go through the cells of rows it can afford with the
// fewest losses and fly through the finish balloons, and holds the arrow key towards that way.
// It indexes the level's elements by distance once and plans again every few frames, or at once
// when the chain is thrown back or its length changes.
class CarefulBot final : public engine::InputSource {
public:
    // How far ahead along the road the bot looks.
    static constexpr float kLookAhead = 28.0f;
    // Frames the level waits on its first tap before the bot taps.
    static constexpr std::int64_t kTapDelay = 10;
    // Frames a plan is followed before the bot plans again.
    static constexpr int kReplanFrames = 12;

    // `player` is the window's input, which keeps reaching the game; null without a window.
    explicit CarefulBot(std::unique_ptr<engine::InputSource> player = nullptr);

    void Poll(std::int64_t frame, std::vector<engine::InputEvent>& events) override;

private:
    // The sideways offset the head of `chain` on `level` should be at on the next frame.
    [[nodiscard]] float ChooseLane(const Character& chain, Level& level);
    // Plans again when the plan is old or no longer fits the chain.
    void Replan(const Character& chain, const Level& level, float distance);
    // Holds `key` (or none) from this frame on.
    void Hold(std::optional<engine::Key> key, std::vector<engine::InputEvent>& events);

    std::unique_ptr<engine::InputSource> player_;
    std::int64_t waitingSince_ = -1;
    bool tapped_ = false;
    std::optional<engine::Key> held_;

    RoadIndex index_;
    engine::Ref<Level> indexed_;
    LaneGrid grid_;
    LanePlanner planner_;
    std::vector<LaneMark> marks_;
    bool planned_ = false;
    float planDistance_ = 0.0f;
    int planAge_ = 0;
    std::size_t planBabies_ = 0;
};
