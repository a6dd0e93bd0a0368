#include "engine/render/RigAnimator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::array<const char*, 6> kPartNames = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
constexpr std::array<std::pair<std::string_view, RigClip>, 8> kClipNames{{
    {"Idle", RigClip::Idle},
    {"Running", RigClip::Running},
    {"RunningCarry", RigClip::RunningCarry},
    {"Fly", RigClip::Fly},
    {"Jump", RigClip::Jump},
    {"Win", RigClip::Win},
    {"Dancing", RigClip::Dancing},
    {"Fall", RigClip::Fall},
}};

// Swing of a hanging limb, in degrees: about x (negative swings it forward), then about z
// (positive swings it towards +x).
struct LimbSwing {
    float forward = 0.0f;
    float side = 0.0f;
};

// The whole rig's movement and each limb's swing at one moment of a clip.
struct Pose {
    // Offset of every part, in the rig's frame.
    glm::vec3 lift{0.0f};
    // Rotation of every part about the rig's origin.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    LimbSwing armL;
    LimbSwing armR;
    LimbSwing legL;
    LimbSwing legR;
};

float Wave(float time, float hertz) {
    return std::sin(2.0f * kPi * hertz * time);
}

// Legs and arms swinging in opposite pairs, leaning into the run with a bounce on each step.
Pose RunningPose(float time) {
    Pose pose;
    const float step = Wave(time, 2.5f);
    pose.legL.forward = -35.0f * step;
    pose.legR.forward = 35.0f * step;
    pose.armL.forward = 25.0f * step;
    pose.armR.forward = -25.0f * step;
    pose.lift.y = 0.1f * std::abs(step);
    pose.turn = glm::angleAxis(glm::radians(7.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return pose;
}

Pose PoseOf(RigClip clip, float time) {
    Pose pose;
    switch (clip) {
        case RigClip::Idle:
            pose.lift.y = 0.015f * Wave(time, 0.8f);
            pose.armL.side = -6.0f - 3.0f * Wave(time, 0.8f);
            pose.armR.side = 6.0f + 3.0f * Wave(time, 0.8f);
            break;
        case RigClip::Running:
            pose = RunningPose(time);
            break;
        case RigClip::RunningCarry:
            pose = RunningPose(time);
            // Both arms held up in front, bobbing with the steps.
            pose.armL = {-160.0f + 5.0f * Wave(time, 2.5f), -10.0f};
            pose.armR = {-160.0f + 5.0f * Wave(time, 2.5f), 10.0f};
            break;
        case RigClip::Fly:
            pose.armL.side = -160.0f + 10.0f * Wave(time, 1.5f);
            pose.armR.side = 160.0f - 10.0f * Wave(time, 1.5f);
            pose.legL.forward = 15.0f + 5.0f * Wave(time, 1.5f);
            pose.legR.forward = 15.0f - 5.0f * Wave(time, 1.5f);
            break;
        case RigClip::Jump: {
            // One hop of half a second, legs tucked and arms thrown up while in the air.
            const float air = std::clamp(time / 0.5f, 0.0f, 1.0f);
            const float height = std::sin(kPi * air);
            pose.lift.y = 0.5f * height;
            pose.legL.forward = pose.legR.forward = -30.0f * height;
            pose.armL.side = -120.0f * height;
            pose.armR.side = 120.0f * height;
            break;
        }
        case RigClip::Win:
            // Hopping on the spot, waving both arms overhead.
            pose.lift.y = 0.3f * std::abs(Wave(time, 1.2f));
            pose.armL.side = -150.0f + 15.0f * Wave(time, 2.4f);
            pose.armR.side = 150.0f - 15.0f * Wave(time, 2.4f);
            break;
        case RigClip::Dancing:
            // Spinning about the rig's up axis with the arms out.
            pose.turn = glm::angleAxis(2.0f * kPi * 0.8f * time, glm::vec3(0.0f, 1.0f, 0.0f));
            pose.armL.side = -90.0f + 20.0f * Wave(time, 2.0f);
            pose.armR.side = 90.0f + 20.0f * Wave(time, 2.0f);
            pose.legL.side = -10.0f * std::max(Wave(time, 1.6f), 0.0f);
            pose.legR.side = 10.0f * std::max(-Wave(time, 1.6f), 0.0f);
            pose.lift.y = 0.05f * std::abs(Wave(time, 1.6f));
            break;
        case RigClip::Fall: {
            // Tipping over backwards in a third of a second and staying down on the back.
            const float tip = std::clamp(time / 0.3f, 0.0f, 1.0f);
            pose.turn = glm::angleAxis(-0.5f * kPi * tip * tip, glm::vec3(1.0f, 0.0f, 0.0f));
            pose.lift.y = 0.25f * tip;
            pose.armL.side = -70.0f * tip;
            pose.armR.side = 70.0f * tip;
            break;
        }
    }
    return pose;
}

glm::quat SwingRotation(const LimbSwing& swing) {
    return glm::angleAxis(glm::radians(swing.side), glm::vec3(0.0f, 0.0f, 1.0f)) *
           glm::angleAxis(glm::radians(swing.forward), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace

bool RigClipNamed(std::string_view name, RigClip& clip) noexcept {
    for (const auto& [clipName, value] : kClipNames) {
        if (clipName == name) {
            clip = value;
            return true;
        }
    }
    return false;
}

void RigAnimator::Update() {
    if (!found_) {
        FindParts();
    }
    clipTime_ += Time::deltaTime();
    TakeTriggers();
    ApplyPose();
}

void RigAnimator::FindParts() {
    found_ = true;
    for (std::size_t i = 0; i < kPartCount; ++i) {
        if (Transform* part = transform()->Find(kPartNames[i])) {
            parts_[i] = {part, part->localPosition(), part->localRotation()};
        }
    }
}

void RigAnimator::TakeTriggers() {
    auto* animator = GetComponent<Animator>();
    if (animator == nullptr) {
        return;
    }
    for (const std::string& trigger : animator->ConsumeTriggers()) {
        if (RigClipNamed(trigger, clip_)) {
            clipTime_ = 0.0f;
        }
    }
}

void RigAnimator::ApplyPose() {
    const Pose pose = PoseOf(clip_, clipTime_);
    const std::array<const LimbSwing*, kPartCount> swings = {nullptr,    nullptr,    &pose.armL,
                                                             &pose.armR, &pose.legL, &pose.legR};
    for (std::size_t i = 0; i < kPartCount; ++i) {
        Transform* part = parts_[i].transform.get();
        if (part == nullptr) {
            continue;
        }
        glm::quat rotation = pose.turn * parts_[i].restRotation;
        if (swings[i] != nullptr) {
            rotation = rotation * SwingRotation(*swings[i]);
        }
        part->SetLocalPosition(pose.lift + pose.turn * parts_[i].restPosition);
        part->SetLocalRotation(rotation);
    }
}

}  // namespace engine
