#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class World;
}

// How one attempt of a saved level went when the careful bot played it.
struct LevelRun {
    int level = 0;
    bool won = false;
    // Babies in the chain as it reached the finish line; 0 when it never did.
    int babiesAtFinish = 0;
    // Multiplier balloons the chain reached, of those on the finish line it reached.
    int balloons = 0;
    int finishBalloons = 0;
    int gems = 0;
    int keys = 0;
    // Simulated seconds from the start of play to the end of the attempt.
    float seconds = 0.0f;
};

// Called once when the chain has travelled half the level; the attempt stops there when it
// answers false.
using HalfwayHook = std::function<bool(engine::World&)>;

// Plays saved level `level` headless with the careful bot, with the save and settings in
// memory, at the fixed delta and seeded with `seed`; gives up after `maxSeconds` of play.
[[nodiscard]] LevelRun PlayLevelWithBot(int level, std::uint32_t seed, float maxSeconds = 240.0f,
                                        const HalfwayHook& halfway = {});

// The run as one line of the level table.
[[nodiscard]] std::string FormatRun(const LevelRun& run);
