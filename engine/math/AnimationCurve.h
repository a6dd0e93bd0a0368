#pragma once

#include <vector>

namespace engine {

// One key of an animation curve: the value at a time and the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slope of the curve arriving at the key.
    float inTangent = 0.0f;
    // Slope of the curve leaving the key.
    float outTangent = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

// A value over time given by keys in time order: cubic Hermite between neighbouring keys
// (each key's value and slopes), the first key's value before it and the last key's after it.
// A new curve is the constant 1 over [0, 1].
class AnimationCurve {
public:
    // Keys in time order.
    std::vector<Keyframe> keys{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};

    // The curve's value at `time`; 0 for a curve without keys.
    [[nodiscard]] float Evaluate(float time) const;

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }
};

}  // namespace engine
