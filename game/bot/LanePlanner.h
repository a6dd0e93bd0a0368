#pragma once

#include <cstdint>
#include <vector>

// The stretch of road ahead of the head as the bot plans on it: lanes across the road, one
// lane step apart, and slices along it, each as long as the chain travels while the head
// steers one lane step at full speed. A path can so move at most one lane per slice.
struct LaneGrid {
    // Sideways offsets of the outermost lanes, either side of the middle.
    float halfWidth = 2.8f;
    float laneStep = 0.25f;
    // Distance along the road of one slice, and the game speed the slices were cut for.
    float sliceLength = 0.25f;
    float speed = 10.0f;
    int lanes = 0;
    int slices = 0;

    // A grid over `lookAhead` units of a road `halfWidth` either side, for a head that steers
    // `steerSpeed` units a second sideways while the chain runs at `speed`.
    [[nodiscard]] static LaneGrid For(float halfWidth, float steerSpeed, float speed,
                                      float lookAhead);

    [[nodiscard]] float LaneX(int lane) const noexcept {
        return -halfWidth + laneStep * static_cast<float>(lane);
    }
    // The nearest lane to sideways offset `x`.
    [[nodiscard]] int LaneAt(float x) const noexcept;
    // Distance ahead of the head of slice `k`.
    [[nodiscard]] float Ahead(int slice) const noexcept {
        return sliceLength * static_cast<float>(slice);
    }
    // Seconds until the head reaches slice `k`.
    [[nodiscard]] float TimeTo(int slice) const noexcept { return Ahead(slice) / speed; }
    // The first and last slices within [from, to] units ahead, clipped to the grid; first >
    // last when none is.
    void SlicesBetween(float from, float to, int& first, int& last) const noexcept;
};

// What the head meets on one slice over a span of lanes.
struct LaneMark {
    enum class Kind : std::uint8_t {
        // A pickup: `gain` to the score, and `babies` more in the chain.
        Gain,
        // A contact that costs a baby and throws the chain back: `gain` is its (negative) score.
        Wall,
        // One share of a cell that takes `babies` babies from the chain before it lets it
        // through; `gain` is the share's (negative) score. On the slice marked `settles` the
        // chain pays, and a chain without enough babies is wiped out.
        Toll,
    };
    Kind kind = Kind::Gain;
    int slice = 0;
    // Sideways offsets of the head between which the mark applies.
    float left = 0.0f;
    float right = 0.0f;
    float gain = 0.0f;
    int babies = 0;
    bool settles = false;
};

// Finds the path through the grid, one lane per slice, that scores best: it takes what it can
// and pays as little as it must, counting the babies the chain has on the way, so that a cell
// it cannot afford is as bad as losing the level.
class LanePlanner {
public:
    // Score of a chain wiped out.
    static constexpr float kWipeOut = -1000.0f;
    // Score of moving one lane, so that the path keeps its line when nothing is to be had.
    static constexpr float kLaneChange = -0.02f;

    // Plans from `startX` with `babies` in the chain; `Path` then answers.
    void Plan(const LaneGrid& grid, const std::vector<LaneMark>& marks, float startX, int babies);

    // Sideways offset of the planned path at slice `k` (the last slice beyond the grid).
    [[nodiscard]] float PathX(int slice) const noexcept;
    // The planned path's score.
    [[nodiscard]] float Score() const noexcept { return score_; }

private:
    [[nodiscard]] std::size_t At(int slice, int lane) const noexcept {
        return static_cast<std::size_t>(slice) * static_cast<std::size_t>(grid_.lanes) +
               static_cast<std::size_t>(lane);
    }

    LaneGrid grid_;
    // Per cell of the grid: what the marks give there, the best score of a path to it, the
    // babies that path holds, and the lane it came from.
    std::vector<float> gain_;
    std::vector<int> addBabies_;
    std::vector<float> best_;
    std::vector<int> babiesOf_;
    std::vector<std::int8_t> cameFrom_;
    // The settling tolls by slice: they depend on the babies the path holds.
    std::vector<const LaneMark*> settles_;
    std::vector<float> path_;
    float score_ = 0.0f;
};
