// Cost of the chain's layout, the part of Character.DoFrame that grows with the chain: the
// trail step, every follower placed between its trail points, turned along the chain and told
// its height above the road, and the one contact query of the frame. The chain runs in the
// game's own Gameplay scene on a straight road, its root pushed forward by one frame of travel
// before each layout as the level does in play. Beside it, the same arithmetic on plain arrays
// (lerp between trail points, a direction, a look rotation per follower) with no engine
// objects: the ratio of the two is what the object layer costs.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "HeadlessAttempt.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/Resources.h"
#include "game/chain/Character.h"
#include "game/core/GameConstanst.h"
#include "game/track/GroupPath.h"
#include "game/track/Level.h"

namespace {

constexpr float kRoadLength = 200.0f;
// Where along the road the chain runs: near the end, so that the first few hundred followers
// stand at different places of the road, as a long chain does on a long stretch.
constexpr float kTravelled = kRoadLength - 10.0f;
// One frame of travel at the game's speed of 10 units a second.
constexpr float kFrameTravel = 10.0f / 60.0f;
// Element colliders beside the road that the contact query walks but never touches.
constexpr int kRoadsideElements = 64;
constexpr float kRoadsideX = 20.0f;
constexpr float kBodyDistance = 0.7f;

// A straight road along +z whose chain starts with `followers` followers.
std::unique_ptr<engine::GameObject> StraightLevel(int followers) {
    auto root = engine::GameObject::CreateDetached("Level");
    root->AddComponent<Level>()->snakeLength = followers;
    engine::GameObject* road = engine::GameObject::Create("Road", root->transform());
    road->AddComponent<engine::MeshFilter>();
    road->AddComponent<RoadCreator::GroupPath>()->points = {{0.0f, 0.0f, 0.0f},
                                                            {0.0f, 0.0f, kRoadLength}};
    return root;
}

// The Gameplay scene of the game running the straight road, waiting in its Init state, with
// element colliders beside the road.
class Attempt {
public:
    explicit Attempt(int followers) : attempt_(RegisterStraightLevel(followers)) {
        for (int i = 0; i < kRoadsideElements; ++i) {
            engine::GameObject* element = engine::GameObject::Create("Roadside");
            element->SetLayer(GameConstanst::Element);
            element->transform()->SetPosition(
                {kRoadsideX, 0.0f, kRoadLength * static_cast<float>(i) / kRoadsideElements});
            element->AddComponent<engine::SphereCollider>();
        }
        attempt_.Step();
        HeadlessAttempt::Game().level->travelDistance = kTravelled;
    }

    [[nodiscard]] static Character& Chain() { return *HeadlessAttempt::Game().character; }

private:
    // The template path of the straight road with `followers` followers.
    static std::string RegisterStraightLevel(int followers) {
        std::string path = "Bench/Straight" + std::to_string(followers);
        engine::Resources::Register(path, [followers] { return StraightLevel(followers); });
        return path;
    }

    HeadlessAttempt attempt_;
};

void BM_CharacterDoFrame(benchmark::State& state) {
    const auto followers = static_cast<int>(state.range(0));
    const Attempt attempt(followers);
    Character& chain = attempt.Chain();
    engine::Transform& root = *chain.transform();
    for (auto _ : state) {
        chain.MoveTo(root.position() + glm::vec3(0.0f, 0.0f, kFrameTravel));
        chain.DoFrame();
    }
    benchmark::DoNotOptimize(chain.positions.data());
    state.counters["per_follower"] = benchmark::Counter(
        static_cast<double>(followers),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same layout on plain arrays: the trail, one position and rotation per follower.
struct PlainChain {
    glm::vec3 head{0.0f};
    std::vector<glm::vec3> trail;
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;

    explicit PlainChain(std::size_t followers)
        : positions(followers), rotations(followers, engine::kIdentityRotation) {
        for (std::size_t k = 0; k <= followers; ++k) {
            trail.push_back({0.0f, 0.0f, -kBodyDistance * static_cast<float>(k)});
        }
    }

    // Out of line, so that instruction counts can be read per call (bench/README).
    [[gnu::noinline]] void Layout() {
        float f = glm::distance(head, trail.front());
        if (f > kBodyDistance) {
            const glm::vec3 newest =
                trail.front() + engine::Normalized(head - trail.front()) * kBodyDistance;
            trail.pop_back();
            trail.insert(trail.begin(), newest);
            f -= kBodyDistance;
        }
        const float blend = glm::clamp(f / kBodyDistance, 0.0f, 1.0f);
        const std::size_t n = positions.size();
        for (std::size_t i = 0; i < n; ++i) {
            positions[i] = glm::mix(trail[i + 1], trail[i], blend);
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            rotations[i] = engine::LookRotationUpright(positions[i] - positions[i + 1]);
        }
    }
};

void BM_PlainLayout(benchmark::State& state) {
    const auto followers = static_cast<std::size_t>(state.range(0));
    PlainChain chain(followers);
    for (auto _ : state) {
        chain.head.z += kFrameTravel;
        chain.Layout();
        benchmark::DoNotOptimize(chain.rotations.data());
    }
    state.counters["per_follower"] = benchmark::Counter(
        static_cast<double>(followers),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CharacterDoFrame)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainLayout)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
