#pragma once

#include <functional>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"

namespace engine {
class CanvasGroup;
}

namespace engine::tween::detail {

// Where a transform tween reads and writes: the world placement or the one in its parent.
enum class Space : bool { World, Local };

// Straight interpolation that gives exactly `from` at 0 and exactly `to` at 1.
template <class T>
[[nodiscard]] T Lerp(const T& from, const T& to, float t) {
    return from * (1.0f - t) + to * t;
}

// A tween of a value of one object, which it names for kill by target. Once the object is
// gone the tween ends quietly (Begin and Apply answer false).
template <class Target>
class ObjectTweener : public TweenCore {
protected:
    explicit ObjectTweener(Target& target) : target_(&target) { SetSubject(target); }

    // Captures the start values from the object.
    virtual void BeginOn(Target& target) = 0;
    // Sets the object's value, as Apply does.
    virtual void ApplyTo(Target& target, float eased, float linear) = 0;

    bool Begin() final {
        Target* target = target_.get();
        if (target == nullptr) {
            return false;
        }
        BeginOn(*target);
        return true;
    }
    bool Apply(float eased, float linear) final {
        Target* target = target_.get();
        if (target == nullptr) {
            return false;
        }
        ApplyTo(*target, eased, linear);
        return true;
    }

private:
    Ref<Target> target_;
};

// Moves a transform's position to an end point, or one axis of it (the other axes are read
// live each step, so tweens of different axes of one transform run side by side).
class MoveTweener final : public ObjectTweener<Transform> {
public:
    // `axis` is 0, 1 or 2 for one axis, -1 for all three.
    MoveTweener(Transform& target, Space space, int axis, const glm::vec3& end);

protected:
    void BeginOn(Transform& target) override;
    void ApplyTo(Transform& target, float eased, float linear) override;

private:
    Space space_;
    int axis_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
};

// How a rotation tween given as angles gets there.
enum class EulerPath : bool {
    // The shortest turn to the end rotation.
    Shortest,
    // The angles themselves, from the start's angles to the given ones: 0 to 720 spins twice.
    Literal,
};

// Turns a transform to an end rotation.
class RotateTweener final : public ObjectTweener<Transform> {
public:
    RotateTweener(Transform& target, Space space, const glm::quat& end);
    // `endDegrees` are Euler angles (degrees, applied z, then x, then y).
    RotateTweener(Transform& target, Space space, const glm::vec3& endDegrees, EulerPath path);

protected:
    void BeginOn(Transform& target) override;
    void ApplyTo(Transform& target, float eased, float linear) override;

private:
    Space space_;
    EulerPath path_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat end_;
    glm::vec3 startDegrees_{0.0f};
    glm::vec3 endDegrees_{0.0f};
};

// Scales a transform (its local scale) to an end scale.
class ScaleTweener final : public ObjectTweener<Transform> {
public:
    ScaleTweener(Transform& target, const glm::vec3& end);

protected:
    void BeginOn(Transform& target) override;
    void ApplyTo(Transform& target, float eased, float linear) override;

private:
    glm::vec3 start_{1.0f};
    glm::vec3 end_;
};

// Moves a transform along the straight line to an end point (eased) while it hops: each jump
// adds a parabola of height `power` on the y axis over an equal share of the plain time.
class JumpTweener final : public ObjectTweener<Transform> {
public:
    JumpTweener(Transform& target, Space space, const glm::vec3& end, float power, int jumps);

protected:
    void BeginOn(Transform& target) override;
    void ApplyTo(Transform& target, float eased, float linear) override;

private:
    Space space_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    float power_;
    int jumps_;
};

// Fades a canvas group's alpha.
class FadeTweener final : public ObjectTweener<CanvasGroup> {
public:
    FadeTweener(CanvasGroup& target, float end);

protected:
    void BeginOn(CanvasGroup& target) override;
    void ApplyTo(CanvasGroup& target, float eased, float linear) override;

private:
    float start_ = 0.0f;
    float end_;
};

// Any value read and written through two functions; it has no target of its own.
template <class T>
class ValueTweener final : public TweenCore {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    bool Begin() override {
        start_ = getter_ ? getter_() : T{};
        return true;
    }
    bool Apply(float eased, float /*linear*/) override {
        if (setter_) {
            setter_(Lerp(start_, end_, eased));
        }
        return true;
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

// Calls a function once its time comes (after its delay, or at its place in a sequence).
class CallbackTweener final : public TweenCore {
public:
    explicit CallbackTweener(std::function<void()> call) : call_(std::move(call)) {}

protected:
    bool Apply(float eased, float /*linear*/) override {
        if (eased >= 1.0f && call_) {
            call_();
        }
        return true;
    }
    // Going back before the call undoes nothing.
    void RewindValues() override {}

private:
    std::function<void()> call_;
};

}  // namespace engine::tween::detail
