/*
 * Controls how one baby looks: which skin model shows, which clip it plays, how its size pulses
 * and how it leaves the chain. Init and RefreshModel choose `model`, through which the animator,
 * the neck and the pulse are then reached, so a baby without a model skips those effects. Init
 * also records the scale that pulses start from and return to. Height reports become clip choices,
 * and these pass through SwitchAnimation, which keeps the last trigger in State.
 */
#include "game/chain/Baby.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/AssetManager.h"
#include "game/core/GameConstanst.h"
#include "game/core/PlayerSkin.h"
#include "game/core/Profile.h"

namespace {

// Indexed by the value of BabyTrigger, so the order here must match the enumeration.
constexpr std::array<std::string_view, 8> kTriggerNames = {
    "Idle", "Running", "RunningCarry", "Fly", "Jump", "Win", "Dancing", "Fall",
};

}  // namespace

std::string_view Baby::TriggerName(BabyTrigger trigger) {
    // Going through the unsigned type turns a negative value into a huge index (-1 becomes
    // 4294967295), so the single bound check below rejects it too.
    const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(trigger));
    return index < kTriggerNames.size() ? kTriggerNames[index] : std::string_view{};
}

engine::Transform* Baby::Neck() const {
    return model ? model->neck.get() : nullptr;
}

engine::Animator* Baby::animator() const {
    return model ? model->animator.get() : nullptr;
}

// Searches the direct children in order, each with what lies under it, so a model under an earlier
// child wins.
SkinModel* Baby::FindActiveModel() const {
    for (std::size_t i = 0; i < transform()->childCount(); ++i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        if (SkinModel* found = child->GetComponentInChildren<SkinModel>()) {
            return found;
        }
    }
    return nullptr;
}

void Baby::Init() {
    model = FindActiveModel();
    if (model) {
        startScale = model->transform()->localScale();
    }
}

void Baby::RefreshModel() {
    model = FindActiveModel();
    const PlayerSkin skin = Profile::Instance()->CurrentSkin();
    if (skin == PlayerSkin::Default) {
        return;
    }
    SkinModel* source = AssetManager::Instance()->GetSkinModel(skin);
    if (source == nullptr) {
        // Keep the placed model visible rather than leave the baby without one.
        engine::log::Error("Baby: no model for skin {}", AssetManager::SkinName(skin));
        return;
    }
    if (model) {
        // The replaced model is only deactivated and stays under the baby; startScale is left
        // alone, so pulses on the copy use the scale taken at Init.
        model->gameObject()->SetActive(false);
    }
    model = engine::Instantiate(*source, transform());
}

void Baby::SwitchAnimation(BabyTrigger trigger) {
    if (trigger == State) {
        return;
    }
    if (engine::Animator* target = animator()) {
        target->SetTrigger(TriggerName(trigger));
    }
    // Recorded even when there is no animator, so the same trigger is not sent later if one
    // appears.
    State = trigger;
}

// The direction of change matters as well as the height. Rising from 0.5 to 0.65 passes JumpHeight
// and starts Jump; a second report of 0.65 is no longer a rise and, being below LandHeight, goes
// back to Running. A rise that stays at or below JumpHeight, or a fall that is still at or above
// LandHeight, keeps the current clip.
void Baby::UpdateGroundDistance(float distance) {
    groundDistance = distance;
    jumpDirection = distance - lastGroundDistance;
    if (jumpDirection > 0.0f) {
        if (distance >= GameConstanst::FlyHeight) {
            SwitchAnimation(BabyTrigger::Fly);
        } else if (distance > JumpHeight) {
            SwitchAnimation(BabyTrigger::Jump);
        }
    } else if (distance < LandHeight && State != BabyTrigger::Running) {
        SwitchAnimation(BabyTrigger::Running);
    }
    lastGroundDistance = groundDistance;
}

void Baby::Scale(float upFactor, float scalingTime) {
    // The old pulse has to stop first, or two routines would write the model's scale in the same
    // frames.
    engine::StopRoutine(scaleCoroutine);
    scaleCoroutine = engine::StartRoutine(*this, CRScale(upFactor, scalingTime));
}

engine::Routine Baby::CRScale(float upFactor, float scalingTime) {
    // Measured from the base scale and not the current one, so interrupted pulses never add up.
    const glm::vec3 end = startScale * upFactor;
    if (scalingTime <= 0.0f) {
        // No time to pulse in: settle on the base scale, whatever an abandoned pulse left.
        if (model) {
            model->transform()->SetLocalScale(startScale);
        }
        co_return;
    }
    // Out to the pulse's size, then back to the base scale, each over `scalingTime`.
    for (const bool out : {true, false}) {
        const glm::vec3& from = out ? startScale : end;
        const glm::vec3& to = out ? end : startScale;
        for (float t = 0.0f; t < scalingTime;) {
            t += engine::Time::deltaTime();
            // Checked again on each step because the model may have gone while the routine was
            // waiting for the next frame.
            if (!model) {
                co_return;
            }
            // The clamp makes each leg end exactly on its target even when a frame overshoots:
            // with a `scalingTime` of 0.1 and frames of 0.04, the fractions are 0.4, 0.8 and 1.
            model->transform()->SetLocalScale(
                glm::mix(from, to, std::clamp(t / scalingTime, 0.0f, 1.0f)));
            co_await engine::NextFrame();
        }
    }
}

void Baby::Explode(bool animation) {
    if (!animation) {
        if (model) {
            model->gameObject()->SetActive(false);
        }
        return;
    }
    // These tweens act on the baby's own transform, not the model's, so they don't compete with a
    // scale pulse.
    engine::Transform& self = *transform();
    const int away = engine::Random::Range(4, 6);
    const int aside = engine::Random::Range(2, 4);
    const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    const int power = engine::Random::Range(2, 3);
    const glm::vec3 target = self.position() - self.forward() * static_cast<float>(away) +
                             self.right() * (static_cast<float>(aside) * side);
    engine::tween::Jump(self, target, static_cast<float>(power), 1, 1.0f);
    // A random rotation of (1, 1, 1) gives a random direction of constant length, which the random
    // factor then scales.
    const glm::vec3 spin = engine::Random::rotation() * glm::vec3(1.0f) *
                           static_cast<float>(engine::Random::Range(30, 89));
    engine::tween::Rotate(self, spin, 1.5f, engine::tween::RotateMode::Literal);
    // Shrinking starts at 0.45 s and ends at 0.95 s, just before the one-second jump lands; the
    // rest of the spin is played at zero size.
    engine::tween::Scale(self, 0.0f, 0.5f).SetDelay(0.45f);
}

void Baby::CatchGem(engine::GameObject* gem) {
    if (gem == nullptr) {
        return;
    }
    gemGo = gem;
    engine::Transform* neck = Neck();
    // Without a neck the gem hangs from the baby itself, so it still moves along with it.
    gem->transform()->SetParent(neck != nullptr ? neck : transform());
}
