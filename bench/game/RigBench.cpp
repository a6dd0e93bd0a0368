// Cost of a baby's rig after its root moved, as every frame of a run moves each baby: the root
// placed anew and every object of the rig asked for its world matrix, as the renderer asks for
// each shape. Beside it, the same affine composes of a root and its children on plain arrays,
// with no engine objects. Per-baby figures stay flat from 100 to 10,000 babies when the cost
// grows linearly with the chain.

#include <cstddef>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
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
    for (std::size_t i = 0; i < babies; ++i) {
        models.push_back(BuildBabyModel(PlayerSkin::Default));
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
struct PlainRig {
    struct Node {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        int parent;
    };
    struct Affine {
        glm::mat3 linear;
        glm::vec3 position;
    };
    std::vector<Node> nodes;
    std::vector<Affine> world;

    explicit PlainRig(const std::vector<const engine::Transform*>& shape) {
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
        world.resize(nodes.size());
    }

    [[gnu::noinline]] void Compose() {
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const Node& node = nodes[k];
            glm::mat3 linear = glm::mat3_cast(node.rotation);
            linear[0] *= node.scale.x;
            linear[1] *= node.scale.y;
            linear[2] *= node.scale.z;
            if (node.parent < 0) {
                world[k] = {linear, node.position};
            } else {
                const Affine& up = world[static_cast<std::size_t>(node.parent)];
                world[k] = {up.linear * linear, up.linear * node.position + up.position};
            }
        }
    }
};

void BM_PlainRigComposes(benchmark::State& state) {
    const auto babies = static_cast<std::size_t>(state.range(0));
    const engine::World world;
    const std::unique_ptr<engine::GameObject> model = BuildBabyModel(PlayerSkin::Default);
    std::vector<const engine::Transform*> shape;
    Flatten(*model->transform(), shape);
    std::vector<PlainRig> rigs(babies, PlainRig(shape));
    float z = 0.0f;
    for (auto _ : state) {
        z += kStep;
        for (std::size_t i = 0; i < babies; ++i) {
            rigs[i].nodes.front().position = {static_cast<float>(i), 0.0f, z};
            rigs[i].Compose();
        }
        benchmark::DoNotOptimize(rigs.data());
    }
    Counters(state, babies, babies * shape.size());
}

BENCHMARK(BM_BabyRigWorldMatrices)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainRigComposes)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
