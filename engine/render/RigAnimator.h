#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// The clips a rig of primitives can play.
enum class RigClip { Idle, Running, RunningCarry, Fly, Jump, Win, Dancing, Fall };

// The clip a trigger name starts ("Idle", "Running", "RunningCarry", "Fly", "Jump", "Win",
// "Dancing", "Fall"); false for a name that is none of them.
[[nodiscard]] bool RigClipNamed(std::string_view name, RigClip& clip) noexcept;

// Plays procedural clips on a model made of primitives: it sits beside an Animator and moves
// the model's direct children named "Body", "Head", "ArmL", "ArmR", "LegL" and "LegR" (limbs
// are pivots at their joints with the limb hanging down). Each frame it takes the triggers
// the Animator raised; the last one that names a clip starts that clip from its beginning,
// others are ignored. Parts the model lacks are left out. Poses are offsets from the pose
// the parts had when the rig first ran.
class RigAnimator : public Behaviour {
public:
    [[nodiscard]] RigClip clip() const noexcept { return clip_; }
    // Seconds the current clip has played (scaled time).
    [[nodiscard]] float clipTime() const noexcept { return clipTime_; }

protected:
    void Update() override;

private:
    // One named part and its pose before the rig moved it.
    struct Part {
        Ref<Transform> transform;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    enum PartIndex : std::size_t { kBody, kHead, kArmL, kArmR, kLegL, kLegR, kPartCount };

    void FindParts();
    void TakeTriggers();
    void ApplyPose();

    std::array<Part, kPartCount> parts_;
    bool found_ = false;
    RigClip clip_ = RigClip::Idle;
    float clipTime_ = 0.0f;
};

}  // namespace engine
