#include "game/chain/Character.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "game/core/CoolPool.h"
#include "game/elements/Element.h"
#include "game/loop/Gameplay.h"
#include "game/track/Level.h"
#include "game/track/LevelPart.h"

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Per-world state of the chain's class.
struct CharacterStatics {
    bool testKeys = kDebugBuild;
};
// Copies of each effect made when a level starts.
constexpr int kPooledEffects = 2;
// Height of the top of the contact capsule above the head.
constexpr float kCapsuleTop = 0.7f;
// Scale of the pause after an obstacle hit during which the camera stands still.
constexpr float kObstaclePauseFactor = 2.5f;

// Tints the burst on `effect` and the one on its first child with `color`.
void TintEffect(engine::GameObject& effect, const glm::vec4& color) {
    if (auto* burst = effect.GetComponent<engine::ParticleBurst>()) {
        burst->startColor = color;
    }
    engine::Transform& placement = *effect.transform();
    if (placement.childCount() > 0) {
        if (auto* burst = placement.GetChild(0)->GetComponent<engine::ParticleBurst>()) {
            burst->startColor = color;
        }
    }
}

// The road under the followers at a fraction of the current part. Followers behind the part's
// start all stand at its start, so the part is asked again only when the fraction changes. The
// part stays put while they are laid out, so its world placement is read once for them all.
class RoadBelow {
public:
    explicit RoadBelow(LevelPart& part)
        : part_(part), placement_(part.transform()->worldPlacement()) {}

    // Height of `position` above the road at fraction `t`, along the road's up direction there.
    [[nodiscard]] float HeightAt(float t, const glm::vec3& position) {
        if (t != t_) {
            t_ = t;
            const LevelPart::Surface surface = part_.SurfaceAtTimeWith(t, placement_);
            point_ = surface.point;
            up_ = surface.up;
        }
        return std::abs(glm::dot(position - point_, up_));
    }

private:
    LevelPart& part_;
    const engine::Transform::WorldPlacement placement_;
    // Fractions are never negative, so the first call always asks the part.
    float t_ = -1.0f;
    glm::vec3 point_{0.0f};
    glm::vec3 up_{0.0f};
};

}  // namespace

Gameplay* Character::LiveGameplay(std::string_view operation) {
    Gameplay* game = Gameplay::Instance();
    if (game == nullptr) {
        engine::log::Error("Character.{}: no live Gameplay in this world", operation);
    }
    return game;
}

void Character::Init(int StartLength) {
    Gameplay* game = LiveGameplay("Init");
    if (game == nullptr) {
        return;
    }
    Baby& leader = Assigned(body, "Character.body");
    roadWith = game->RoadWidth() - RADIUS;
    leader.RefreshModel();
    if (const SkinModel* skin = leader.Model()) {
        TintEffect(Assigned(explodeFX, "Character.explodeFX"), skin->mainColor);
    }
    CoolPool& pool = *CoolPool::Instance();
    pool.Init(EXPLODE_BABY_TAG, explodeFX.get(), kPooledEffects);
    pool.Init(INCREASE_ANIMATION_TAG, increaseAnimation.get(), kPooledEffects);
    pool.Init(DECREASE_ANIMATION_TAG, decreaseAnimation.get(), kPooledEffects);
    positions.push_back(Assigned(head, "Character.head").position());
    for (int i = 0; i < StartLength; ++i) {
        Increase(false);
    }
    ShowCount();
    SwitchAnimation(Baby::BabyTrigger::Idle);
    jumping = false;
}

void Character::MoveTo(const glm::vec3& target) {
    transform()->SetPosition(target);
}

void Character::DoFrame() {
    if (!SnakeEnable) {
        return;
    }
    Gameplay* game = LiveGameplay("DoFrame");
    if (game == nullptr) {
        return;
    }
    Move(Assigned(game->level, "Gameplay.level"));

    const engine::Transform& headTransform = Assigned(head, "Character.head");
    origin0 = headTransform.TransformPoint({0.0f, radius, 0.0f});
    origin1 = headTransform.TransformPoint({0.0f, kCapsuleTop, 0.0f});
    forward = headTransform.forward();
    const std::vector<engine::Collider*> hitElement =
        engine::Physics::OverlapCapsule(origin0, origin1, radius, layerMask);
    hitObstacle_ =
        engine::Time::realElapsed() - hitObstacleTime <
        bodyDistance * game->Speed * engine::Time::smoothDeltaTime() * kObstaclePauseFactor;
    if (!hitElement.empty()) {
        hit = hitElement.front();
        DispatchHit();
    }

    if (!TestKeys()) {
        return;
    }
    if (engine::Input::GetKeyDown(engine::Key::A)) {
        Increase(true);
    }
    if (engine::Input::GetKeyDown(engine::Key::R)) {
        (void)Decrease();
    }
}

