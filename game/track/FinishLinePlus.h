#pragma once

#include "game/track/FinishLine.h"

// A finish stretch without balloons, on the road rather than in the air, on which the chain
// makes one jump. It is counted in the level's length, unlike a plain finish line.
class FinishLinePlus : public FinishLine {
public:
    // A finish without balloons has nothing to place.
    void Init() override {}
    // The chain stays on the ground.
    [[nodiscard]] bool IsAirLine() const override { return false; }
    // Starts the fading (of no balloons), plays the take-off sound and makes the chain jump.
    void Enter() override;
};
