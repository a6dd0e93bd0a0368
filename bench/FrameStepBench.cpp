// Cost of one frame step per live object whose behaviour does nothing: what the frame loop
// itself costs (walking the update list, liveness checks, the hook calls), apart from any
// game code. Shapes: flat (every object a scene root), wide (100 roots of 99 children) and
// deep (100 chains of 100). Each shape also runs once with one behaviour toggled per frame,
// which makes the world rebuild its update list, as a frame that spawns or destroys does.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::World;

class EmptyUpdate : public Behaviour {
protected:
    void Update() override {}
};

constexpr int kObjects = 10'000;

enum class Shape : std::int64_t { Flat, Wide, Deep };

// Builds kObjects objects, each with one EmptyUpdate, in the given shape; returns the
// behaviour of the last object built.
EmptyUpdate* BuildObjects(Shape shape) {
    EmptyUpdate* last = nullptr;
    const auto add = [&](engine::Transform* parent) {
        GameObject* object = GameObject::Create("Object", parent);
        last = object->AddComponent<EmptyUpdate>();
        return object->transform();
    };
    switch (shape) {
        case Shape::Flat:
            for (int i = 0; i < kObjects; ++i) {
                add(nullptr);
            }
            break;
        case Shape::Wide:
            for (int root = 0; root < 100; ++root) {
                engine::Transform* parent = add(nullptr);
                for (int child = 1; child < 100; ++child) {
                    add(parent);
                }
            }
            break;
        case Shape::Deep:
            for (int root = 0; root < 100; ++root) {
                engine::Transform* parent = add(nullptr);
                for (int depth = 1; depth < 100; ++depth) {
                    parent = add(parent);
                }
            }
            break;
    }
    return last;
}

const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Flat:
            return "flat";
        case Shape::Wide:
            return "100x99";
        case Shape::Deep:
            return "100 chains of 100";
    }
    return "";
}

void ReportPerObject(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kObjects);
    // Shown as seconds per object (with an SI prefix: "12n" is 12 ns).
    state.counters["per_object"] = benchmark::Counter(
        kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Steady state: nothing changes between frames.
void BM_FrameStep(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    World world;
    BuildObjects(shape);
    // The first frame runs every Start; the steady state begins after it.
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    state.SetLabel(ShapeName(shape));
    ReportPerObject(state);
}
BENCHMARK(BM_FrameStep)
    ->Arg(static_cast<std::int64_t>(Shape::Flat))
    ->Arg(static_cast<std::int64_t>(Shape::Wide))
    ->Arg(static_cast<std::int64_t>(Shape::Deep));

// One behaviour is disabled or enabled before every frame, so each frame rebuilds the
// update list from the scene tree.
void BM_FrameStepAfterChange(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    World world;
    EmptyUpdate* toggled = BuildObjects(shape);
    world.Step();
    bool enabled = true;
    for (auto _ : state) {
        enabled = !enabled;
        toggled->SetEnabled(enabled);
        world.Step();
    }
    state.SetLabel(ShapeName(shape));
    ReportPerObject(state);
}
BENCHMARK(BM_FrameStepAfterChange)
    ->Arg(static_cast<std::int64_t>(Shape::Flat))
    ->Arg(static_cast<std::int64_t>(Shape::Wide))
    ->Arg(static_cast<std::int64_t>(Shape::Deep));

// The fixed cost of a frame with nothing in it, to read the per-object figures against.
void BM_FrameStepEmptyWorld(benchmark::State& state) {
    World world;
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
}
BENCHMARK(BM_FrameStepEmptyWorld);

}  // namespace
