#pragma once

#include <vector>

#include "game/bot/LanePlanner.h"
#include "game/bot/RoadIndex.h"

// How the bot's head meets the road: its contact radius, the trail distance at which the
// front baby follows it (a row charges the cell under that baby), and where it is.
struct HeadPlace {
    float distance = 0.0f;
    float radius = 0.3f;
    float bodyDistance = 0.8f;
};

// Scores of what the head meets, for the planner: taking a baby is worth a little less than
// losing one costs, so the bot never trades babies for babies; keys come before gems.
struct SightScores {
    static constexpr float kBaby = 3.0f;
    static constexpr float kKey = 3.0f;
    static constexpr float kGem = 1.0f;
    // A balloon pays ten gems and raises the multiplier.
    static constexpr float kBalloon = 12.0f;
    // Sideways, the head aims this close to a balloon's reach centre: well within its reach
    // and its trigger, as its reach is measured at the height the chain flies.
    static constexpr float kBalloonAim = 0.5f;
    static constexpr float kLostBaby = -4.0f;
    // Per slice of contact with a hazard or a barrier.
    static constexpr float kWall = -40.0f;
    // Kept between the head and a hazard beyond its contact radius.
    static constexpr float kWallMargin = 0.15f;
};

// Appends to `marks` what `index` holds between the head and the end of `grid`: pickups still
// on the road, hazards (moving ones where they will be when the head gets there), barriers,
// the cells of rows with what they still cost, and the finish balloons not yet reached.
void MarkRoadAhead(const RoadIndex& index, const HeadPlace& head, const LaneGrid& grid,
                   std::vector<LaneMark>& marks);
