/*
 * Interpolates a transform's position, rotation or scale, or a canvas group's alpha, from a start
 * read off the live object to a fixed end. ObjectTweener's Begin and Apply resolve the target and
 * forward to BeginOn, which captures the start, and to ApplyTo, which computes and writes the
 * value. BeginOn has to run first, because until then the start fields hold only their defaults.
 * Each ApplyTo works from the captured start and the end, not from its previous result, so
 * rounding does not build up over the steps.
 */
#include "engine/tween/Tweeners.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::tween::detail {
namespace {

glm::vec3 PositionOf(const Transform& transform, Space space) {
    return space == Space::World ? transform.position() : transform.localPosition();
}

void SetPositionOf(Transform& transform, Space space, const glm::vec3& position) {
    if (space == Space::World) {
        transform.SetPosition(position);
    } else {
        transform.SetLocalPosition(position);
    }
}

glm::quat RotationOf(const Transform& transform, Space space) {
    return space == Space::World ? transform.rotation() : transform.localRotation();
}

void SetRotationOf(Transform& transform, Space space, const glm::quat& rotation) {
    if (space == Space::World) {
        transform.SetRotation(rotation);
    } else {
        transform.SetLocalRotation(rotation);
    }
}

}  // namespace

// --- Move ---------------------------------------------------------------------------------

MoveTweener::MoveTweener(Transform& target, Space space, int axis, const glm::vec3& end)
    : ObjectTweener(target), space_(space), axis_(axis), end_(end) {}

void MoveTweener::BeginOn(Transform& target) {
    start_ = PositionOf(target, space_);
}

void MoveTweener::ApplyTo(Transform& target, float eased, float /*linear*/) {
    if (axis_ < 0) {
        SetPositionOf(target, space_, Lerp(start_, end_, eased));
        return;
    }
    // Only the component at axis_ is replaced. With axis_ 0, start x 2, end x 10 and eased 0.25, x
    // becomes 2 * 0.75 + 10 * 0.25 = 4, while y and z go back as just read.
    glm::vec3 position = PositionOf(target, space_);
    position[axis_] = Lerp(start_[axis_], end_[axis_], eased);
    SetPositionOf(target, space_, position);
}

// --- Rotate -------------------------------------------------------------------------------

RotateTweener::RotateTweener(Transform& target, Space space, const glm::quat& end)
    : ObjectTweener(target), space_(space), path_(EulerPath::Shortest), end_(glm::normalize(end)) {}

// Keeps the raw angles beside the quaternion, since a quaternion cannot tell 720 degrees from 0
// and the literal path needs the difference.
RotateTweener::RotateTweener(Transform& target, Space space, const glm::vec3& endDegrees,
                             EulerPath path)
    : ObjectTweener(target),
      space_(space),
      path_(path),
      end_(engine::Euler(endDegrees)),
      endDegrees_(endDegrees) {}

void RotateTweener::BeginOn(Transform& target) {
    start_ = RotationOf(target, space_);
    // Only the literal path reads these angles; they come from the quaternion, so full turns made
    // earlier are not in them.
    startDegrees_ = engine::EulerAngles(start_);
}

void RotateTweener::ApplyTo(Transform& target, float eased, float /*linear*/) {
    glm::quat rotation;
    // Writes the stored end itself, so neither path leaves a rounding error there. Eased values
    // past 1 miss this test and go on to the branches below.
    if (eased == 1.0f) {
        rotation = end_;
    } else if (path_ == EulerPath::Literal) {
        // From 0 to 720 about y, eased 0.25 gives 180 degrees and 0.5 gives 360, one full turn.
        rotation = engine::Euler(Lerp(startDegrees_, endDegrees_, eased));
    } else {
        // Shortest arc; past 1 (back curves) it carries on turning the same way.
        rotation = glm::slerp(start_, end_, eased);
    }
    SetRotationOf(target, space_, rotation);
}

// --- Scale --------------------------------------------------------------------------------

ScaleTweener::ScaleTweener(Transform& target, const glm::vec3& end)
    : ObjectTweener(target), end_(end) {}

void ScaleTweener::BeginOn(Transform& target) {
    start_ = target.localScale();
}

void ScaleTweener::ApplyTo(Transform& target, float eased, float /*linear*/) {
    target.SetLocalScale(Lerp(start_, end_, eased));
}

// --- Jump ---------------------------------------------------------------------------------

JumpTweener::JumpTweener(Transform& target, Space space, const glm::vec3& end, float power,
                         int jumps)
    : ObjectTweener(target), space_(space), end_(end), power_(power), jumps_(std::max(jumps, 1)) {}

void JumpTweener::BeginOn(Transform& target) {
    start_ = PositionOf(target, space_);
}

void JumpTweener::ApplyTo(Transform& target, float eased, float linear) {
    glm::vec3 position = Lerp(start_, end_, eased);
    // Fraction of the current jump; every jump lands (height 0) at its end, the last one
    // exactly at the end of the tween.
    const float jumpTime = linear * static_cast<float>(jumps_);
    const float inJump = jumpTime - std::floor(jumpTime);
    // 4 * f * (1 - f) is 0 at both ends of a jump and 1 in its middle. With power 3 and 2 jumps,
    // linear 0.25 gives f = 0.5 and adds 3; linear 0.5 gives f = 0 and adds nothing.
    position.y += power_ * 4.0f * inJump * (1.0f - inJump);
    SetPositionOf(target, space_, position);
}

// --- Fade ---------------------------------------------------------------------------------

FadeTweener::FadeTweener(CanvasGroup& target, float end) : ObjectTweener(target), end_(end) {}

void FadeTweener::BeginOn(CanvasGroup& target) {
    // Starts from the alpha of the moment, so a group already at 0.4 fades on from there without a
    // step.
    start_ = target.alpha;
}

void FadeTweener::ApplyTo(CanvasGroup& target, float eased, float /*linear*/) {
    target.alpha = Lerp(start_, end_, eased);
}

}  // namespace engine::tween::detail
