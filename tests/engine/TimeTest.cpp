/*
 * Checks that each World::Step advances the clock behind the static Time accessors, and that bad
 * input cannot corrupt it. Neither GameObject::Create nor Time is told which world to use, so a
 * World has to be alive first; the fixture provides one. TimeProbe records what Time reports from
 * inside Update, while other checks read Time between steps. The TimeClockTest cases do without
 * the fixture: one drives a FrameClock directly, the other nests two worlds.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::time_test {
namespace {

// What Time said during each Update.
class TimeProbe : public Behaviour {
public:
    struct Sample {
        float delta;
        float unscaledDelta;
        float time;
        float realtime;
        std::int64_t frame;
    };
    std::vector<Sample> samples;

protected:
    void Update() override {
        // The values fill Sample by position, so their order must match its fields.
        samples.push_back({Time::deltaTime(), Time::unscaledDeltaTime(), Time::time(),
                           Time::realElapsed(), Time::frameCount()});
    }
};

class TimeTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(TimeTest, UpdateSeesTheClockOfItsOwnFrame) {
    auto* probe = GameObject::Create("Probe")->AddComponent<TimeProbe>();
    world.Step(0.1f);
    // A different delta from the first step, so a value left over from the previous frame would
    // show. Time adds up to 0.1 + 0.25 = 0.35.
    world.Step(0.25f);
    ASSERT_EQ(probe->samples.size(), 2u);
    EXPECT_FLOAT_EQ(probe->samples[0].delta, 0.1f);
    EXPECT_FLOAT_EQ(probe->samples[0].time, 0.1f);
    EXPECT_EQ(probe->samples[0].frame, 1);
    EXPECT_FLOAT_EQ(probe->samples[1].delta, 0.25f);
    EXPECT_FLOAT_EQ(probe->samples[1].unscaledDelta, 0.25f);
    EXPECT_FLOAT_EQ(probe->samples[1].time, 0.35f);
    EXPECT_FLOAT_EQ(probe->samples[1].realtime, 0.35f);
    EXPECT_EQ(probe->samples[1].frame, 2);
}

TEST_F(TimeTest, HeadlessFramesDefaultToASixtiethOfASecond) {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    world.Step();
    EXPECT_EQ(FrameClock::kFixedDelta, 1.0f / 60.0f);
    EXPECT_EQ(Time::deltaTime(), FrameClock::kFixedDelta);
    EXPECT_EQ(Time::unscaledDeltaTime(), FrameClock::kFixedDelta);
    // Starts at 1 because one step was already taken, which makes 60 frames and one second in
    // total.
    for (int i = 1; i < 60; ++i) {
        world.Step();
    }
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-6f);
    EXPECT_NEAR(Time::realElapsed(), 1.0f, 1e-6f);
}

TEST_F(TimeTest, TimeScaleScalesDeltaAndZeroFreezesScaledTime) {
    world.Step(0.1f);
    Time::SetTimeScale(0.5f);
    // The frame already stepped keeps its delta; the scale applies from the next one.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);

    Time::SetTimeScale(0.0f);
    auto* probe = GameObject::Create("Probe")->AddComponent<TimeProbe>();
    for (int i = 0; i < 3; ++i) {
        world.Step(0.1f);
    }
    // Update still runs at scale zero. This has to be an ASSERT, as samples[2] is read below.
    ASSERT_EQ(probe->samples.size(), 3u);
    for (const TimeProbe::Sample& sample : probe->samples) {
        EXPECT_EQ(sample.delta, 0.0f);
        EXPECT_FLOAT_EQ(sample.unscaledDelta, 0.1f);
        // 0.1 from the first step plus 0.05 from the half-speed one; the frozen frames add
        // nothing.
        EXPECT_FLOAT_EQ(sample.time, 0.15f);
    }
    // Real time ignores the scale: five steps of 0.1 so far.
    EXPECT_FLOAT_EQ(probe->samples[2].realtime, 0.5f);
    EXPECT_EQ(Time::frameCount(), 5);

    Time::SetTimeScale(2.0f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    // Resumes from the frozen 0.15 and adds 0.1 * 2.
    EXPECT_FLOAT_EQ(Time::time(), 0.35f);
}

TEST_F(TimeTest, UnusableScalesAndDeltasStopTimeInsteadOfPoisoningIt) {
    world.Step(0.1f);
    // NaN fails every ordered comparison, so a plain test for negative values would let it
    // through, and one NaN added to the total would stay there.
    for (const float scale : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Time::SetTimeScale(scale);
        EXPECT_EQ(Time::timeScale(), 0.0f) << scale;
        world.Step(0.1f);
        EXPECT_EQ(Time::deltaTime(), 0.0f) << scale;
        EXPECT_FLOAT_EQ(Time::time(), 0.1f) << scale;
    }
    // Back to normal speed, so that a zero below comes from the delta and not from the scale.
    Time::SetTimeScale(1.0f);
    for (const float delta : {-0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        world.Step(delta);
        EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f) << delta;
        EXPECT_FLOAT_EQ(Time::time(), 0.1f) << delta;
        // Three valid steps of 0.1, two of them taken while scaled time stood still.
        EXPECT_FLOAT_EQ(Time::realElapsed(), 0.3f) << delta;
    }
}

TEST_F(TimeTest, SmoothedDeltaFollowsTheScaledDeltaWithoutItsSpikes) {
    world.Step(0.02f);
    // With no earlier frames to blend with, the first delta is taken as it is.
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.02f);
    world.Step(0.5f);
    EXPECT_GT(Time::smoothDeltaTime(), 0.02f);
    EXPECT_LT(Time::smoothDeltaTime(), 0.25f);
    for (int i = 0; i < 100; ++i) {
        world.Step(0.02f);
    }
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.02f, 1e-5f);
    // It smooths what scaled time does, so it settles on zero while time is frozen.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) {
        world.Step(0.02f);
    }
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.0f, 1e-5f);
}

TEST(TimeClockTest, AnHourOfFramesAddsUpToAnHour) {
    // A float accumulator would be off by seconds after this many sixtieths.
    FrameClock clock;
    // 60 frames * 60 seconds * 60 minutes = 216000 steps.
    for (int i = 0; i < 60 * 60 * 60; ++i) {
        clock.Advance(FrameClock::kFixedDelta);
    }
    EXPECT_NEAR(clock.time, 3600.0, 1e-3);
    EXPECT_NEAR(clock.unscaledTime, 3600.0, 1e-3);
    EXPECT_EQ(clock.frameCount, 216000);
}

TEST(TimeClockTest, EachWorldKeepsItsOwnClock) {
    World outer;
    outer.Step(0.5f);
    {
        World inner;
        inner.Step(0.1f);
        EXPECT_FLOAT_EQ(Time::time(), 0.1f);
        EXPECT_EQ(Time::frameCount(), 1);
    }
    // Once the inner world is gone, Time reads the outer clock again, which the inner step did not
    // move.
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_EQ(outer.clock().frameCount, 1);
}

}  // namespace
}  // namespace engine::time_test
