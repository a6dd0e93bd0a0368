/*
 * Evaluates a keyframed curve by clamping outside the keys and blending the two keys around the
 * time inside them.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    // Negated so that a NaN time also ends here instead of reaching the search.
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The first key after `time`; the one before it starts the piece that holds `time`.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float at, const Keyframe& key) { return at < key.time; });
    const Keyframe& from = *(after - 1);
    const Keyframe& to = *after;
    // Above zero even when keys share a time, since from.time <= time < to.time.
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time but s runs from 0 to 1, hence the factor span.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value +
           h11 * span * to.inTangent;
}

}  // namespace engine
