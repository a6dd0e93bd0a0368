// Cost of cloning a 100-object template: a row of 9 lanes of 10 tiles under one root, every
// object with a behaviour whose fields include handles that point inside the tree. Compares
// a bare detached copy (CloneTree), a copy placed in a live scene (Instantiate: Awake and
// OnEnable run), and a whole spawn cycle (instantiate, a frame, destroy, a frame). The scene
// either holds only the clone or 10,000 other objects as well. A chain of growing depth
// shows how cloning scales with depth.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using engine::World;

class Tile : public Behaviour {
public:
    int lane = 0;
    float speed = 1.0f;
    std::string label;
    // The next tile of the same lane; the last one points back at the first.
    Ref<Tile> next;

    template <class V>
    void Fields(V& v) {
        v("lane", lane);
        v("speed", speed);
        v("label", label);
        v("next", next);
    }
};

class Spawner : public Behaviour {
public:
    glm::vec3 offset{0.0f};
    int count = 0;
    std::vector<Ref<Tile>> tiles;
    Ref<GameObject> anchor;

    template <class V>
    void Fields(V& v) {
        v("offset", offset);
        v("count", count);
        v("tiles", tiles);
        v("anchor", anchor);
    }
};

constexpr int kLanes = 9;
constexpr int kTilesPerLane = 10;
constexpr int kTemplateObjects = 1 + kLanes + kLanes * kTilesPerLane;
static_assert(kTemplateObjects == 100);

constexpr const char* kTemplatePath = "Bench/Row";

std::unique_ptr<GameObject> BuildRow() {
    std::unique_ptr<GameObject> root = GameObject::CreateDetached("Row");
    Spawner* rowSpawner = root->AddComponent<Spawner>();
    for (int laneIndex = 0; laneIndex < kLanes; ++laneIndex) {
        GameObject* lane = GameObject::Create("Lane", root->transform());
        lane->transform()->SetLocalPosition({static_cast<float>(laneIndex), 0.0f, 0.0f});
        Spawner* laneSpawner = lane->AddComponent<Spawner>();
        laneSpawner->offset = {0.0f, 0.0f, 2.0f};
        laneSpawner->count = kTilesPerLane;
        laneSpawner->anchor = root.get();
        rowSpawner->tiles.push_back(nullptr);
        for (int tileIndex = 0; tileIndex < kTilesPerLane; ++tileIndex) {
            GameObject* object = GameObject::Create("Tile", lane->transform());
            object->transform()->SetLocalPosition(
                {0.0f, 0.0f, 2.0f * static_cast<float>(tileIndex)});
            Tile* tile = object->AddComponent<Tile>();
            tile->lane = laneIndex;
            tile->label = "tile";
            laneSpawner->tiles.push_back(tile);
        }
        for (int tileIndex = 0; tileIndex < kTilesPerLane; ++tileIndex) {
            laneSpawner->tiles[static_cast<std::size_t>(tileIndex)]->next =
                laneSpawner->tiles[static_cast<std::size_t>((tileIndex + 1) % kTilesPerLane)];
        }
        rowSpawner->tiles.back() = laneSpawner->tiles.front();
    }
    rowSpawner->count = kLanes;
    rowSpawner->anchor = root.get();
    return root;
}

class EmptyUpdate : public Behaviour {
protected:
    void Update() override {}
};

// The template, after filling the active scene with `population` unrelated objects.
const GameObject& PrepareWorld(World& world, std::int64_t population) {
    engine::Resources::Register(kTemplatePath, BuildRow);
    for (std::int64_t i = 0; i < population; ++i) {
        GameObject::Create("Other")->AddComponent<EmptyUpdate>();
    }
    world.Step();
    return *engine::Resources::Load(kTemplatePath);
}

void ReportPerObject(benchmark::State& state) {
    // Shown as seconds per cloned object (with an SI prefix: "250n" is 250 ns).
    state.counters["per_object"] =
        benchmark::Counter(kTemplateObjects, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}

// A detached copy: objects, components, fields and handle remapping; no lifecycle.
void BM_CloneTree(benchmark::State& state) {
    World world;
    const GameObject& row = PrepareWorld(world, 0);
    for (auto _ : state) {
        std::unique_ptr<GameObject> copy = engine::CloneTree(row);
        benchmark::DoNotOptimize(copy.get());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    ReportPerObject(state);
}
BENCHMARK(BM_CloneTree)->Unit(benchmark::kMicrosecond);

// A detached copy of a chain of `depth` objects, each the only child of the one before:
// shows how the cost per object grows with the depth of the tree.
void BM_CloneChain(benchmark::State& state) {
    const auto depth = state.range(0);
    World world;
    std::unique_ptr<GameObject> chain = GameObject::CreateDetached("Link");
    engine::Transform* parent = chain->transform();
    for (std::int64_t i = 1; i < depth; ++i) {
        GameObject* link = GameObject::Create("Link", parent);
        link->AddComponent<Tile>();
        parent = link->transform();
    }
    for (auto _ : state) {
        std::unique_ptr<GameObject> copy = engine::CloneTree(*chain);
        benchmark::DoNotOptimize(copy.get());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(depth),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CloneChain)->Arg(10)->Arg(100)->Arg(1'000)->Unit(benchmark::kMicrosecond);

// A copy placed in the live scene: Awake and OnEnable of its 100 behaviours run. The clone
// is destroyed (with a frame step) outside the timed region.
void BM_Instantiate(benchmark::State& state) {
    World world;
    const GameObject& row = PrepareWorld(world, state.range(0));
    for (auto _ : state) {
        GameObject* clone = engine::Instantiate(row);
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        engine::Destroy(clone);
        world.Step();
        state.ResumeTiming();
    }
    ReportPerObject(state);
}
BENCHMARK(BM_Instantiate)->Arg(0)->Arg(10'000)->ArgName("others")->Unit(benchmark::kMicrosecond);

// A spawn as a game does it: instantiate, step a frame (Start and Update of the clone),
// destroy, step a frame (OnDisable and OnDestroy, removal).
void BM_InstantiateCycle(benchmark::State& state) {
    World world;
    const GameObject& row = PrepareWorld(world, state.range(0));
    for (auto _ : state) {
        GameObject* clone = engine::Instantiate(row);
        world.Step();
        engine::Destroy(clone);
        world.Step();
    }
    ReportPerObject(state);
}
BENCHMARK(BM_InstantiateCycle)
    ->Arg(0)
    ->Arg(10'000)
    ->ArgName("others")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
