#include <cstddef>
#include <random>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ProgressWorld.h"
#include "ShuffledHttpClient.h"

namespace {

// Over a network that delays, reorders and drops requests, the backend never stores older
// progress after newer, never loses what it acknowledged, and ends with the last save.
TEST(UploadOrder, TheBackendFollowsTheSavesInOrderOverAnUnreliableNetwork) {
    // Thousands of dropped uploads are logged; they are kept off the test's output.
    const LogCapture quiet;
    auto network = std::make_shared<ShuffledHttpClient>(20261225);
    ProgressWorld world(network);
    world.Start().LoadData();
    for (int frame = 0; frame < 20 && !world.progress().loaded(); ++frame) {
        world.Step();
    }
    ASSERT_TRUE(world.progress().loaded());

    std::mt19937 random(7);
    std::uniform_int_distribution<int> savesInRound(1, 5);
    std::uniform_int_distribution<int> framesBetween(1, 3);
    std::size_t checked = 0;
    const auto expectInOrder = [&](int round) {
        for (; checked < network->stored.size(); ++checked) {
            if (checked > 0) {
                ASSERT_GE(network->stored[checked], network->stored[checked - 1])
                    << "older progress landed after newer, round " << round;
            }
        }
        if (!network->acknowledged.empty()) {
            ASSERT_GE(network->stored.back(), network->acknowledged.back())
                << "acknowledged progress was lost, round " << round;
        }
    };

    int points = 0;
    for (int round = 0; round < 10'000; ++round) {
        network->failureRate = 0.3;
        for (int save = savesInRound(random); save > 0; --save) {
            world.profile().SetCoins(++points);
            world.Step(framesBetween(random));
            expectInOrder(round);
        }
        network->failureRate = 0.0;
        world.StepUntilUploadsLanded();
        expectInOrder(round);
        ASSERT_TRUE(world.progress().uploads().idle());
        if (network->acknowledged.back() == points) {
            ASSERT_EQ(network->stored.back(), points) << "round " << round;
            continue;
        }
        // The last upload failed: the next save carries the same progress again.
        world.profile().SetCoins(points);
        world.Step();
        world.StepUntilUploadsLanded();
        expectInOrder(round);
        ASSERT_EQ(network->stored.back(), points) << "round " << round;
    }
}

}  // namespace