bool Character::TestKeys() {
    return engine::World::Require().Statics<CharacterStatics>().testKeys;
}

void Character::SetTestKeys(engine::World& world, bool enabled) {
    world.Statics<CharacterStatics>().testKeys = enabled;
}

void Character::DispatchHit() {
    engine::GameObject& touched = *hit->gameObject();
    if (touched.layer() != GameConstanst::Element) {
        return;
    }
    const std::vector<Element*> elements = touched.GetComponentsInParent<Element>();
    if (elements.empty()) {
        engine::log::Error("Not is element");
        return;
    }
    Baby& front = bodyParts.empty() ? Assigned(body, "Character.body")
                                    : Assigned(bodyParts.front(), "Character.follower");
    elements.front()->OnHit(*front.gameObject());
}

void Character::Move(const Level& level) {
    if (positions.empty()) {
        return;
    }
    LevelPart* current = level.CurrentPart();
    if (current == nullptr) {
        engine::log::Error("Character.Move: the level has no parts to run on");
        return;
    }
    LevelPart& part = *current;
    engine::Transform& headTransform = Assigned(head, "Character.head");
    inAirLine = part.IsAirLine();
    const glm::vec3 headWorld = headTransform.position();
    float f = glm::distance(headWorld, positions.front());
    if (f > bodyDistance) {
        runDirection = engine::Normalized(headWorld - positions.front());
        const glm::vec3& local = headTransform.localPosition();
        headPosition = transform()->TransformPoint({local.x, 0.0f, local.z});
        // One step a frame: a head that ran further is caught up over the next frames.
        const glm::vec3 newest = positions.front() + runDirection * bodyDistance;
        positions.pop_back();
        positions.insert(positions.begin(), newest);
        f -= bodyDistance;
    }

    if (bodyParts.empty()) {
        headTransform.SetLocalRotation(engine::kIdentityRotation);
    } else {
        const glm::vec3 front =
            Assigned(bodyParts.front(), "Character.follower").transform()->position();
        headTransform.SetRotation(engine::LookRotationUpright(headWorld - front));
    }

    LayOutFollowers(std::clamp(f / bodyDistance, 0.0f, 1.0f), level, part);
    Assigned(body, "Character.body")
        .UpdateGroundDistance(inAirLine ? GameConstanst::FlyHeight
                                        : headTransform.localPosition().y);
    Assigned(amountText, "Character.amountText")
        .transform()
        ->SetRotation(Assigned(mainCamera, "Character.mainCamera").transform()->rotation());
}

void Character::LayOutFollowers(float blend, const Level& level, LevelPart& part) {
    const engine::Transform& headTransform = Assigned(head, "Character.head");
    const float partLength = part.Length();
    RoadBelow road(part);
    // Read once: placing a follower and telling it its height change none of them.
    const std::size_t count = bodyParts.size();
    const glm::vec3* trail = positions.data();
    const float travelled = level.travelDistance;
    const float spacing = bodyDistance;
    const bool onRoad = !inAirLine;
    Baby* follower = count > 0 ? &Assigned(bodyParts.front(), "Character.follower") : nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        // The next follower still stands where the previous frame put it.
        Baby* next = i + 1 < count ? &Assigned(bodyParts[i + 1], "Character.follower") : nullptr;
        const glm::vec3 position = glm::mix(trail[i + 1], trail[i], blend);

        float height = GameConstanst::FlyHeight;
        if (onRoad) {
            const float behind = spacing * static_cast<float>(i + 1);
            const float t = std::clamp((travelled - behind) / partLength, 0.0f, 1.0f);
            height = road.HeightAt(t, position);
        }
        follower->UpdateGroundDistance(height);

        follower->transform()->SetPositionAndRotation(
            position, next == nullptr
                          ? headTransform.rotation()
                          : engine::LookRotationUpright(position - next->transform()->position()));
        follower = next;
    }
}

void Character::ShowCount() {
    Assigned(amountText, "Character.amountText").text = std::to_string(positions.size());
}
