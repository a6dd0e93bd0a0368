/*
 * Makes tweens and sequences, registers them with the current world's runner, and asks that runner
 * to stop or count them. The factory functions choose a tweener type and its arguments; Make
 * constructs it, Start sets its length and adds it to the runner, and the returned handle is built
 * from the same shared pointer. The world is looked up on each call, so a tween belongs to the
 * world that is current when it is made, and stopping or counting reaches only the current world's
 * tweens.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::tween {
namespace {

using detail::EulerPath;
using detail::Space;
using detail::TweenCore;
using detail::TweenRunner;

// TweenRunner::Of hooks the runner into the world's frame on first use, so even a count or a kill
// sets up the hook.
detail::TweenRunner& Runner() {
    return TweenRunner::Of(World::Require());
}

// Hands a new tween to the current world's runner.
template <class Core>
std::shared_ptr<Core> Start(std::shared_ptr<Core> tween, float duration) {
    // The length is set before Add, so the runner never holds a tween from here without one.
    tween->SetDuration(static_cast<double>(std::max(duration, 0.0f)));
    // Passes a copy of the pointer, because the caller still needs its own to build the handle.
    Runner().Add(tween);
    return tween;
}

// The duration comes first so that everything after it can be forwarded unchanged to Core's
// constructor; a target passed by reference stays a reference.
template <class Core, class... Args>
Tween Make(float duration, Args&&... args) {
    return Tween(Start(std::make_shared<Core>(std::forward<Args>(args)...), duration));
}

EulerPath PathOf(RotateMode mode) {
    return mode == RotateMode::Literal ? EulerPath::Literal : EulerPath::Shortest;
}

// T is deduced from the std::function types, so the To overloads need no explicit type.
template <class T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, const T& end,
             float duration) {
    return Make<detail::ValueTweener<T>>(duration, std::move(getter), std::move(setter), end);
}

}  // namespace

Tween Move(Transform& target, const glm::vec3& end, float duration) {
    // Axis -1 moves all three components.
    return Make<detail::MoveTweener>(duration, target, Space::World, -1, end);
}
Tween LocalMove(Transform& target, const glm::vec3& end, float duration) {
    return Make<detail::MoveTweener>(duration, target, Space::Local, -1, end);
}
Tween MoveX(Transform& target, float end, float duration) {
    // MoveTweener reads only end_[axis_] for a single axis, so the zeros are placeholders: MoveX
    // to 5 passes (5, 0, 0) with axis 0 and leaves y and z alone.
    return Make<detail::MoveTweener>(duration, target, Space::World, 0, glm::vec3(end, 0, 0));
}
Tween MoveY(Transform& target, float end, float duration) {
    return Make<detail::MoveTweener>(duration, target, Space::World, 1, glm::vec3(0, end, 0));
}
Tween MoveZ(Transform& target, float end, float duration) {
    return Make<detail::MoveTweener>(duration, target, Space::World, 2, glm::vec3(0, 0, end));
}
Tween LocalMoveX(Transform& target, float end, float duration) {
    return Make<detail::MoveTweener>(duration, target, Space::Local, 0, glm::vec3(end, 0, 0));
}
Tween LocalMoveY(Transform& target, float end, float duration) {
    return Make<detail::MoveTweener>(duration, target, Space::Local, 1, glm::vec3(0, end, 0));
}
Tween LocalMoveZ(Transform& target, float end, float duration) {
    return Make<detail::MoveTweener>(duration, target, Space::Local, 2, glm::vec3(0, 0, end));
}

Tween Rotate(Transform& target, const glm::quat& end, float duration) {
    return Make<detail::RotateTweener>(duration, target, Space::World, end);
}
Tween Rotate(Transform& target, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    // For an unrotated target and an end of (0, 720, 0), Shortest sees no turn to make, while
    // Literal spins twice.
    return Make<detail::RotateTweener>(duration, target, Space::World, endDegrees, PathOf(mode));
}
Tween LocalRotate(Transform& target, const glm::quat& end, float duration) {
    return Make<detail::RotateTweener>(duration, target, Space::Local, end);
}
Tween LocalRotate(Transform& target, const glm::vec3& endDegrees, float duration, RotateMode mode) {
    return Make<detail::RotateTweener>(duration, target, Space::Local, endDegrees, PathOf(mode));
}

Tween Scale(Transform& target, const glm::vec3& end, float duration) {
    return Make<detail::ScaleTweener>(duration, target, end);
}
Tween Scale(Transform& target, float end, float duration) {
    return Make<detail::ScaleTweener>(duration, target, glm::vec3(end));
}

Tween Jump(Transform& target, const glm::vec3& end, float power, int jumps, float duration) {
    return Make<detail::JumpTweener>(duration, target, Space::World, end, power, jumps);
}
Tween LocalJump(Transform& target, const glm::vec3& end, float power, int jumps, float duration) {
    return Make<detail::JumpTweener>(duration, target, Space::Local, end, power, jumps);
}

Tween Fade(CanvasGroup& target, float endAlpha, float duration) {
    return Make<detail::FadeTweener>(duration, target, endAlpha);
}

// The getter is called once, when the tween begins; an empty one makes the start 0. An empty
// setter is skipped at each step.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
    return MakeTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
         const glm::vec2& end, float duration) {
    return MakeTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
         const glm::vec3& end, float duration) {
    return MakeTo(std::move(getter), std::move(setter), end, duration);
}
Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
         const glm::vec4& end, float duration) {
    return MakeTo(std::move(getter), std::move(setter), end, duration);
}

Tween VirtualFloat(float from, float to, float duration, std::function<void(float)> onValue) {
    // T is named here because a lambda is not a std::function and cannot be deduced as one. The
    // getter holds its own copy of `from`, so it stays valid after this call returns.
    return MakeTo<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween DelayedCall(float seconds, std::function<void()> call, bool unscaledTime) {
    // The tween has length 0, so the whole wait is its delay; the first step after that reaches
    // the end and makes the call. Add does not advance the tween, so the delay and the clock set
    // below are in place before its first step.
    Tween tween = Make<detail::CallbackTweener>(0.0f, std::move(call));
    return tween.SetDelay(seconds).SetUpdate(unscaledTime);
}

Sequence NewSequence() {
    return Sequence(Start(std::make_shared<detail::SequenceCore>(), 0.0f));
}

// The id is copied out so that matching does not touch `target` again, even after callbacks run by
// completing. A sequence that matches is stopped whole and counts as 1; its steps are searched
// only when it does not match itself.
int KillTweensOf(const Object& target, bool complete) {
    const ObjectId id = target.id();
    return Runner().Stop([id](const TweenCore& tween) { return tween.HasTarget(id); }, complete);
}

// An empty id matches nothing, so tweens without an id are left alone. The predicate holds only a
// view, so the characters must stay valid until Stop returns, including through callbacks run by
// completing.
int KillById(std::string_view id, bool complete) {
    return Runner().Stop([id](const TweenCore& tween) { return !id.empty() && tween.id == id; },
                         complete);
}

// A sequence counts as 1, however many steps it has.
std::size_t ActiveCount() {
    return Runner().activeCount();
}

}  // namespace engine::tween
