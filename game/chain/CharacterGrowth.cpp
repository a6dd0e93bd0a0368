// The chain's growth and loss: followers joining, obstacles and breakables costing one, the
// finish balloons releasing them, and the effects that go with it.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routines.h"
#include "game/chain/Character.h"
#include "game/core/CoolPool.h"
#include "game/core/Haptic.h"
#include "game/core/SoundManager.h"
#include "game/loop/Gameplay.h"
#include "game/track/Level.h"

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// The grow wave: each follower's pulse lasts twice this, and the next one starts this much
// later.
constexpr float kPulseTime = 0.065f;
constexpr float kWaveStep = 0.04f;
// Absorbs rounding when the wave's clock is compared with a follower's start time.
constexpr double kWaveSlack = 1e-6;
// Where the grow and shrink effects sit on the head, and how long they stay.
constexpr glm::vec3 kCountEffectOffset{0.0f, 0.2f, 0.0f};
constexpr float kCountEffectTime = 1.5f;
// How long the explosion of an obstacle hit stays when the chain moves back a slot.
constexpr float kExplosionTime = 2.0f;

}  // namespace

void Character::Increase(bool bounce) {
    Baby& leader = Assigned(body, "Character.body");
    engine::Transform& headTransform = Assigned(head, "Character.head");
    Baby* follower = engine::Instantiate(leader, positions.back(), engine::kIdentityRotation,
                                         transform()->parent());
    follower->Init();
    bodyParts.emplace_back(follower);
    const float slot = -bodyDistance * static_cast<float>(bodyParts.size());
    const glm::vec3 position = headTransform.TransformPoint({0.0f, 0.0f, slot});
    follower->transform()->SetPosition(position);
    positions.push_back(position);
    follower->gameObject()->SetName("Body " + std::to_string(positions.size()));
    ShowCount();
    if (bounce) {
        engine::StartRoutine(*this, CRScaleAllBodies());
        IncreaseAnimation();
    }
}

engine::Routine Character::CRScaleAllBodies() {
    // The wave keeps its own clock, so that follower i starts i x 0.04 s after the first
    // (rounded up to a frame) whatever the frame length, instead of every wait losing the
    // rest of its last frame.
    double elapsed = 0.0;
    for (std::size_t i = 0; i < bodyParts.size(); ++i) {
        if (Baby* follower = bodyParts[i].get()) {
            follower->Scale(bodyPartScaleFactor, kPulseTime);
        }
        const double due = static_cast<double>(kWaveStep) * static_cast<double>(i + 1);
        while (elapsed + kWaveSlack < due) {
            co_await engine::NextFrame();
            elapsed += static_cast<double>(engine::Time::deltaTime());
        }
    }
}

void Character::IncreaseAnimation() {
    ShowCountEffect(INCREASE_ANIMATION_TAG, "DM-CGS-21", 0.3f);
}

void Character::DecreaseAnimation() {
    ShowCountEffect(DECREASE_ANIMATION_TAG, "DM-CGS-01", 0.5f);
}

void Character::ShowCountEffect(const char* tag, const char* sound, float volume) {
    CoolPool& pool = *CoolPool::Instance();
    if (engine::GameObject* effect = pool.Spawn(tag)) {
        effect->transform()->SetParent(&Assigned(head, "Character.head"), false);
        effect->transform()->SetLocalPosition(kCountEffectOffset);
        pool.Despawn(tag, effect, kCountEffectTime);
    }
    SoundManager::Instance()->PlaySFX(sound, volume);
    Haptic::LightImpact();
}

engine::GameObject* Character::ExplodeAheadOfHead() {
    engine::GameObject* effect = CoolPool::Instance()->Spawn(EXPLODE_BABY_TAG);
    if (effect != nullptr) {
        const engine::Transform& headTransform = Assigned(head, "Character.head");
        effect->transform()->SetPosition(headTransform.position() + forward * bodyDistance +
                                         headTransform.up());
    }
    return effect;
}

engine::GameObject* Character::Decrease() {
    Gameplay* game = LiveGameplay("Decrease");
    if (game == nullptr) {
        return nullptr;
    }
    DecreaseAnimation();
    game->SpeedDown();
    if (bodyParts.empty()) {
        game->Lose();
        return nullptr;
    }
    Level& level = Assigned(game->level, "Gameplay.level");
    engine::Transform& headTransform = Assigned(head, "Character.head");
    const bool lastFollower = bodyParts.size() == 1;
    const std::size_t takenIndex = lastFollower ? 0 : 1;
    Baby& taken = Assigned(bodyParts[takenIndex], "Character.follower");
    const glm::vec3 front =
        Assigned(bodyParts.front(), "Character.follower").transform()->position();

    taken.transform()->SetPosition(headTransform.position());
    taken.Explode(false);
    level.ThrowBack(bodyDistance);
    if (lastFollower) {
        bodyParts.clear();
        positions.pop_back();
        Move(level);
        hitObstacleTime = engine::Time::realElapsed();
        ShowCount();
        if (engine::GameObject* effect = CoolPool::Instance()->Spawn(EXPLODE_BABY_TAG)) {
            effect->transform()->SetPosition(headTransform.position());
        }
        return taken.gameObject();
    }

    // The chain moves back one slot: the head takes the front follower's place and every
    // follower the slot of the one behind it.
    positions[0] = positions[1];
    headTransform.SetPosition(front);
    engine::GameObject* effect = ExplodeAheadOfHead();
    bodyParts.erase(bodyParts.begin() + 1);
    positions.erase(positions.begin() + 1);
    Move(level);
    const glm::vec3 newFront =
        Assigned(bodyParts.front(), "Character.follower").transform()->position();
    headTransform.SetRotation(
        engine::LookRotation(engine::Normalized(headTransform.position() - newFront), kWorldUp));
    hitObstacleTime = engine::Time::realElapsed();
    ShowCount();
    if (effect != nullptr) {
        CoolPool::Instance()->Despawn(EXPLODE_BABY_TAG, effect, kExplosionTime);
    }
    return taken.gameObject();
}

engine::GameObject* Character::DecreaseLast() {
    DecreaseAnimation();
    if (bodyParts.empty()) {
        if (Gameplay* game = LiveGameplay("DecreaseLast")) {
            game->Lose();
        }
        return nullptr;
    }
    Baby& taken = Assigned(bodyParts.back(), "Character.follower");
    bodyParts.pop_back();
    positions.pop_back();
    ShowCount();
    (void)ExplodeAheadOfHead();
    taken.transform()->SetPosition(positions.front());
    return taken.gameObject();
}

void Character::FreeFirst() {
    if (!bodyParts.empty()) {
        freeBabies.push_back(bodyParts.front());
        bodyParts.erase(bodyParts.begin());
    }
    if (!positions.empty()) {
        positions.pop_back();
        ShowCount();
    }
}

void Character::SwitchAnimation(Baby::BabyTrigger trigger) {
    Assigned(body, "Character.body").SwitchAnimation(trigger);
    for (const engine::Ref<Baby>& follower : bodyParts) {
        Assigned(follower, "Character.follower").SwitchAnimation(trigger);
    }
}
