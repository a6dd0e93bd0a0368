#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A burst of icons that scatter from this object and fly into a counter (`target`). The first
// child is the icon template; at creation it is hidden and `amount` hidden copies are made.
class CollectAnimation : public engine::Behaviour {
public:
    // Scatter duration, seconds.
    static constexpr float EXPLODE_TIME = 0.6f;
    // Flight speed toward the target, units per second.
    static constexpr float MOVE_SPEED = 10.0f;
    // Extra wait before each next icon's flight, seconds.
    static constexpr float ICON_DELAY = 0.05f;

    // Where the icons fly to.
    engine::Ref<engine::Transform> target;
    // Number of icons.
    int amount = 10;
    // Radius of the initial scatter.
    float radius = 10.0f;
    // The icon copies, made at creation.
    std::vector<engine::Ref<engine::Transform>> icons;

    // Plays the burst: icon i scatters for EXPLODE_TIME, then after EXPLODE_TIME + 0.05 × i
    // seconds flies to where the target is now, taking distance / MOVE_SPEED seconds; on
    // arrival it hides and `onStep` gets i / n. `onComplete` runs once, 0.05 s after the last
    // flight was due, on real time. Either may be empty. Playing again restarts the icons.
    // Without a target it throws: the target is set up with the scene.
    void Collect(std::function<void()> onComplete, std::function<void(float)> onStep);

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("amount", amount);
        v("radius", radius);
    }

protected:
    void Awake() override;
};
