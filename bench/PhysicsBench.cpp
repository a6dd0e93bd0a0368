// Cost of one overlap query against a scene of scattered colliders (a third each of boxes,
// spheres and capsules, turned and scaled at random), as the chain asks once per baby per
// frame. The colliders fill a cube whose size grows with their number, so a query of the
// chain's size meets a few of them and misses the rest whatever the count. Variants: the
// colliders as scene roots or grouped under parents (as track pieces are), and a query
// that meets every collider, which puts the whole list through the hierarchy sort. Beside
// them, the yardstick: the same queries against axis-aligned boxes on plain arrays, one slab
// test per axis, with no engine objects.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::World;

// Colliders per cubic unit: about three hits for a query capsule of radius 0.5 and length 1.
constexpr float kDensity = 1.0f / 1.4f / 1.4f / 1.4f;
constexpr int kGroupSize = 100;
constexpr int kQueries = 64;

float SideFor(int colliders) {
    return std::cbrt(static_cast<float>(colliders) / kDensity);
}

// Fills the world with `count` colliders in a cube of side SideFor(count); as roots, or in
// groups of kGroupSize under one parent each.
void Scatter(int count, bool grouped, std::mt19937& random) {
    const float side = SideFor(count);
    std::uniform_real_distribution<float> place(0.0f, side);
    std::uniform_real_distribution<float> size(0.5f, 1.5f);
    std::normal_distribution<float> turn;
    engine::Transform* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (grouped && i % kGroupSize == 0) {
            group = GameObject::Create("Group")->transform();
        }
        GameObject* object = GameObject::Create("Obstacle", grouped ? group : nullptr);
        engine::Transform& placement = *object->transform();
        placement.SetLocalPosition({place(random), place(random), place(random)});
        placement.SetLocalRotation(
            glm::normalize(glm::quat(turn(random), turn(random), turn(random), turn(random))));
        placement.SetLocalScale({size(random), size(random), size(random)});
        switch (i % 3) {
            case 0:
                object->AddComponent<engine::BoxCollider>();
                break;
            case 1:
                object->AddComponent<engine::SphereCollider>();
                break;
            default:
                object->AddComponent<engine::CapsuleCollider>()->direction = i % 2 == 0 ? 0 : 2;
                break;
        }
    }
}

struct Query {
    glm::vec3 point0;
    glm::vec3 point1;
    float radius;
};

std::vector<Query> ChainQueries(int count, std::mt19937& random) {
    std::uniform_real_distribution<float> place(0.0f, SideFor(count));
    std::vector<Query> queries;
    for (int i = 0; i < kQueries; ++i) {
        const glm::vec3 at(place(random), place(random), place(random));
        queries.push_back({at, at + glm::vec3(0.0f, 0.0f, 1.0f), 0.5f});
    }
    return queries;
}

void RunQueries(benchmark::State& state, const std::vector<Query>& queries) {
    // The first query brings every world matrix up to date; the steady state starts after.
    benchmark::DoNotOptimize(
        Physics::OverlapCapsule(queries[0].point0, queries[0].point1, queries[0].radius));
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        const Query& query = queries[next];
        next = (next + 1) % queries.size();
        const std::vector<engine::Collider*> found =
            Physics::OverlapCapsule(query.point0, query.point1, query.radius);
        hits += static_cast<std::int64_t>(found.size());
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits_per_query"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    state.counters["per_collider"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Few hits, colliders as scene roots.
void BM_OverlapCapsule(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    std::mt19937 random(7u);
    Scatter(count, /*grouped=*/false, random);
    RunQueries(state, ChainQueries(count, random));
}
BENCHMARK(BM_OverlapCapsule)->Arg(100)->Arg(1000);

// Few hits, colliders in groups under parents.
void BM_OverlapCapsuleGrouped(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    std::mt19937 random(7u);
    Scatter(count, /*grouped=*/true, random);
    RunQueries(state, ChainQueries(count, random));
}
BENCHMARK(BM_OverlapCapsuleGrouped)->Arg(1000);

// Every collider hit: the ordering of hits at its most expensive.
void BM_OverlapCapsuleEveryHit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    std::mt19937 random(7u);
    Scatter(count, state.range(1) != 0, random);
    const float side = SideFor(count);
    const glm::vec3 middle(0.5f * side);
    RunQueries(state, {{middle, middle, side}});
    state.SetLabel(state.range(1) != 0 ? "grouped" : "roots");
}
BENCHMARK(BM_OverlapCapsuleEveryHit)->Args({100, 0})->Args({1000, 0})->Args({1000, 1});

// The colliders of the yardstick whose boxes overlap the box around `query`. Out of line, so
// that instruction counts can be read per call (bench/README).
[[gnu::noinline]] void SlabLoop(const std::vector<glm::vec3>& centres,
                                const std::vector<glm::vec3>& halves, const Query& query,
                                std::vector<int>& found) {
    const glm::vec3 low = glm::min(query.point0, query.point1) - glm::vec3(query.radius);
    const glm::vec3 high = glm::max(query.point0, query.point1) + glm::vec3(query.radius);
    found.clear();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        bool inside = true;
        for (int axis = 0; axis < 3; ++axis) {
            inside = inside && centres[i][axis] + halves[i][axis] >= low[axis] &&
                     centres[i][axis] - halves[i][axis] <= high[axis];
        }
        if (inside) {
            found.push_back(static_cast<int>(i));
        }
    }
}

// The yardstick: each collider as an axis-aligned box of the same spread and size on plain
// arrays, and a query as the box around its capsule, overlapping where every axis does.
void BM_PlainSlabLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> place(0.0f, SideFor(count));
    std::uniform_real_distribution<float> size(0.25f, 0.75f);
    std::vector<glm::vec3> centres;
    std::vector<glm::vec3> halves;
    for (int i = 0; i < count; ++i) {
        centres.push_back({place(random), place(random), place(random)});
        halves.push_back({size(random), size(random), size(random)});
    }
    const std::vector<Query> queries = ChainQueries(count, random);
    std::size_t next = 0;
    std::int64_t hits = 0;
    std::vector<int> found;
    for (auto _ : state) {
        const Query& query = queries[next];
        next = (next + 1) % queries.size();
        SlabLoop(centres, halves, query, found);
        hits += static_cast<std::int64_t>(found.size());
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits_per_query"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    state.counters["per_collider"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainSlabLoop)->Arg(100)->Arg(1000);

}  // namespace
