#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/LanePlanner.h"

namespace {

// A road 2.8 either side, looked at 12 units ahead; steering and travel as fast, so a path
// moves one lane (about 0.25) per slice of about 0.25.
LaneGrid Grid() {
    return LaneGrid::For(2.8f, 10.0f, 10.0f, 12.0f);
}

LaneMark Wall(int slice, float left, float right) {
    return {LaneMark::Kind::Wall, slice, left, right, -40.0f, 0, false};
}

LaneMark Pickup(int slice, float left, float right, int babies) {
    return {LaneMark::Kind::Gain, slice, left, right, 3.0f, babies, false};
}

// A cell of a row on one slice that takes `babies`.
LaneMark Toll(int slice, float left, float right, int babies) {
    return {
        LaneMark::Kind::Toll, slice, left, right, -4.0f * static_cast<float>(babies), babies, true};
}

// A row across the whole road on `slice`: the left, middle and right cells take these.
std::vector<LaneMark> Row(int slice, int left, int middle, int right) {
    return {Toll(slice, -2.8f, -1.41f, left), Toll(slice, -1.4f, 1.4f, middle),
            Toll(slice, 1.41f, 2.8f, right)};
}

struct Case {
    std::string name;
    std::vector<LaneMark> marks;
    float startX;
    int babies;
    // The planned offset at `slice` must lie in [low, high].
    int slice;
    float low;
    float high;
    bool wipedOut;
};

class LanePlannerCases : public testing::TestWithParam<Case> {};

TEST_P(LanePlannerCases, FindsTheBestWay) {
    const Case& c = GetParam();
    const LaneGrid grid = Grid();
    LanePlanner planner;
    planner.Plan(grid, c.marks, c.startX, c.babies);
    const float x = planner.PathX(c.slice);
    EXPECT_GE(x, c.low);
    EXPECT_LE(x, c.high);
    EXPECT_EQ(planner.Score() <= LanePlanner::kWipeOut, c.wipedOut) << planner.Score();
    // Keys move the head one lane per slice at most.
    EXPECT_FLOAT_EQ(planner.PathX(0), grid.LaneX(grid.LaneAt(c.startX)));
    for (int k = 1; k < grid.slices; ++k) {
        EXPECT_LE(std::abs(planner.PathX(k) - planner.PathX(k - 1)), grid.laneStep * 1.001f)
            << "slice " << k;
    }
}

std::vector<LaneMark> Join(std::vector<LaneMark> a, const std::vector<LaneMark>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Plans, LanePlannerCases,
    testing::Values(
        Case{"KeepsItsLaneWhenNothingIsAhead", {}, 1.0f, 3, 30, 0.9f, 1.1f, false},
        Case{"GoesRoundAWall",
             {Wall(20, -1.2f, 1.2f), Wall(21, -1.2f, 1.2f)},
             0.0f,
             3,
             20,
             -2.8f,
             2.8f,
             false},
        Case{
            "TakesAPickupWithinReach", {Pickup(15, 1.8f, 2.4f, 0)}, 0.0f, 3, 15, 1.8f, 2.4f, false},
        Case{"LeavesAPickupBehindAWall",
             {Pickup(10, -0.3f, 0.3f, 0), Wall(10, -2.8f, 0.3f)},
             0.0f,
             3,
             10,
             0.31f,
             2.8f,
             false},
        Case{"PaysTheCheapestCell", Row(25, 3, 1, 2), 2.5f, 5, 25, -1.4f, 1.4f, false},
        Case{"AffordsACellWithTheBabiesTakenOnTheWay",
             Join({Pickup(8, -2.8f, -2.0f, 1), Pickup(9, -2.8f, -2.0f, 1)}, Row(30, 3, 5, 5)), 0.0f,
             1, 30, -2.8f, -1.41f, false},
        Case{"IsWipedOutByARowItCannotAfford", Row(25, 4, 4, 4), 0.0f, 3, 25, -2.8f, 2.8f, true}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(LaneGrid, CutsSlicesAsLongAsOneLaneStepOfSteering) {
    // At twice the steering speed the chain runs two slice lengths per lane.
    const LaneGrid grid = LaneGrid::For(2.8f, 10.0f, 20.0f, 28.0f);
    EXPECT_NEAR(grid.sliceLength, 2.0f * grid.laneStep, 1e-5f);
    EXPECT_FLOAT_EQ(grid.LaneX(0), -2.8f);
    EXPECT_FLOAT_EQ(grid.LaneX(grid.lanes - 1), 2.8f);
    EXPECT_GE(grid.Ahead(grid.slices - 1), 28.0f);
    EXPECT_EQ(grid.LaneAt(-9.0f), 0);
    EXPECT_EQ(grid.LaneAt(9.0f), grid.lanes - 1);
}

}  // namespace
