/*
 * Steps a new world once and expects its frame count to be one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
TEST(Smoke, Builds) {
    engine::World world;
    world.Step();
    EXPECT_EQ(world.clock().frameCount, 1);
}
