// Cost of a baby's rig after its root moved, as every frame of a run moves each baby: the root
// placed anew and every object of the rig asked for its world matrix, as the renderer asks for
// each shape. Beside it, the same affine composes of a root and its children on plain arrays,
// with no engine objects. Per-baby figures stay flat from 100 to 10,000 babies when the cost
// grows linearly with the chain.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/chain/BabyModels.h"
#include "game/core/PlayerSkin.h"

namespace {

constexpr float kStep = 0.1f;

// Every transform of the tree under `at`, parents before their children.
void Flatten(const engine::Transform& at, std::vector<const engine::Transform*>& out) {
    out.push_back(&at);
    for (std::size_t i = 0; i < at.childCount(); ++i) {
        Flatten(*at.GetChild(i), out);
    }
}

void Counters(benchmark::State& state, std::size_t babies, std::size_t objects) {
    state.counters["per_baby"] = benchmark::Counter(
        static_cast<double>(babies),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["objects_per_baby"] = static_cast<double>(objects) / static_cast<double>(babies);
}

// One frame of the rigs: each root moved along z, then every world matrix read. Kept out of
// line so that instruction counts can be read per call (bench/README).
[[gnu::noinline]] void MoveRigs(const std::vector<std::unique_ptr<engine::GameObject>>& models,
                                const std::vector<const engine::Transform*>& rig, float z) {
    for (std::size_t i = 0; i < models.size(); ++i) {
        models[i]->transform()->SetLocalPosition({static_cast<float>(i), 0.0f, z});
    }
    for (const engine::Transform* placement : rig) {
        benchmark::DoNotOptimize(&placement->localToWorldMatrix());
    }
}

void BM_BabyRigWorldMatrices(benchmark::State& state) {
    const auto babies = static_cast<std::size_t>(state.range(0));
    const engine::World world;
    std::vector<std::unique_ptr<engine::GameObject>> models;
    std::vector<const engine::Transform*> rig;
    // Every baby a clone of one built model, as the game instantiates its babies: a clone is
    // built top down, so its objects lie in the order a walk through its tree visits them.
    const std::unique_ptr<engine::GameObject> source = BuildBabyModel(PlayerSkin::Default);
    for (std::size_t i = 0; i < babies; ++i) {
        models.push_back(engine::CloneTree(*source));
        models.back()->transform()->SetLocalRotation(engine::Euler(0.0f, 10.0f, 0.0f));
        Flatten(*models.back()->transform(), rig);
    }
    float z = 0.0f;
    for (auto _ : state) {
        z += kStep;
        MoveRigs(models, rig, z);
    }
    Counters(state, babies, rig.size());
}

// The same rig on plain arrays: local placements, the index of each parent (parents first)
// and one 4x3 affine compose per object.
struct PlainNode {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    int parent;
};
struct PlainAffine {
    glm::mat3 linear;
    glm::vec3 position;
};

// The rig's local placements in the order of `shape`, parents first.
std::vector<PlainNode> PlainNodes(const std::vector<const engine::Transform*>& shape) {
    std::vector<PlainNode> nodes;
    for (const engine::Transform* placement : shape) {
        int parent = -1;
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            if (shape[k] == placement->parent()) {
                parent = static_cast<int>(k);
            }
        }
        nodes.push_back({placement->localPosition(), placement->localRotation(),
                         placement->localScale(), parent});
    }
    return nodes;
}

// One object's world placement from its parent's (null for the root).
PlainAffine ComposePlain(const PlainNode& node, const PlainAffine* up) {
    glm::mat3 linear = glm::mat3_cast(node.rotation);
    linear[0] *= node.scale.x;
    linear[1] *= node.scale.y;
    linear[2] *= node.scale.z;
    if (up == nullptr) {
        return {linear, node.position};
    }
    return {up->linear * linear, up->linear * node.position + up->position};
}

struct PlainRig {
    std::vector<PlainNode> nodes;
    std::vector<PlainAffine> world;

    explicit PlainRig(const std::vector<const engine::Transform*>& shape)
        : nodes(PlainNodes(shape)), world(nodes.size()) {}

    void MoveRoot(const glm::vec3& position) { nodes.front().position = position; }

    [[gnu::noinline]] void Compose() {
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const PlainNode& node = nodes[k];
            world[k] = ComposePlain(
                node, node.parent < 0 ? nullptr : &world[static_cast<std::size_t>(node.parent)]);
        }
    }
};

// The same composes with each object in one record laid out like a pooled transform: on
// whole cache lines, a flag on the first that is read and cleared only when set, the local
// placement with a stamp that every compose writes, the world matrix starting a line of its
// own. Beside the plain rig (92 bytes an object in two arrays) they show how much of the
// growth with the number of babies the lines an object touches account for.
struct TwoLineRecord {
    bool changed = true;
    PlainNode node;
    std::uint64_t stamp = 0;
    alignas(64) PlainAffine world;
};
struct ThreeLineRecord {
    bool changed = true;
    alignas(64) PlainNode node;
    std::uint64_t stamp = 0;
    alignas(64) PlainAffine world;
};
static_assert(sizeof(TwoLineRecord) == 128 && sizeof(ThreeLineRecord) == 192);

template <class Record>
struct PlainRecordRig {
    std::vector<Record> records;

    explicit PlainRecordRig(const std::vector<const engine::Transform*>& shape) {
        for (const PlainNode& node : PlainNodes(shape)) {
            records.emplace_back().node = node;
        }
    }

    void MoveRoot(const glm::vec3& position) {
        records.front().node.position = position;
        records.front().changed = true;
    }

    [[gnu::noinline]] void Compose() {
        for (Record& record : records) {
            if (record.changed) {
                record.changed = false;
            }
            const int parent = record.node.parent;
            record.world = ComposePlain(
                record.node,
                parent < 0 ? nullptr : &records[static_cast<std::size_t>(parent)].world);
            ++record.stamp;
        }
    }
};

template <class Rig>
void BM_PlainRigComposes(benchmark::State& state) {
    const auto babies = static_cast<std::size_t>(state.range(0));
    const engine::World world;
    const std::unique_ptr<engine::GameObject> model = BuildBabyModel(PlayerSkin::Default);
    std::vector<const engine::Transform*> shape;
    Flatten(*model->transform(), shape);
    std::vector<Rig> rigs(babies, Rig(shape));
    float z = 0.0f;
    for (auto _ : state) {
        z += kStep;
        for (std::size_t i = 0; i < babies; ++i) {
            rigs[i].MoveRoot({static_cast<float>(i), 0.0f, z});
            rigs[i].Compose();
        }
        benchmark::DoNotOptimize(rigs.data());
    }
    Counters(state, babies, babies * shape.size());
}

BENCHMARK(BM_BabyRigWorldMatrices)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainRigComposes<PlainRig>)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainRigComposes<PlainRecordRig<TwoLineRecord>>)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainRigComposes<PlainRecordRig<ThreeLineRecord>>)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
