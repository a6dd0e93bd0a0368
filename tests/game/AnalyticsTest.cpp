/*
 * Puts recorders in place of a fresh world's analytics and haptics services, makes calls through
 * the game's own wrappers and compares what the recorders saw. The world takes ownership of the
 * recorder and Install hands back a reference, so the reference must not be used after the world
 * is gone. The recorder goes in before the first call it should see.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/AnalyticsRecorder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "game/core/Analytics.h"
#include "game/core/Haptic.h"

namespace analytics_test {

using engine::HapticPulse;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(AnalyticsTest, EventsReachTheSinkInOrderWithTheirParameters) {
    engine::World world;
    auto& recorder =
        engine::AnalyticsLog::Install(world, std::make_unique<engine::AnalyticsRecorder>());
    Analytics* analytics = Analytics::Instance();
    analytics->Init();
    EXPECT_EQ(Analytics::Instance(), analytics);

    // Calls with no, one and two name-value pairs; the pairs must arrive in argument order.
    analytics->LogEvent("win_7");
    analytics->LogEvent("lose_3", "reason", "obstacle");
    analytics->LogEvent("skin", "name", "Boxer", "source", "chest");

    const auto& events = recorder.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (engine::AnalyticsEvent{"win_7", {}}));
    EXPECT_EQ(events[1], (engine::AnalyticsEvent{"lose_3", {{"reason", "obstacle"}}}));
    EXPECT_EQ(events[2],
              (engine::AnalyticsEvent{"skin", {{"name", "Boxer"}, {"source", "chest"}}}));
}

TEST(HapticTest, EachHelperSendsItsOwnPulseKind) {
    engine::World world;
    auto& recorder = engine::Haptics::Install(world, std::make_unique<engine::HapticsRecorder>());

    Haptic::Selection();
    Haptic::Success();
    Haptic::Warning();
    Haptic::Failure();
    Haptic::LightImpact();
    Haptic::MediumImpact();
    Haptic::HeavyImpact();
    Haptic::Pulse(HapticPulse::LightImpact);

    // The seven helpers above are called in the order of kHapticPulses, so the table itself is the
    // expected list and the direct Pulse call adds an eighth entry. Reordering or extending the
    // table means changing the calls to match.
    std::vector<HapticPulse> expected(std::begin(engine::kHapticPulses),
                                      std::end(engine::kHapticPulses));
    expected.push_back(HapticPulse::LightImpact);
    EXPECT_THAT(recorder.pulses(), ElementsAreArray(expected));
}

}  // namespace analytics_test
