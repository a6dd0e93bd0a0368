// Cost of the chain's one contact query per frame on the element test levels: the capsule of
// the head (radius 0.3, from 0.3 to 0.7 above the road) on the element layer, asked at every
// unit of the road from start to end, so that the queries meet the pickups, rows, walls and
// movers where they stand as well as the road between them. The levels' element colliders
// are all in the world, as in play; the counters give them and the cost per collider, to read
// beside the engine benchmark's BM_OverlapCapsule/100 per_collider figure (scattered
// colliders, no element layer).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "HeadlessAttempt.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/chain/Character.h"
#include "game/core/GameConstanst.h"
#include "game/track/Level.h"
#include "game/track/LevelPart.h"

namespace {

constexpr std::array<const char*, 6> kLevels{
    "Levels/Test/Pickups",        "Levels/Test/BoxAndColorRows", "Levels/Test/PatrolAndSpin",
    "Levels/Test/BlocksAndCubes", "Levels/Test/BreakWall",       "Levels/Test/Movers",
};
constexpr float kCapsuleBottom = 0.3f;
constexpr float kCapsuleTop = 0.7f;
constexpr float kRadius = 0.3f;

struct Capsule {
    glm::vec3 bottom;
    glm::vec3 top;
};

// The head's capsule at every unit along the level's first part.
std::vector<Capsule> AlongTheRoad(LevelPart& part) {
    std::vector<Capsule> queries;
    const float length = part.Length();
    for (float at = 0.0f; at <= length; at += 1.0f) {
        const glm::vec3 point = part.GetPointAtTime(at / length);
        queries.push_back({point + glm::vec3(0.0f, kCapsuleBottom, 0.0f),
                           point + glm::vec3(0.0f, kCapsuleTop, 0.0f)});
    }
    return queries;
}

// Enabled colliders of the level's elements.
std::size_t ElementColliders(const Level& level) {
    std::size_t count = 0;
    for (const engine::Collider* collider :
         level.gameObject()->GetComponentsInChildren<engine::Collider>()) {
        if (collider->enabled() && collider->gameObject()->layer() == GameConstanst::Element) {
            ++count;
        }
    }
    return count;
}

void BM_ContactQueryOnTestLevel(benchmark::State& state) {
    const char* path = kLevels[static_cast<std::size_t>(state.range(0))];
    HeadlessAttempt attempt(path);
    const Level& level = *HeadlessAttempt::Game().level;
    const std::vector<Capsule> queries = AlongTheRoad(*level.CurrentPart());
    const int mask = HeadlessAttempt::Game().character->layerMask;
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        const Capsule& query = queries[next];
        next = (next + 1) % queries.size();
        const std::vector<engine::Collider*> found =
            engine::Physics::OverlapCapsule(query.bottom, query.top, kRadius, mask);
        hits += static_cast<std::int64_t>(found.size());
        benchmark::DoNotOptimize(found.data());
    }
    const auto colliders = static_cast<double>(ElementColliders(level));
    state.SetLabel(std::string(path).substr(sizeof("Levels/Test/") - 1));
    state.counters["colliders"] = colliders;
    state.counters["hits_per_query"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    state.counters["per_collider"] = benchmark::Counter(
        colliders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ContactQueryOnTestLevel)->DenseRange(0, static_cast<int>(kLevels.size()) - 1);

}  // namespace
